// The turn hand-over: the bet bar, the turn flag and the time a turn has left.
#include <optional>
#include <string>

#include "table/handlers/turn_check.h"
#include "table/player_data.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// Checks the time left in a turn as a plain calculation, then the turn check on a live table.
// TurnTimeLeft needs only two server times, while the TurnHandOver tests set the turn holder and
// the seats' state, run the check for two steps and read the turn flag, the bet bar and the booked
// action.
TEST(TurnTimeLeft, MeasuresTheTurnOnTheServersClock) {
  struct Case {
    int64_t start, now;
    std::optional<float> left;
  };
  // A whole turn is 8.5 s: from 10'000 to 12'500 takes 2.5 s, which leaves 6.0. At 18'500 nothing
  // is left, and the result is empty rather than zero.
  const Case cases[] = {
      {10'000, 12'500, 6.0f},          // 2.5 s gone
      {10'000, 10'000, 8.5f},          // just begun
      {10'000, 9'000, 8.5f},           // the server's clock went back: a whole turn
      {10'000, 18'500, std::nullopt},  // run out exactly
      {10'000, 19'000, std::nullopt},  // over
      {0, 12'500, std::nullopt},       // no turn running
      {-5, 12'500, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.now));
    const std::optional<float> left = TurnTimeLeft(c.start, c.now);
    // Has to be fatal: past this line a filled left means c.left is filled too, so both can be
    // dereferenced.
    ASSERT_EQ(left.has_value(), c.left.has_value());
    if (left) {
      EXPECT_FLOAT_EQ(*left, *c.left);
    }
  }
}

class TurnHandOver : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    me = SeatMe();
    other = gm->Seat(2);
    other->sessionId = 1234;
    other->playerType = "PLY";
    gm->Seat(3)->sessionId = 4321;
    gm->Seat(3)->playerType = "WAT";
    // The check does nothing during a stage change, so the flag must be down for the other tests
    // to see any effect.
    gm->isStageChange = false;
  }

  void RunTurnCheck() {
    StartTurnCheck();
    h.step(2);
  }

  PlayerData* me = nullptr;
  PlayerData* other = nullptr;
};

TEST_F(TurnHandOver, TheTurnFlagFollowsThePlayingSeatThatHoldsTheTurn) {
  struct Case {
    const char* what;
    int64_t holder;
    bool before, after;
  };
  // The waiting player's case starts with the flag up, so staying up shows that the check left it
  // alone rather than set it to false.
  const Case cases[] = {
      {"mine", kMe, false, true},
      {"another player's", 1234, true, false},
      {"a waiting player's: no playing seat holds it", 4321, true, true},
      {"nobody's at the table", 999, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm->curBetPlayer = c.holder;
    gm->isMyTurn = c.before;
    RunTurnCheck();
    EXPECT_EQ(gm->isMyTurn, c.after);
    EXPECT_FALSE(nm->_isTurnProgress);
  }
}

TEST_F(TurnHandOver, TheBetBarShowsUnlessTheLocalPlayerHasNothingLeftToBet) {
  struct Case {
    const char* status;
    double cash;
    bool shown;
  };
  // Cash decides only after a raise: RAI keeps the bar with 500 and loses it with 0, while CHE
  // keeps it even with 0.
  const Case cases[] = {
      {"NON", 500, true}, {"CAL", 500, true}, {"CHE", 0, true},    {"RAI", 500, true},
      {"RAI", 0, false},  {"ALL", 0, false},  {"FOL", 500, false},
  };
  gm->curBetPlayer = 1234;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.cash));
    me->playerBetStatus = c.status;
    me->cashAmt = c.cash;
    // Set to the opposite of the expected state, so that the check itself has to switch the bar.
    gm->bettingBtGo->SetActive(!c.shown);
    RunTurnCheck();
    EXPECT_EQ(gm->bettingBtGo->activeSelf(), c.shown);
  }
}

TEST_F(TurnHandOver, ALocalPlayerOutOfTheHandKeepsTheBarAndItsBooking) {
  gm->curBetPlayer = 1234;
  gm->isReservation = false;
  for (const char* type : {"WAT", ""}) {
    SCOPED_TRACE(type);
    me->playerType = type;
    gm->preRsvStatus = "CAL";
    gm->bettingBtGo->SetActive(false);
    RunTurnCheck();
    EXPECT_FALSE(gm->bettingBtGo->activeSelf());
    EXPECT_EQ(gm->preRsvStatus, "CAL");
  }
}

TEST_F(TurnHandOver, ABookingThatNoLongerStandsIsClearedAndAStandingOneKept) {
  gm->curBetPlayer = 1234;
  gm->isReservation = true;
  gm->preRsvStatus = "ANYCAL";
  RunTurnCheck();
  EXPECT_EQ(gm->preRsvStatus, "ANYCAL");

  // The same booking is still in place from above; only the reservation flag differs, and that
  // alone turns it into NON.
  gm->isReservation = false;
  RunTurnCheck();
  EXPECT_EQ(gm->preRsvStatus, "NON");
}

TEST_F(TurnHandOver, NothingHappensWhileAStageChangeIsBeingApplied) {
  gm->isStageChange = true;
  // With the turn on the local player, a check that ran would raise the flag.
  gm->curBetPlayer = kMe;
  gm->isMyTurn = false;
  gm->bettingBtGo->SetActive(false);
  RunTurnCheck();
  EXPECT_FALSE(gm->isMyTurn);
  EXPECT_FALSE(gm->bettingBtGo->activeSelf());
  EXPECT_FALSE(nm->_isTurnProgress);
}

}  // namespace
