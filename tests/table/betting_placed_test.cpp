// Only bets that happen count: a bet whose frame cannot go out leaves the turn and the table as
// they were, a call with nothing to call checks, and a bet by hand ends a booking.
#include "betting_fixture.h"

namespace {

using bettingtest::BettingTest;

class BetPlaced : public BettingTest {
 protected:
  // The connection is gone while the table is leaving its room: nothing can be sent and the
  // drop watch does not reconnect.
  void LoseTheConnection() {
    nm->_isRoomExitProgress = true;
    server.Close(0, 1000);
    ASSERT_TRUE(Pump([&] { return !nm->_isConnecting && !nm->ws; }));
  }
};

TEST_F(BetPlaced, ABetThatCannotGoOutIsNotPlaced) {
  struct Case {
    const char* button;
    bool raisePanel;  // the raise is confirmed on its panel
  };
  Me(100, 1000);
  Other(1, 501, 300);
  LoseTheConnection();
  if (HasFatalFailure()) return;
  for (const Case& c :
       {Case{"callBtGo", false}, Case{"foldBtGo", false}, Case{"raiseBtGo", true}}) {
    SCOPED_TRACE(c.button);
    gm->isMyTurn = true;
    gm->raiseCnt = 1;
    gm->myStageBetAmt = 50;
    gm->CheckBettingBt(false);
    ASSERT_TRUE(h.tap(c.button));
    if (c.raisePanel) {
      ASSERT_TRUE(gm->raiseObjGo->activeSelf());
      gm->OnClickRaiseMultiple(2);
      ASSERT_TRUE(h.tap(c.button));  // confirms the raise
    }
    EXPECT_TRUE(gm->isMyTurn);  // still his to play
    EXPECT_EQ(gm->raiseCnt, 1);
    EXPECT_EQ(gm->myStageBetAmt, 50);
    EXPECT_TRUE(caught->throws.empty());
  }
  EXPECT_TRUE(Sent(1009).empty());
}

TEST_F(BetPlaced, ACallWithLessThanNothingToCallChecks) {
  // The others are all in for less than he has bet.
  Me(500, 1000);
  Other(1, 501, 300, "ALL", 0);
  Other(2, 502, 200, "ALL", 0);
  ASSERT_LT(gm->CallDiff(), 0);
  for (const char* how : {"booked", "tapped"}) {
    SCOPED_TRACE(how);
    const size_t before = Sent(1009).size();
    if (std::string(how) == "booked") {
      gm->isMyTurn = false;
      gm->BetButtonUpdate(false);
      ASSERT_TRUE(h.tap("callBtGo"));
      gm->isMyTurn = true;
      h.stepSeconds(1);
    } else {
      gm->isMyTurn = true;
      gm->Betting("CAL");
    }
    Settle();
    const auto bets = Sent(1009);
    ASSERT_EQ(bets.size(), before + 1);
    EXPECT_EQ(bets.back().parameterJson.value("betStatus", ""), "CHE");
    EXPECT_EQ(bets.back().parameterJson.value("betAmt", -1.0), 0);
  }
}

TEST_F(BetPlaced, ABetByHandInTheBookingsLastHalfSecondEndsTheBooking) {
  Me(100, 1000);
  Other(1, 501, 200);
  gm->isMyTurn = false;
  gm->BetButtonUpdate(false);
  ASSERT_TRUE(h.tap("raiseBtGo"));  // any call, booked
  ASSERT_EQ(gm->preRsvStatus, "ANYCAL");
  gm->isMyTurn = true;
  h.stepSeconds(0.3);  // the booking waits its half second
  ASSERT_TRUE(h.tap("foldBtGo"));
  h.stepSeconds(0.5);
  EXPECT_EQ(OnlyBet(), std::make_pair(std::string("FOL"), 0.0));
  EXPECT_FALSE(gm->isReservation);
  EXPECT_EQ(gm->preRsvStatus, "NON");
  // His next out-of-turn tap books again instead of taking back a stale booking.
  gm->isMyTurn = false;
  gm->BetButtonUpdate(false);
  ASSERT_TRUE(h.tap("raiseBtGo"));
  EXPECT_EQ(gm->preRsvStatus, "ANYCAL");
  EXPECT_TRUE(gm->isReservation);
}

}  // namespace
