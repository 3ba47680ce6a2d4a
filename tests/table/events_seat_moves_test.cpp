// Events 1043 (a player sits down or moves) and 1042 (a player stands up, the local player
// included).
#include <string>

#include "standin/game_standin.h"
#include "table/player_data.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// Each test wipes the seats, fills some by hand, pushes one event inside a 1020 frame and then
// runs frames until the table reflects it, so no real login or buy-in is needed.
class SeatMoves : public TableTest {
 protected:
  // Seats are reset after the room is entered, so the only occupants are those the test puts
  // there.
  void Fresh() {
    EnterRoom(5, 100);
    for (int i = 0; i < gm->size; ++i) gm->Seat(i)->ResetPlayerData();
  }
  void Event(int code, const nlohmann::ordered_json& p) {
    server.Push(0, standin::ServerFrame(1020, code, p));
  }
  // idx is the display seat and playerIndex the server's seat; the two differ once the local
  // player sits anywhere but server seat 0. The fields are filled before SettingChair runs.
  PlayerData* Occupy(int idx, int64_t sessionId, int playerIndex) {
    PlayerData* seat = gm->Seat(idx);
    seat->sessionId = sessionId;
    seat->playerIndex = playerIndex;
    seat->playerType = "PLY";
    seat->userNic = "P" + std::to_string(sessionId);
    seat->isUser = true;
    seat->SettingChair();
    return seat;
  }
  // A sessionId already placed by Occupy makes this a move; an unknown one makes it a first
  // sit-down.
  static nlohmann::ordered_json Sit(int playerIndex, int64_t sessionId) {
    return {{"playerIndex", playerIndex},
            {"playerType", "WAT"},
            {"sessionId", sessionId},
            {"userNic", "MOVER"},
            {"userImg", "/p/5.jpg"},
            {"vipLevel", 1},
            {"cashAmt", 700.0}};
  }
  static bool On(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(SeatMoves, APlayerWhoMovesLeavesAMarkedSeatAndIsDrawnAtHisNewOne) {
  struct Case {
    bool seated;
    int oldSeat, newSeat;  // display seats of server seats 1 and 3
  };
  // A seated player sees himself at display seat 0, so with him at server seat 2 of 5, server seat
  // 1 shows at (1 - 2 + 5) % 5 = 4 and server seat 3 at 1. A spectator sees server order
  // unchanged.
  for (const Case c : {Case{true, 4, 1}, Case{false, 1, 3}}) {
    SCOPED_TRACE(c.seated ? "seated at server seat 2" : "spectator");
    Fresh();
    if (c.seated) SeatMe()->playerIndex = 2;
    PlayerData* old = Occupy(c.oldSeat, 555, 1);
    Event(1043, Sit(3, 555));
    PlayerData* now = gm->Seat(c.newSeat);
    ASSERT_TRUE(Pump([&] { return now->sessionId == 555; }));
    EXPECT_EQ(now->playerIndex, 3);
    EXPECT_EQ(now->userNic, "MOVER");
    EXPECT_EQ(old->sessionId, 0);
    // The vacated seat offers an invitation to a seated player and a place to sit to a spectator,
    // never both.
    EXPECT_EQ(On(old->inviteGo), c.seated);
    EXPECT_EQ(On(old->sitGo), !c.seated);
    EXPECT_EQ(now->emotBtGo->gameObject()->activeSelf(), c.seated);
    EXPECT_TRUE(gm->changeBt->interactable);
    EXPECT_EQ(gm->standUpBt->interactable, c.seated);
  }
}

TEST_F(SeatMoves, ASitDownBetweenHandsWaitsForTheStageChangeToEnd) {
  Fresh();
  gm->stage = "NON";
  gm->isStageChange = true;
  Event(1043, Sit(2, 555));
  // Nothing visible should happen here, so a fixed run of frames stands in for a condition to wait
  // on.
  Settle(10);
  EXPECT_EQ(gm->Seat(2)->sessionId, 0);
  gm->isStageChange = false;
  EXPECT_TRUE(Pump([&] { return gm->Seat(2)->sessionId == 555; }));
}

TEST_F(SeatMoves, AStandUpAfterAnAutomaticBuyInWaitsForTheHandToEnd) {
  Fresh();
  // With the local player at server seat 0, display and server seats coincide.
  SeatMe()->playerIndex = 0;
  gm->stage = "THE";
  PlayerData* seat = Occupy(2, 555, 2);
  Event(1042, {{"autoByIn", "Y"}, {"sessionId", 555}});
  Settle(20);
  EXPECT_EQ(seat->sessionId, 555);
  EXPECT_TRUE(nm->isExitUser);
  gm->stage = "NON";
  ASSERT_TRUE(Pump([&] { return seat->sessionId == 0; }));
  EXPECT_TRUE(On(seat->inviteGo));
  // The wait above ended with the seat's own change, so more frames run before the flag is read.
  Settle();
  EXPECT_FALSE(nm->isExitUser);

  Occupy(3, 666, 3);
  Event(1042, {{"autoByIn", "N"}, {"sessionId", 666}});
  EXPECT_TRUE(Pump([&] { return gm->Seat(3)->sessionId == 0; }));
}

TEST_F(SeatMoves, TheLocalPlayersStandUpTurnsTheTableToSpectatorOrder) {
  Fresh();
  gm->stage = "FOR";
  // Display seats follow from this 2: server seat 3 shows at 1, and server seat 0 at (0 - 2 + 5) %
  // 5 = 3.
  SeatMe()->playerIndex = 2;
  PlayerData* a = Occupy(1, 555, 3);  // server seat 3
  PlayerData* b = Occupy(3, 666, 0);  // server seat 0
  // Finding this very sprite at the new seat shows that the picture travels with the player.
  const eng::SpritePtr picture = eng::MakeSprite("555", 8, 8);
  a->userImg->sprite = picture;
  for (PlayerData* s : {a, b}) {
    // Switched on beforehand so that the later checks for hidden objects can fail.
    s->CardBackGo->SetActive(true);
    s->playerBetStatusGo->SetActive(true);
  }
  gm->standUpBt->interactable = true;
  Event(1042, {{"autoByIn", "N"}, {"sessionId", kMe}});
  // Player 555 moves into display seat 3, which 666 held until now, so a reorder that overwrote
  // seats one by one would lose 666.
  ASSERT_TRUE(Pump([&] { return gm->Seat(3)->sessionId == 555; }));
  Settle();
  PlayerData* at3 = gm->Seat(3);
  PlayerData* at0 = gm->Seat(0);
  EXPECT_EQ(at0->sessionId, 666);
  EXPECT_EQ(at3->userImg->sprite, picture);
  for (PlayerData* s : {at0, at3}) {
    EXPECT_TRUE(s->isUser);
    EXPECT_TRUE(On(s->playerInfoGo));
    EXPECT_FALSE(On(s->CardBackGo));
    EXPECT_FALSE(On(s->playerBetStatusGo));
    EXPECT_FALSE(s->emotBtGo->gameObject()->activeSelf());
  }
  for (int i : {1, 2, 4}) {
    EXPECT_EQ(gm->Seat(i)->sessionId, 0) << i;
    EXPECT_TRUE(On(gm->Seat(i)->sitGo)) << i;
  }
  EXPECT_FALSE(gm->standUpBt->interactable);
  EXPECT_TRUE(gm->storeBt->gameObject()->activeSelf());
  EXPECT_FALSE(gm->isMyStand);
  EXPECT_FALSE(nm->isExitUser);
}

}  // namespace
