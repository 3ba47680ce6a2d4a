// The bet bar on the local player's turn: the amount to call, the labels, the bets sent by
// its buttons, the requests' keys and the taps that send nothing.
#include "betting_fixture.h"

namespace {

using bettingtest::BettingTest;
using Keys = std::vector<std::string>;

TEST_F(BettingTest, CallAmountIsTheHighestTotalOfTheOtherLivePlayers) {
  Me(100, 150);
  Other(1, 501, 300);
  Other(2, 502, 200);
  Other(3, 503, 500, "FOL");
  // Seats 3 and 4 hold the highest totals, 500 and 900, yet neither sets the amount: one is left
  // out by its FOL status alone, the other by its WAT type alone.
  Other(4, 504, 900, "NON", 5000, "WAT");
  EXPECT_EQ(nm->GetCallAmt(), 300);
  // The difference is 300 less the 100 he has already bet. It is not cut to the 150 chips he has
  // left; that happens when the bet is made, as the CallTakesAllChips case below shows.
  EXPECT_EQ(gm->CallDiff(), 200);
  // The local player's own bet never counts, even when it is the highest.
  gm->Seat(0)->playerTotalBetAmt = 800;
  EXPECT_EQ(nm->GetCallAmt(), 300);
  // A spectator's seat 0 belongs to somebody else, who counts.
  gm->Seat(0)->sessionId = 600;
  EXPECT_EQ(nm->GetCallAmt(), 800);
  // With no game manager to read the seats from, the answer is 0.
  nm->gameManager = nullptr;
  EXPECT_EQ(nm->GetCallAmt(), 0);
}

// One state of the table and what the call button makes of it. The test gives the local player a
// total of 100, so the amount to call is otherTotal minus 100.
struct CallCase {
  const char* name;
  double otherTotal;
  double cash;
  std::string label;
  int font;
  std::string status;
  double amount;
  friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }
};

class CallButton : public BettingTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallButton, LabelAndBetFollowWhatIsToCall) {
  const CallCase& c = GetParam();
  Me(100, c.cash);
  Other(1, 501, c.otherTotal);
  Other(2, 502, 100);
  gm->isMyTurn = true;
  // Totals, chips and turn are set before this refresh, because the label, the font and the bet of
  // the tap all follow from them.
  gm->CheckBettingBt(false);
  EXPECT_EQ(CallLabel(), c.label);
  EXPECT_EQ(CallFont(), c.font);
  ASSERT_TRUE(h.tap("callBtGo"));
  EXPECT_EQ(OnlyBet(), std::make_pair(c.status, c.amount));
  EXPECT_FALSE(gm->isMyTurn);
  // A check throws no chips. A paid bet throws once, from seat 0, and the thrown money is the sent
  // amount as an int.
  if (c.amount >= 1) {
    ASSERT_EQ(caught->throws.size(), 1u);
    EXPECT_EQ(caught->throws[0].money, static_cast<int>(c.amount));
    EXPECT_EQ(caught->throws[0].playerIdx, 0);
  } else {
    EXPECT_TRUE(caught->throws.empty());
  }
}

// 300 against his 100 leaves 200 to call. With 1000 chips that is a CAL of 200. With 150 chips it
// becomes an ALL of 150, and the label drops the amount. At 100 against 100 nothing is to call, so
// the button checks with 0 and uses the larger font.
INSTANTIATE_TEST_SUITE_P(Betting, CallButton,
                         ::testing::Values(CallCase{"Call", 300, 1000, "Call $200", 29, "CAL", 200},
                                           CallCase{"CallTakesAllChips", 300, 150, "Call", 29,
                                                    "ALL", 150},
                                           CallCase{"Check", 100, 1000, "Check", 32, "CHE", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BettingTest, FoldAndAllInOnTheTurn) {
  Me(100, 700);
  Other(1, 501, 300);
  gm->isMyTurn = true;
  ASSERT_TRUE(h.tap("foldBtGo"));
  EXPECT_EQ(OnlyBet(), std::make_pair(std::string("FOL"), 0.0));

  // A sent bet ends the turn, so the turn is handed back before the second bet.
  gm->isMyTurn = true;
  gm->CheckBettingBt(true);
  EXPECT_TRUE(gm->allInBtGo->gameObject()->activeSelf());
  EXPECT_FALSE(gm->raiseBtGo->gameObject()->activeSelf());
  EXPECT_FALSE(gm->callBtGo->interactable);
  ASSERT_TRUE(h.tap("allInBtGo"));
  // OnlyBet() expects a single frame, and the fold is still among the recorded ones, so the all-in
  // is read as the second of two.
  Settle();
  auto bets = Sent(1009);
  ASSERT_EQ(bets.size(), 2u);
  EXPECT_EQ(bets[1].parameterJson["betStatus"], "ALL");
  // All 700 chips go in, not just the 200 to call.
  EXPECT_EQ(bets[1].parameterJson["betAmt"], 700.0);
}

TEST_F(BettingTest, BetAndTimeOutRequestsCarryTheirKeysInOrder) {
  Me(0, 1000);
  gm->SendBetting("RAI", 250.5);
  gm->SubBetting(501, "FOL");
  Settle();
  auto bet = Sent(1009);
  auto timeOut = Sent(1013);
  ASSERT_EQ(bet.size(), 1u);
  ASSERT_EQ(timeOut.size(), 1u);
  // The key lists are compared as vectors, so a key that moves to another place fails the test
  // even if all values stay right.
  EXPECT_EQ(bet[0].parameterKeys,
            (Keys{"roomNo", "gameNo", "sessionId", "stage", "betStatus", "betAmt"}));
  EXPECT_EQ(bet[0].parameterJson,
            nlohmann::ordered_json::parse(
                R"({"roomNo":"R-1","gameNo":"G-9","sessionId":77,"stage":"THE",)"
                R"("betStatus":"RAI","betAmt":250.5})"));
  EXPECT_EQ(timeOut[0].parameterKeys, (Keys{"roomNo", "gameNo", "sessionId", "betSessionId",
                                            "stage", "betStatus", "betAmt"}));
  EXPECT_EQ(timeOut[0].parameterJson,
            nlohmann::ordered_json::parse(
                R"({"roomNo":"R-1","gameNo":"G-9","sessionId":77,"betSessionId":501,)"
                R"("stage":"THE","betStatus":"FOL","betAmt":0})"));
  // The JSON comparison above takes 0 and 0.0 as equal, so the integer type needs its own check.
  EXPECT_TRUE(timeOut[0].parameterJson["betAmt"].is_number_integer());
  // Only his own bet throws chips, with 250.5 cut to 250; the time-out request for session 501
  // adds none.
  ASSERT_EQ(caught->throws.size(), 1u);
  EXPECT_EQ(caught->throws[0].money, 250);
}

TEST_F(BettingTest, TapsThatSendNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"spectator", [&] { gm->Seat(0)->sessionId = 600; }},
      {"waiting player", [&] { gm->Seat(0)->playerType = "WAT"; }},
      {"stage change", [&] { gm->isStageChange = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Me(100, 1000);
    Other(1, 501, 300);
    gm->isStageChange = false;
    gm->isMyTurn = true;
    // The case's change comes last, after seats and flags are set anew, or the lines above could
    // overwrite it.
    c.arrange();
    for (const char* bt : {"foldBtGo", "callBtGo"}) h.tap(bt);
    Settle();
    EXPECT_TRUE(Sent(1009).empty());
    EXPECT_TRUE(caught->throws.empty());
  }
  // While a stage change is shown the time-out request waits too, and the turn stays.
  EXPECT_TRUE(gm->isMyTurn);
  // The stage change flag is still set from the last case of the loop, so that case has to stay
  // last.
  gm->SubBetting(501, "FOL");
  Settle();
  EXPECT_TRUE(Sent(1013).empty());
}

TEST_F(BettingTest, RaisingIsRefusedAfterThreeRaisesInARound) {
  Me(0, 5000);
  Other(1, 501, 0);
  gm->isMyTurn = true;
  for (int i = 0; i < 3; ++i) gm->SendBetting("RAI", 200);
  gm->SendBetting("ALL", 5000);  // an all-in is no raise
  EXPECT_EQ(gm->raiseCnt, 3);
  gm->isMyTurn = true;
  gm->BetButtonUpdate(true);
  EXPECT_FALSE(gm->raiseBtGo->interactable);
  gm->OnClickRaiseAmt(300);
  // Starting from 0 makes it visible that the refused multiple leaves the amount alone.
  gm->raiseCashAmt = 0;
  gm->OnClickRaiseMultiple(2);
  EXPECT_EQ(gm->raiseCashAmt, 0);
  Settle();
  // Three raises and the all-in make four frames, so neither refused click sent anything.
  EXPECT_EQ(Sent(1009).size(), 4u);
}

TEST_F(BettingTest, RaiseNeedsAnOpponentWhoCanAnswerIt) {
  Me(0, 5000);
  gm->isMyTurn = true;
  struct Case {
    const char* name;
    std::string status;
    double cash;
    bool raise;
  };
  // The all-in opponent keeps 5000 chips here, so the status alone turns the raise off. In the
  // second case it is the chips: 100 are too few even with nothing to call.
  for (const Case& c : {Case{"rich opponent", "NON", 5000, true},
                        Case{"opponent short of call and stake", "NON", 100, false},
                        Case{"opponent all in", "ALL", 5000, false}}) {
    SCOPED_TRACE(c.name);
    Other(1, 501, 0, c.status, c.cash);
    gm->BetButtonUpdate(true);
    EXPECT_EQ(gm->raiseBtGo->interactable, c.raise);
  }
}

TEST_F(BettingTest, OutOfTurnLabels) {
  Me(100, 1000);
  Other(1, 501, 300);
  gm->isMyTurn = false;
  gm->BetButtonUpdate(false);
  EXPECT_EQ(CallLabel(), "Call $200");
  // Out of turn this button books a call of whatever is bet, so it shows that instead of a raise.
  EXPECT_EQ(gm->raiseBtText->text, "Any Call");
  EXPECT_TRUE(gm->callBtGo->interactable);
  // His own bet is the one the others must call.
  gm->preBetSessionId = 77;
  gm->BetButtonUpdate(false);
  EXPECT_FALSE(gm->callBtGo->interactable);
}

TEST_F(BettingTest, BetSoundsAndBubbles) {
  gm->BettingSound("RAI");
  EXPECT_EQ(Plays("InGame/RAI"), 1);
  // Every bubble is switched on first; otherwise the check below could pass on bubbles that were
  // never shown.
  for (int i = 0; i < gm->size; ++i) gm->Seat(i)->playerBetStatusGo->SetActive(true);
  gm->DeActiveBetStatusTxt();
  for (int i = 0; i < gm->size; ++i) EXPECT_FALSE(gm->Seat(i)->playerBetStatusGo->activeSelf());
}

}  // namespace
