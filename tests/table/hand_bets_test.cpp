// Bets at the table: another player's bet event (1034), the reply to the local player's own bet
// (1009), and the turn handed on after them.
#include <string>

#include "betting_fixture.h"
#include "standin/game_standin.h"
#include "table/player_data.h"

namespace {

using bettingtest::BettingTest;

// The local player sits at seat 0 with two opponents at seats 2 and 3. Bets arrive as server
// frames, and caught stands in for the chip thrower so that throws can be counted instead of
// watched.
class HandBets : public BettingTest {
 protected:
  void SetUp() override {
    BettingTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // set-up would go on with a table that is not ready.
    if (HasFatalFailure()) return;
    me = Me(100, 1000);
    other = Other(2, 1234, 100);
    Other(3, 4321, 100);
    gm->isStageChange = false;
    gm->betChips = caught.get();
  }

  // stageBet fills both betAmt and stageBetAmt, while total is the bettor's sum for the hand. The
  // outer totalBetAmt is fixed at 900, the mark that Applied waits for, and the turn passes to
  // 4321 at seat 3.
  nlohmann::ordered_json Bet(int64_t who, const std::string& status, double stageBet, double cash,
                             double total, std::string stage = "THE") {
    return {{"roomNo", "R-1"},
            {"gameNo", "G-9"},
            {"stage", std::move(stage)},
            {"totalBetAmt", 900},
            {"betPlayer", 4321},
            {"betStartTime", 0},
            {"betCurTime", 0},
            {"bet",
             {{"sessionId", who},
              {"betStatus", status},
              {"betAmt", stageBet},
              {"cashAmt", cash},
              {"totalBetAmt", total},
              {"stageBetAmt", stageBet}}}};
  }
  void Event(const nlohmann::ordered_json& p) {
    server.Push(0, standin::ServerFrame(1020, 1034, p));
  }
  void Reply(int code, const nlohmann::ordered_json& p) {
    server.Push(0, standin::ServerFrame(1009, code, p));
  }
  // Steps until the bet has been applied and the turn handed on.
  bool Applied() {
    // A test that sends another bet must first move totalBetAmt off 900, or this holds at once and
    // proves nothing.
    return Pump([&] { return gm->totalBetAmt == 900 && !nm->_isChipAnime; });
  }

  PlayerData* me = nullptr;
  PlayerData* other = nullptr;
};

TEST_F(HandBets, ABetEventShowsTheBettorsBubbleAndSoundAndThrowsOtherPlayersChips) {
  struct Case {
    int seat;
    const char* status;
    double stageBet, cashAfter;
    const char* text;
    int sprite;
    const char* sound;
    int chips;  // thrown from the seat; 0 for none
  };
  // The bubble shows a word for a fold or a check and the stage bet otherwise. The fifth row
  // differs from the fourth only in the cash left, and that alone changes sprite 2 to 3 and the
  // sound to the all-in one.
  const Case cases[] = {
      {2, "FOL", 0, 900, "Fold", 0, "InGame/FOL", 0},
      {2, "CHE", 0, 900, "Check", 4, "InGame/CHE", 0},
      {2, "CAL", 200, 800, "200", 1, "InGame/CAL", 200},
      {2, "RAI", 500, 300, "500", 2, "InGame/RAI", 500},
      {2, "RAI", 500, 0, "500", 3, "InGame/ALL", 500},  // a raise of every chip is an all-in
      {2, "ALL", 700, 0, "700", 3, "InGame/ALL", 700},
      {0, "CAL", 200, 800, "200", 1, "InGame/CAL", 0},  // his own chips flew when he bet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seat) + " " + c.status + " " + std::to_string(c.cashAfter));
    PlayerData* seat = gm->Seat(c.seat);
    gm->totalBetAmt = 0;
    caught->throws.clear();
    // Plays counts from the start of the test, so the number before the event is needed to see
    // exactly one more.
    const int sounds = Plays(c.sound);
    Event(Bet(seat->sessionId, c.status, c.stageBet, c.cashAfter, 100 + c.stageBet));
    ASSERT_TRUE(Applied());
    EXPECT_EQ(seat->playerBetStatus, c.status);
    EXPECT_EQ(seat->cashAmt, c.cashAfter);
    EXPECT_EQ(seat->playerCashTxt->text, CommonFunction::Instance()->NumberonPoint(c.cashAfter));
    EXPECT_TRUE(seat->playerBetStatusGo->activeSelf());
    EXPECT_EQ(seat->playerBetStatusTxt->text, c.text);
    EXPECT_EQ(seat->playerBetStatusImg->sprite, seat->playerBetStatusSprite[c.sprite]);
    EXPECT_EQ(Plays(c.sound), sounds + 1);
    if (c.chips) {
      ASSERT_EQ(caught->throws.size(), 1u);
      EXPECT_EQ(caught->throws[0].money, c.chips);
      EXPECT_EQ(caught->throws[0].playerIdx, c.seat);
    } else {
      EXPECT_TRUE(caught->throws.empty());
    }
    // The next row may use the same seat, and it should start without a bet of its own.
    seat->playerBetStatus = "NON";
  }
}

TEST_F(HandBets, AFoldGreysTheSeatAndTheLastBetPanelKeepsTheLastRealBet) {
  Event(Bet(1234, "RAI", 300, 700, 400));
  ASSERT_TRUE(Applied());
  EXPECT_EQ(gm->prebetCashTxt->text, "300");
  EXPECT_EQ(gm->preBetStatus, "RAI");
  EXPECT_EQ(gm->preRaiseAmt, 300);
  EXPECT_EQ(gm->preBetSessionId, 1234);  // the local player now has 300 to call

  gm->totalBetAmt = 0;
  // A fold carries no amount, so it must not replace the 300 and "RAI" of the raise before it.
  Event(Bet(4321, "FOL", 0, 900, 100));
  ASSERT_TRUE(Applied());
  PlayerData* folded = gm->Seat(3);
  EXPECT_EQ(folded->userImg->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(folded->CardBack(0)->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(gm->prebetCashTxt->text, "300");
  EXPECT_EQ(gm->preBetStatus, "RAI");
}

TEST_F(HandBets, AnOutbiddingBetDropsABookedCallButNotAnotherBooking) {
  for (const char* booked : {"CAL", "ANYCAL", "FOL"}) {
    SCOPED_TRACE(booked);
    me->playerTotalBetAmt = 100;
    other->playerTotalBetAmt = 200;
    gm->isReservation = true;
    gm->preRsvStatus = booked;
    // The booking holds the price it was made at. The raise brings the bettor to 400 against the
    // local player's 100, so calling now costs 300 and the booked "CAL" no longer fits; "ANYCAL"
    // and "FOL" do not depend on the price.
    gm->reservationAmt = 100;  // booked while the call was 100
    gm->totalBetAmt = 0;
    Event(Bet(1234, "RAI", 300, 700, 400));  // the call is 300 now
    ASSERT_TRUE(Applied());
    const bool dropped = std::string(booked) == "CAL";
    EXPECT_EQ(gm->isReservation, !dropped);
    EXPECT_EQ(gm->preRsvStatus, dropped ? "NON" : booked);
  }
}

TEST_F(HandBets, ABetForAnotherHandOrStageChangesNothingAndHoldsNoStageUp) {
  gm->stage = "FOR";
  gm->totalBetAmt = 50;
  // The table is at "FOR" while the bet says "THE", so it is dropped although room and game match.
  Event(Bet(1234, "RAI", 300, 700, 400, "THE"));
  Settle(10);
  EXPECT_EQ(gm->totalBetAmt, 50);
  EXPECT_EQ(other->playerBetStatus, "NON");
  // A dropped bet must not leave this flag raised; the deal below then shows that a stage still
  // goes through.
  EXPECT_FALSE(nm->_isChipAnime);

  nlohmann::ordered_json deal = {{"roomNo", "R-1"}, {"gameNo", "G-9"},
                                 {"stage", "FOR"},  {"totalBetAmt", 777},
                                 {"betPlayer", 0},  {"player", nlohmann::json::array()}};
  server.Push(0, standin::ServerFrame(1020, 1033, deal));
  ASSERT_TRUE(Pump([&] { return gm->totalBetAmt == 777 && !gm->isStageChange; }));
}

TEST_F(HandBets, TheTurnHolderTimerStartsWithTheTurnsTimeLeft) {
  nlohmann::ordered_json p = Bet(1234, "CAL", 100, 900, 200);
  p["betStartTime"] = 10'000;
  p["betCurTime"] = 12'500;  // 6 s left
  Event(p);
  ASSERT_TRUE(Applied());
  eng::Image* ring = gm->Seat(3)->timerImg.get();
  // The ring may appear a few frames after the bet is applied, hence the short extra wait.
  ASSERT_TRUE(Pump([&] { return ring->gameObject()->activeSelf(); }, 5));
  EXPECT_FALSE(gm->isMyTurn);
  h.stepSeconds(3);
  // The ring fills over the time that was left, not the whole turn: 3 s of 6 s gives 0.5.
  EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.03f);

  // 9 s after the start no time remains, so the ring lit by the first event must end up hidden.
  p["betCurTime"] = 19'000;  // the turn is over already
  gm->totalBetAmt = 0;
  Event(p);
  ASSERT_TRUE(Applied());
  h.step(3);
  EXPECT_FALSE(ring->gameObject()->activeSelf());
}

TEST_F(HandBets, TheOwnBetReplyAppliesTheBetWithoutChipsAndLaysOutTheBar) {
  struct Case {
    const char* status;
    double stageBet, cashAfter;
    bool barShown;
  };
  // The bar stays only while the player can still act: he has not folded and has cash left. A
  // raise that leaves 0 therefore hides it just as "ALL" does.
  const Case cases[] = {
      {"CAL", 100, 900, true}, {"RAI", 300, 700, true}, {"RAI", 1000, 0, false},
      {"ALL", 1000, 0, false}, {"FOL", 0, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.cashAfter));
    me->playerBetStatus = "NON";
    me->userImg->color = {1, 1, 1, 1};
    // Starts in the opposite state, so both outcomes require the reply to change it.
    gm->bettingBtGo->SetActive(!c.barShown);
    gm->totalBetAmt = 0;
    caught->throws.clear();
    nlohmann::ordered_json p = Bet(kMe, c.status, c.stageBet, c.cashAfter, 100 + c.stageBet);
    Reply(0, p);
    ASSERT_TRUE(Applied());
    EXPECT_EQ(me->playerBetStatus, c.status);
    EXPECT_EQ(me->cashAmt, c.cashAfter);
    EXPECT_EQ(gm->myStageBetAmt, c.stageBet);
    EXPECT_TRUE(me->playerBetStatusGo->activeSelf());
    EXPECT_EQ(gm->bettingBtGo->activeSelf(), c.barShown);
    EXPECT_TRUE(caught->throws.empty());
    const bool grey = std::string(c.status) == "FOL";
    EXPECT_EQ(me->userImg->color == (eng::Color{0.5f, 0.5f, 0.5f, 1}), grey);
    EXPECT_EQ(me->frontSumGo->color == (eng::Color{0.5f, 0.5f, 0.5f, 1}), grey);
  }
}

TEST_F(HandBets, AnOutOfTurnRefusalClearsOnlyTheTurnFlag) {
  gm->isMyTurn = true;
  gm->totalBetAmt = 50;
  // Code -409 lowers the turn flag but touches neither the pot nor the player's bet.
  server.Push(0, standin::ServerFrameText(1009, -409, ""));
  ASSERT_TRUE(Pump([&] { return !gm->isMyTurn; }));
  EXPECT_EQ(gm->totalBetAmt, 50);
  EXPECT_EQ(me->playerBetStatus, "NON");

  gm->isMyTurn = true;
  // Another negative code is ignored as a whole, even though a complete bet comes with it.
  server.Push(0, standin::ServerFrame(1009, -1, Bet(kMe, "CAL", 100, 900, 200)));
  Settle(10);
  EXPECT_TRUE(gm->isMyTurn);
  EXPECT_EQ(gm->totalBetAmt, 50);
}

TEST_F(HandBets, ARefusedBetThatEndsTheSeatReturnsToTheLobby) {
  server.Push(0, standin::ServerFrameText(1009, -405, ""));
  // Leaving goes through a scene change, so the wait is given a wide limit.
  EXPECT_TRUE(h.stepUntil([&] { return loading->curSceneName == "Lobby"; }, 600));
}

}  // namespace
