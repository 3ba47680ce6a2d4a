// Bets booked out of turn: the highlight, cancelling by a second tap, and what the booking
// sends when the turn comes.
#include "betting_fixture.h"

namespace {

using bettingtest::BettingTest;

TEST_F(BettingTest, AnyCallIsBookedCancelledAndCallsWhateverWasBet) {
  PlayerData* me = Me(100, 1000);
  Other(1, 501, 200);
  gm->isMyTurn = false;
  gm->BetButtonUpdate(false);
  EXPECT_EQ(gm->raiseBtText->text, "Any Call");

  ASSERT_TRUE(h.tap("raiseBtGo"));
  EXPECT_EQ(gm->preRsvStatus, "ANYCAL");
  EXPECT_TRUE(gm->raiseActiveGo->activeSelf());
  ASSERT_TRUE(h.tap("raiseBtGo"));
  EXPECT_EQ(gm->preRsvStatus, "NON");
  EXPECT_FALSE(gm->isReservation);
  EXPECT_FALSE(gm->raiseActiveGo->activeSelf());

  ASSERT_TRUE(h.tap("raiseBtGo"));
  h.stepSeconds(1);
  Other(1, 501, 2000);  // a raise beyond his chips meanwhile
  gm->isMyTurn = true;
  h.stepSeconds(0.4);
  Settle(2);
  EXPECT_TRUE(Sent(1009).empty());  // half a second after the turn comes
  h.stepSeconds(0.4);
  EXPECT_EQ(OnlyBet(), std::make_pair(std::string("ALL"), 1000.0));
  EXPECT_EQ(gm->preRsvStatus, "NON");
  EXPECT_FALSE(gm->isReservation);
  EXPECT_FALSE(gm->raiseActiveGo->activeSelf());
  (void)me;
}

struct BookCase {
  const char* name;
  const char* button;
  std::string sent;  // "" when the booking is dropped
  double amount;
  friend void PrintTo(const BookCase& c, std::ostream* os) { *os << c.name; }
};

class OutbidBooking : public BettingTest, public ::testing::WithParamInterface<BookCase> {};

TEST_P(OutbidBooking, OnlyABookedCallIsDroppedByARaise) {
  const BookCase& c = GetParam();
  Me(100, 1000);
  Other(1, 501, 200);
  gm->isMyTurn = false;
  ASSERT_TRUE(h.tap(c.button));
  EXPECT_EQ(gm->reservationAmt, 100);
  Other(1, 501, 400);
  gm->isMyTurn = true;
  h.stepSeconds(1);
  Settle();
  if (c.sent.empty()) {
    EXPECT_TRUE(Sent(1009).empty());
    EXPECT_EQ(gm->preRsvStatus, "NON");
    EXPECT_FALSE(gm->callActiveGo->activeSelf());
  } else {
    EXPECT_EQ(OnlyBet(), std::make_pair(c.sent, c.amount));
  }
}

INSTANTIATE_TEST_SUITE_P(Betting, OutbidBooking,
                         ::testing::Values(BookCase{"Call", "callBtGo", "", 0},
                                           BookCase{"Fold", "foldBtGo", "FOL", 0},
                                           BookCase{"AnyCall", "raiseBtGo", "CAL", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BettingTest, AnotherBookingReplacesTheFirstAndCancelledOnesSendNothing) {
  Me(100, 1000);
  Other(1, 501, 100);
  gm->isMyTurn = false;
  ASSERT_TRUE(h.tap("foldBtGo"));
  ASSERT_TRUE(h.tap("callBtGo"));
  EXPECT_FALSE(gm->foldActiveGo->activeSelf());
  EXPECT_TRUE(gm->callActiveGo->activeSelf());
  EXPECT_EQ(gm->preRsvStatus, "CAL");
  // The turn comes, and the booking is taken back within the half second.
  gm->isMyTurn = true;
  h.stepSeconds(0.3);
  gm->isMyTurn = false;
  ASSERT_TRUE(h.tap("callBtGo"));
  gm->isMyTurn = true;
  h.stepSeconds(1);
  Settle();
  EXPECT_TRUE(Sent(1009).empty());

  ASSERT_TRUE(h.tap("callBtGo"));
  gm->isMyTurn = false;
  ASSERT_TRUE(h.tap("callBtGo"));  // booked now, on the turn it would check at once
  EXPECT_EQ(gm->preRsvStatus, "CAL");
  gm->isMyTurn = true;
  h.stepSeconds(1);
  Settle();
  auto bets = Sent(1009);
  ASSERT_EQ(bets.size(), 2u);
  EXPECT_EQ(bets[0].parameterJson["betStatus"], "CHE");
  EXPECT_EQ(bets[1].parameterJson["betStatus"], "CHE");
}

}  // namespace
