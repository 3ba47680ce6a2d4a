// The table's calls into its companion screens, when they are there.
#include "table/table_links.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

class Companions : public eng::Component,
                   public TableBetting,
                   public TableChips,
                   public TableParticles,
                   public SeatView {
 public:
  void DeActiveBettingState() override { calls.push_back("DeActiveBettingState"); }
  void CheckBettingBt(bool active) override {
    calls.push_back(active ? "CheckBettingBt(true)" : "CheckBettingBt(false)");
  }
  void AllClear() override { calls.push_back("AllClear"); }
  void ParticleManagerInit() override { calls.push_back("ParticleManagerInit"); }
  void SettingChair(PlayerData& seat) override {
    calls.push_back("SettingChair " + std::to_string(seat.playerChairIdx));
  }
  std::vector<std::string> calls;
};

TEST_F(TableTest, TheTableReachesItsCompanionsWhenTheyAreThere) {
  auto* c = gm->gameObject()->AddComponent<Companions>();
  gm->particleManager = c;  // in place of the scene's own particle register
  gm->bettingControls = c;  // in place of the scene's own bet bar
  gm->chips = c;            // and of its own chips
  gm->ResetGame();
  gm->ActiveChair();
  PlayerData* seat = gm->Seat(2);
  seat->isUser = true;
  seat->gameObject()->rect().localPosition = {0, 0, 0};
  gm->StartCoroutine(gm->MoveChairPosition(2));
  gm->StartCoroutine(gm->MoveChairPosition(3));  // an empty seat is only moved
  h.stepSeconds(0.4);
  EXPECT_EQ(seat->gameObject()->rect().anchoredPosition(), gm->chair5Position[2]);
  EXPECT_EQ(c->calls,
            (std::vector<std::string>{"DeActiveBettingState", "CheckBettingBt(false)", "AllClear",
                                      "ParticleManagerInit", "SettingChair 2"}));
}

}  // namespace
