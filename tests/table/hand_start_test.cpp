// The start of a hand (event 1031): the players of the hand in their seats, the antes, the
// local player's tiles, the room pot, the acknowledgement, and the table queue's gate.
#include <string>
#include <vector>

#include "betting_fixture.h"
#include "engine/animator.h"
#include "standin/game_standin.h"
#include "table/card_data.h"
#include "table/player_data.h"

namespace {

using bettingtest::BettingTest;

class HandStart : public BettingTest {
 protected:
  void SetUp() override {
    BettingTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // lines below would go on with a table that was never set up.
    if (HasFatalFailure()) return;
    gm->betChips = caught.get();
    gm->isStageChange = false;
  }

  // The cash is what the player has left after the ante in betAmt: with 900 and an ante of 100,
  // the first test expects a starting amount of 1000.
  static nlohmann::ordered_json Player(int index, int64_t sessionId, double cash,
                                       std::string type = "PLY") {
    return {{"playerIndex", index},
            {"playerType", std::move(type)},
            {"sessionId", sessionId},
            {"userNic", "P" + std::to_string(sessionId)},
            {"userImg", "/p/" + std::to_string(sessionId) + ".jpg"},
            {"cashAmt", cash},
            {"vipLevel", 2},
            {"betAmt", 100},
            {"betStatus", "NON"}};
  }
  static nlohmann::ordered_json Start(nlohmann::ordered_json players) {
    return {{"roomNo", "R-1"},        {"gameNo", "G-2"},
            {"roomPot", "Y"},         {"startRoomPotAmt", 1000},
            {"roomPotTotalAmt", 500}, {"roomPotGame", "Y"},
            {"roomPotProg", ""},      {"stage", "STS"},
            {"totalBetAmt", 400},     {"player", std::move(players)}};
  }
  void Push(const nlohmann::ordered_json& p) {
    // Counted before the event goes out, so that an acknowledgement of an earlier hand in the same
    // test is not taken for this one.
    acks = Sent(1014).size();
    server.Push(0, standin::ServerFrame(1020, 1031, p));
  }
  // Steps until the hand start has been acknowledged and the gate opened again.
  bool Started() {
    return Pump([&] { return Sent(1014).size() > acks && nm->isDataGet && !gm->isStageChange; },
                900);
  }
  size_t acks = 0;
  // Lists the display seats in the order of the throws, so comparing with a vector also checks who
  // paid first.
  std::vector<int> ThrownFrom() const {
    std::vector<int> seats;
    for (const auto& t : caught->throws) seats.push_back(t.playerIdx);
    return seats;
  }
};

TEST_F(HandStart, ThePlayersOfTheHandSitRoundTheLocalPlayerAndPayTheirAntes) {
  EnterRoom(7, 100);
  // Set again after entering the room, since the throws checked below are read from this recorder.
  gm->betChips = caught.get();
  gm->waitNotiTxt->SetActive(true);
  nlohmann::ordered_json p = Start(
      {Player(0, 100, 900), Player(3, 300, 800), Player(5, kMe, 700), Player(6, 600, 600, "WAT")});
  p["card"] = {{{"top", 6}, {"bottom", 6}},
               {{"top", 0}, {"bottom", 3}},
               {{"top", 2}, {"bottom", 2}},
               {{"top", 1}, {"bottom", 1}}};
  Push(p);
  ASSERT_TRUE(Started());
  // Display seat = (server seat - own server seat + 7) % 7. With the local player on server seat
  // 5, seat 0 gives 2, seat 3 gives 5, seat 5 gives 0 and seat 6 gives 1.
  const std::pair<int, int64_t> seats[] = {{2, 100}, {5, 300}, {0, kMe}, {1, 600}};
  for (const auto& [display, who] : seats) {
    SCOPED_TRACE(display);
    PlayerData* seat = gm->Seat(display);
    EXPECT_EQ(seat->sessionId, who);
    EXPECT_TRUE(seat->isUser);
    EXPECT_EQ(seat->playerGameStartAmt, seat->cashAmt + 100);
    EXPECT_EQ(seat->playerCashTxt->text, CommonFunction::Instance()->NumberonPoint(seat->cashAmt));
    EXPECT_TRUE(seat->playerInfoGo->activeSelf());
  }
  EXPECT_EQ(ThrownFrom(), (std::vector<int>{2, 5, 0}));  // the waiting player pays no ante
  for (const auto& t : caught->throws) EXPECT_EQ(t.money, 100);
  for (int empty : {3, 4, 6}) EXPECT_TRUE(gm->Seat(empty)->inviteGo->activeSelf()) << empty;
  PlayerData* me = gm->Seat(0);
  ASSERT_EQ(me->cards.size(), 4u);
  EXPECT_EQ(me->cardData[1]->topValue, 0);
  EXPECT_EQ(me->cardData[1]->bottomValue, 3);
  EXPECT_EQ(gm->cardRecieveGameNo, "G-2");
  EXPECT_FALSE(gm->waitNotiTxt->activeSelf());
  // The waiting player counts here too, although he paid no ante.
  EXPECT_EQ(nm->realPlayerCnt, 4);
  EXPECT_EQ(gm->stage, "STS");
  EXPECT_EQ(gm->totalBetAmt, 400);
  EXPECT_EQ(Frame(0, 1014)->parameterJson.value("gameNo", ""), "G-2");
}

TEST_F(HandStart, WithoutTheLocalPlayerTheSeatsKeepServerOrderOrTurnRoundHisSeat) {
  struct Case {
    const char* what;
    int myServerSeat;  // -1: a spectator
    std::vector<int> displays;
  };
  // A spectator sees server seats 0 and 3 unchanged. Seated on server seat 2 of 5, the same
  // players move to (0 - 2 + 5) % 5 = 3 and 3 - 2 = 1.
  const Case cases[] = {
      {"spectator", -1, {0, 3}},
      {"seated, waiting for the next hand", 2, {3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnterRoom(5, 100);
    gm->betChips = caught.get();
    gm->isStageChange = false;
    // The recorder lives through both cases, so the antes of the first would otherwise show up in
    // the second.
    caught->throws.clear();
    for (int i = 0; i < 5; ++i) {
      // Both buttons start hidden, so the one expected on a free seat must have been switched on
      // by the hand start.
      gm->Seat(i)->sitGo->SetActive(false);
      gm->Seat(i)->inviteGo->SetActive(false);
    }
    if (c.myServerSeat >= 0) SeatMe("WAT")->playerIndex = c.myServerSeat;
    Push(Start({Player(0, 100, 900), Player(3, 300, 500)}));
    ASSERT_TRUE(Started());
    EXPECT_EQ(gm->Seat(c.displays[0])->sessionId, 100);
    EXPECT_EQ(gm->Seat(c.displays[0])->cashAmt, 900);
    EXPECT_EQ(gm->Seat(c.displays[1])->sessionId, 300);
    EXPECT_EQ(gm->Seat(c.displays[1])->cashAmt, 500);
    EXPECT_EQ(ThrownFrom(), c.displays);
    const bool spectator = c.myServerSeat < 0;
    for (int i = 0; i < 5; ++i) {
      PlayerData* seat = gm->Seat(i);
      if (seat->sessionId != 0) continue;
      EXPECT_EQ(seat->sitGo->activeSelf(), spectator) << i;
      EXPECT_EQ(seat->inviteGo->activeSelf(), !spectator) << i;
    }
    if (spectator)
      for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(gm->Seat(i)->emotBtGo->gameObject()->activeSelf()) << i;
        EXPECT_EQ(gm->Seat(i)->emotBtGo->onClick.listenerCount(), 0u) << i;
      }
  }
}

TEST_F(HandStart, TheRoomPotShowsItsGaugeAndItsMission) {
  struct Case {
    const char* what;
    double total;
    bool mission;
    const char* prog;
    bool gaugeShown, missionShown, animated;
  };
  const Case cases[] = {
      {"filling, no mission", 500, false, "", true, false, false},
      {"full, with its mission", 1000, true, "", false, true, false},
      {"starting this hand", 500, true, "G", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm->isStageChange = false;
    // Starts as the opposite of what is expected, so a hand start that leaves the mission alone
    // fails the case.
    gm->rpMissionGo->SetActive(!c.missionShown);
    gm->roomPotAnimator->ResetTrigger("StartRoomPot");
    nlohmann::ordered_json p = Start({Player(0, kMe, 900)});
    p["roomPotTotalAmt"] = c.total;
    p["roomPotProg"] = c.prog;
    if (c.mission) p["mission"] = {{"type", "W"}, {"gubun", ""}, {"value", 0}};
    Push(p);
    ASSERT_TRUE(Started());
    // The fill is the pot total over startRoomPotAmt: 500 of 1000 gives 0.5, and 1000 gives a full
    // gauge.
    EXPECT_NEAR(gm->curRoomPotImg->fillAmount(), c.total / 1000, 1e-6);
    EXPECT_EQ(gm->curRoomPotImg->gameObject()->parent()->activeSelf(), c.gaugeShown);
    // Gauge and amount exclude each other: the full pot hides the gauge and shows the amount in
    // its place.
    EXPECT_EQ(gm->curRoomPotAmtTxt->gameObject()->parent()->activeSelf(), !c.gaugeShown);
    EXPECT_EQ(gm->rpMissionGo->activeSelf(), c.missionShown);
    EXPECT_EQ(gm->roomPotAnimator->IsTriggerSet("StartRoomPot"), c.animated);
  }
}

TEST_F(HandStart, AStageEventWithoutParameterOpensTheGateForTheNextFrames) {
  gm->Seat(2)->sessionId = 1234;
  for (int code : {1031, 1032, 1033}) {
    SCOPED_TRACE(code);
    gm->Seat(2)->isSubmission = false;
    server.Push(0, standin::ServerFrameText(1020, code, ""));
    // The submission queued behind the empty stage event is the probe: seat 2 is marked only if
    // the gate has opened again.
    server.Push(0, standin::ServerFrame(1020, 1036, {{"sessionId", 1234}}));
    ASSERT_TRUE(Pump([&] { return gm->Seat(2)->isSubmission; }));
    EXPECT_TRUE(nm->isDataGet);
  }
}

}  // namespace
