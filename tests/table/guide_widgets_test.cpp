// The table's small widgets redraw from the table state; the particle register of the seats.
#include <algorithm>

#include "app/common_function.h"
#include "table/card_data.h"
#include "table/particle_manager.h"
#include "table/widget_renderers.h"
#include "table_fixture.h"

namespace {

// Tests write the table state directly, run a frame and read what the widgets drew. The tip
// request is answered with a non-zero code so that no guide bubble opens meanwhile.
class WidgetsTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    http->Script("/game/roomRpView", zbtest::Json(R"({"code":1})"));
    TableTest::SetUp();
  }
  // The named object must exist, as the result of Find is used unchecked; the template argument
  // picks the component on it.
  template <class T>
  T* Widget(const char* name) {
    return h.engine().Find(name)->GetComponent<T>();
  }
};

TEST_F(WidgetsTest, StakeLabelAndWaitingNoteFollowTheTable) {
  gm->stake = 12500;
  SeatMe("WAT");
  h.step(1);
  // The amount is built with the table's own formatter, so this fixes the prefix and the argument
  // passed, not the number format.
  EXPECT_EQ(h.text("stakeTextRender"),
            "STAKE " + CommonFunction::Instance()->NumberonPoint(12500, false));
  auto* wait = Widget<WaitText>("waitText");
  EXPECT_FLOAT_EQ(wait->canvasGroup->alpha, 1);
  gm->Seat(0)->playerType = "PLY";
  h.step(1);
  EXPECT_FLOAT_EQ(wait->canvasGroup->alpha, 0);
}

// entry is the expected index into standBySprites: 0 for exit, 1 for change of room, 2 for
// stand-up.
struct BadgeCase {
  const char* name;
  bool seated;
  bool standUp, change, exit;
  int entry;  // -1 hidden
  friend void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }
};

class StandbyBadge : public WidgetsTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(StandbyBadge, ShowsTheBookedAction) {
  const BadgeCase& c = GetParam();
  if (c.seated) SeatMe();
  gm->standByStandUp = c.standUp;
  gm->standByChangeRoom = c.change;
  gm->standByExitRoom = c.exit;
  h.step(1);
  auto* badge = Widget<StandbyImageRenderer>("standByBadge");
  EXPECT_EQ(badge->standByImage->gameObject()->activeSelf(), c.entry >= 0);
  // The hidden case carries -1, which must not be used as an index.
  if (c.entry >= 0) {
    EXPECT_EQ(badge->standByImage->sprite, badge->standBySprites[c.entry]);
  }
}

// When several actions are booked, stand-up wins over change and change over exit: all three give
// 2, change with exit gives 1. A spectator gets no badge even with all three set.
INSTANTIATE_TEST_SUITE_P(
    Bookings, StandbyBadge,
    ::testing::Values(BadgeCase{"spectatorNeverSeesIt", false, true, true, true, -1},
                      BadgeCase{"nothingBooked", true, false, false, false, -1},
                      BadgeCase{"exit", true, false, false, true, 0},
                      BadgeCase{"changeBeforeExit", true, false, true, true, 1},
                      BadgeCase{"standUpFirst", true, true, true, true, 2}),
    [](const auto& i) { return std::string(i.param.name); });

struct AllInCase {
  const char* name;
  bool isMySit;
  std::string status;
  double cash;
  bool allIn;
  friend void PrintTo(const AllInCase& c, std::ostream* os) { *os << c.name; }
};

class AllInLook : public WidgetsTest, public ::testing::WithParamInterface<AllInCase> {};

TEST_P(AllInLook, SeatShowsTheAllInLook) {
  const AllInCase& c = GetParam();
  PlayerData* seat = gm->Seat(2);
  seat->playerBetStatus = c.status;
  seat->cashAmt = c.cash;
  gm->isMySit = c.isMySit;
  h.step(1);
  auto* look = seat->gameObject()->GetComponent<AllInRender>();
  ASSERT_TRUE(look);
  EXPECT_EQ(look->allInMask->activeSelf(), c.allIn);
  EXPECT_EQ(look->allInCashGo->activeSelf(), c.allIn);
  // What the seat shows: its picture's border and its cash give way to the all-in look.
  EXPECT_EQ(seat->userImgBorder->gameObject()->activeSelf(), !c.allIn);
  EXPECT_EQ(seat->playerCashTxt->gameObject()->activeSelf(), !c.allIn);
  // The all-in cash must hang under the seat's info object.
  EXPECT_EQ(look->allInCashGo->parent(), seat->playerInfoGo.get());
}

// "ALL" counts whatever the cash, here 500; "RAI" and "CAL" count only when the cash is 0, and
// "CHE" never does in these rows. While isMySit is set, even "ALL" with no cash keeps the normal
// look.
INSTANTIATE_TEST_SUITE_P(Seats, AllInLook,
                         ::testing::Values(AllInCase{"allIn", false, "ALL", 500, true},
                                           AllInCase{"raiseWithNothingLeft", false, "RAI", 0, true},
                                           AllInCase{"callWithNothingLeft", false, "CAL", 0, true},
                                           AllInCase{"callWithCashLeft", false, "CAL", 10, false},
                                           AllInCase{"checkWithNothingLeft", false, "CHE", 0,
                                                     false},
                                           AllInCase{"whileISitDown", true, "ALL", 0, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The seat view's timer, as the tiles see it.
class FakeTurnRing : public eng::Component, public TableTurnRing {
 public:
  // Set by the test, so the ring can be placed at an exact value without a running timer.
  float fill = 0;
  float TurnRingFill() const override { return fill; }
};

TEST_F(WidgetsTest, TheLocalPlayersTilesShakeOnceHisTurnRingIsPastTwoThirds) {
  auto* anim = Widget<CardAnimator>("cardAnimator");
  auto shaking = [&] { return anim->cardAnim->GetBool("shake"); };
  PlayerData* me = SeatMe();
  // The tiles it keeps upright are the local seat's own.
  for (const auto& tile : me->cardData) {
    const auto& tiles = anim->cardsTransform;
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), tile->gameObject()), tiles.end());
  }
  eng::GameObject* tile = me->cardData[2]->gameObject();
  // Tilted on purpose: the later check for 0 then proves that the animator straightens the tile
  // while it is not shaking.
  tile->rect().rotationZ = 12;

  gm->stage = "THE";
  gm->isMyTurn = true;
  // Seat 0 with 10 s, so each second adds 0.1 to the ring.
  gm->StartTimer(0, 10);
  h.stepSeconds(6);  // the ring at 0.6
  EXPECT_FALSE(shaking());
  EXPECT_FLOAT_EQ(tile->rect().rotationZ, 0);
  // 6.6 s of 10 puts the ring at 0.66, and the tiles now shake.
  h.stepSeconds(0.6);
  EXPECT_TRUE(shaking());
  gm->isMyTurn = false;
  h.step(1);
  EXPECT_FALSE(shaking());
}

TEST_F(WidgetsTest, TilesShakeOnlyLateInTheLocalPlayersTurn) {
  auto* anim = Widget<CardAnimator>("cardAnimator");
  auto shaking = [&] { return anim->cardAnim->GetBool("shake"); };
  gm->stage = "THE";
  gm->isMyTurn = true;

  auto* ring = h.engine().CreateObject("ring")->AddComponent<FakeTurnRing>();
  // Takes the place of the real seat timer, so from here the fill changes only when the test
  // changes it.
  anim->turnRing = ring;
  ring->fill = 0.6f;
  h.step(1);
  EXPECT_FALSE(shaking());
  // Together with the 0.6 above, this places the start of the shaking between the two values.
  ring->fill = 0.65f;
  h.step(1);
  EXPECT_TRUE(shaking());
  // The fill stays at 0.65 from here on, so the stage and then the turn flag alone switch the
  // shaking off and on.
  gm->stage = "STE";
  h.step(1);
  EXPECT_FALSE(shaking());
  gm->stage = "FOR";
  h.step(1);
  EXPECT_TRUE(shaking());
  gm->isMyTurn = false;
  h.step(1);
  EXPECT_FALSE(shaking());
}

TEST_F(WidgetsTest, ParticlesCollectedOnceAndOutOfRangeStopsIgnored) {
  auto* pm = Widget<ParticleManager>("ParticleManager");
  // One entry per seat, each holding two particle systems.
  ASSERT_EQ(pm->particles.size(), 5u);
  for (const auto& seat : pm->particles) EXPECT_EQ(seat.size(), 2u);
  EXPECT_EQ(pm->player[3].get(), gm->Seat(3));

  EnterRoom(7, 100);  // a new layout does not collect again
  EXPECT_EQ(pm->particles.size(), 5u);

  eng::ParticleSystem* win = pm->particles[1][0].get();
  // A looping system does not end by itself, so only StopParticle can make isPlaying false.
  win->main().loop = true;
  win->Play();
  // The first four pairs lie just outside the 5 seats or the 2 systems of a seat. The last is
  // valid but names the neighbouring system, which must leave this one playing.
  for (auto [chair, idx] : {std::pair{-1, 0}, {5, 0}, {1, -1}, {1, 2}, {1, 1}}) {
    pm->StopParticle(chair, idx);
    EXPECT_TRUE(win->isPlaying()) << chair << "," << idx;
  }
  pm->StopParticle(1, 0);
  EXPECT_FALSE(win->isPlaying());
}

}  // namespace
