#pragma once
// A table with the local player and two others in the hand, the bet bar shown, and the chips
// of the player's own bets caught by a stand-in chip thrower.
#include <string>
#include <vector>

#include "app/common_function.h"
#include "engine/audio.h"

#include "table/betting_panel.h"
#include "table_fixture.h"

namespace bettingtest {

// Records the chips of the local player's bets instead of throwing them.
class CaughtChips : public eng::Component, public TableBetChips {
 public:
  struct Throw {
    int money;
    int playerIdx;
  };
  std::vector<Throw> throws;
  void Betting(int money, int playerIdx) override { throws.push_back({money, playerIdx}); }
};

class BettingTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    if (HasFatalFailure()) return;
    gm->gameNo = "G-9";
    gm->stage = "THE";
    caught = h.engine().Find("GameManager")->AddComponent<CaughtChips>();
    gm->bettingBtGo->SetActive(true);
  }

  // The local player with `total` bet in the hand and `cash` left.
  PlayerData* Me(double total, double cash) {
    PlayerData* me = SeatMe();
    me->playerTotalBetAmt = total;
    me->cashAmt = cash;
    return me;
  }
  PlayerData* Other(int idx, int64_t sessionId, double total, std::string status = "NON",
                    double cash = 5000, std::string type = "PLY") {
    PlayerData* p = gm->Seat(idx);
    p->sessionId = sessionId;
    p->playerType = std::move(type);
    p->playerBetStatus = std::move(status);
    p->playerTotalBetAmt = total;
    p->cashAmt = cash;
    return p;
  }

  std::vector<standin::RecordedFrame> Sent(int64_t command) const {
    std::vector<standin::RecordedFrame> out;
    auto frames = server.frames(0);
    for (size_t i = entryFrames; i < frames.size(); ++i)
      if (frames[i].command == command) out.push_back(frames[i]);
    return out;
  }
  // The one bet sent: its status and amount.
  std::pair<std::string, double> OnlyBet() {
    Settle();
    auto bets = Sent(1009);
    EXPECT_EQ(bets.size(), 1u);
    if (bets.empty()) return {"", -1};
    const auto& p = bets.back().parameterJson;
    return {p.value("betStatus", ""), p.value("betAmt", -1.0)};
  }

  std::string CallLabel() const {
    return gm->callBtGo->gameObject()->GetChild(1)->GetComponent<eng::Text>()->text;
  }
  int CallFont() const {
    return gm->callBtGo->gameObject()->GetChild(1)->GetComponent<eng::Text>()->fontSize;
  }

  // Plays of the effect clips whose path ends in `clip`.
  int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& e : eng::GetAudioLog(h.engine()).entries())
      if (e.kind != eng::AudioLogEntry::Kind::Stop && e.clip.size() >= clip.size() &&
          e.clip.compare(e.clip.size() - clip.size(), clip.size(), clip) == 0)
        ++n;
    return n;
  }

  eng::Ref<CaughtChips> caught;
};

}  // namespace bettingtest
