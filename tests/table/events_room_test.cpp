// Table events that change who is at the table: arrivals, departures, the disconnected mark,
// player types, automatic buy-ins and the deleted room.
#include <string>
#include <vector>

#include "standin/game_standin.h"
#include "table/player_data.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// The tests set the seats up by writing to them directly, then push table events and check the
// seat they concern. As no entry lays these seats out, each test must itself choose display and
// server seats that fit the local player's seat.
class RoomEvents : public TableTest {
 protected:
  // All table events travel under command 1020 with the event's number in the place of the result
  // code, so a code other than 0 is no refusal here.
  void Event(int code, const nlohmann::ordered_json& p) {
    server.Push(0, standin::ServerFrame(1020, code, p));
  }
  // Another player at display seat `idx`, on server seat `playerIndex`.
  PlayerData* Occupy(int idx, int64_t sessionId, int playerIndex, std::string type = "PLY") {
    // Only the fields that identify a player are written. No picture is loaded and no mark on the
    // seat is switched.
    PlayerData* seat = gm->Seat(idx);
    seat->sessionId = sessionId;
    seat->playerIndex = playerIndex;
    seat->playerType = std::move(type);
    seat->isUser = true;
    return seat;
  }
  // A room with every seat empty again.
  void Fresh() {
    // Entering alone is not enough for a loop that reuses the seats: what the case before wrote to
    // them is reset here.
    EnterRoom(5, 100);
    for (int i = 0; i < gm->size; ++i) gm->Seat(i)->ResetPlayerData();
  }
  // The local player at display seat 0 on server seat `playerIndex`.
  void SeatMeAt(int playerIndex) { SeatMe()->playerIndex = playerIndex; }

  static nlohmann::ordered_json Arrival(int playerIndex, int64_t sessionId) {
    return {{"playerIndex", playerIndex}, {"playerType", "WAT"},   {"sessionId", sessionId},
            {"userNic", "NEW"},           {"userImg", "/p/9.jpg"}, {"vipLevel", 4},
            {"cashAmt", 12000.0}};
  }
  // A seat without the object counts as not marked, so a false result does not prove that the mark
  // exists.
  bool Marked(eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
};

// Seated at server seat 2 of 5, he sees server seat 1 at display seat (1 - 2 + 5) % 5 = 4. For a
// spectator server seat 3 stays 3, and the newcomer's emote button is hidden from him.
TEST_F(RoomEvents, ANewcomerIsDrawnRoundTheLocalPlayerOrAtHisServerSeatForASpectator) {
  struct Case {
    bool seated;
    int newcomerIndex;
    int expectedSeat;
    bool emotButton;
  };
  for (const Case c : {Case{true, 1, 4, true}, Case{false, 3, 3, false}}) {
    SCOPED_TRACE(c.seated ? "seated at server seat 2" : "spectator");
    Fresh();
    if (c.seated) SeatMeAt(2);
    // Both cases use the same link and the request list keeps growing, so the check at the end
    // counts from here: exactly one new download per arrival.
    const size_t pictures = http->requestsTo("/p/9.jpg").size();
    Event(1025, Arrival(c.newcomerIndex, 900));
    PlayerData* seat = gm->Seat(c.expectedSeat);
    ASSERT_TRUE(Pump([&] { return seat->sessionId == 900; }));
    EXPECT_EQ(seat->playerIndex, c.newcomerIndex);
    EXPECT_EQ(seat->playerType, "WAT");
    EXPECT_EQ(seat->userNic, "NEW");
    EXPECT_EQ(seat->userImgLink, "/p/9.jpg");
    EXPECT_EQ(seat->vipLevel, 4);
    EXPECT_DOUBLE_EQ(seat->cashAmt, 12000);
    EXPECT_TRUE(seat->isUser);
    EXPECT_TRUE(Marked(seat->playerInfoGo));
    EXPECT_EQ(seat->emotBtGo->gameObject()->activeSelf(), c.emotButton);
    Settle();
    EXPECT_EQ(http->requestsTo("/p/9.jpg").size(), pictures + 1);
  }
}

TEST_F(RoomEvents, AnArrivalWaitsWhileADepartingPlayersSeatIsBeingCleared) {
  SeatMeAt(0);
  // Held by hand to freeze the moment between a leaver's event and the end of its clearing. The
  // arrival must be kept and applied once the flag falls, not dropped.
  nm->isExitUser = true;  // a departure is being applied
  Event(1025, Arrival(3, 900));
  Settle(10);
  EXPECT_EQ(gm->Seat(3)->sessionId, 0);
  nm->isExitUser = false;
  EXPECT_TRUE(Pump([&] { return gm->Seat(3)->sessionId == 900; }));
}

TEST_F(RoomEvents, ALeaverAndANewcomerOnTheSameSeatAreAppliedInTurn) {
  SeatMeAt(0);
  Occupy(3, 555, 3);
  // Both events go out without a wait between them. If the arrival were applied first, clearing
  // the leaver's seat would wipe out the newcomer.
  Event(1026, {{"sessionId", 555}});
  Event(1025, Arrival(3, 900));
  ASSERT_TRUE(Pump([&] { return gm->Seat(3)->sessionId == 900; }));
  // A clearing that came late would empty the seat only now, so the seat is checked again after
  // settling.
  Settle();
  EXPECT_EQ(gm->Seat(3)->sessionId, 900);
  EXPECT_FALSE(nm->isExitUser);
}

TEST_F(RoomEvents, ALeftSeatShowsTheSitMarkToASpectatorAndTheInviteMarkToASeatedPlayer) {
  for (const bool seated : {true, false}) {
    SCOPED_TRACE(seated ? "seated" : "spectator");
    Fresh();
    if (seated) SeatMeAt(0);
    PlayerData* seat = Occupy(2, 555, 2);
    Event(1026, {{"sessionId", 555}});
    ASSERT_TRUE(Pump([&] { return seat->sessionId == 0; }));
    EXPECT_FALSE(seat->isUser);
    EXPECT_EQ(Marked(seat->inviteGo), seated);
    EXPECT_EQ(Marked(seat->sitGo), !seated);
  }
}

TEST_F(RoomEvents, TheDisconnectedMarkFollowsTheLostAndRestoredConnection) {
  SeatMeAt(0);
  PlayerData* seat = Occupy(1, 555, 1);
  Event(1029, {{"sessionId", 555}});
  ASSERT_TRUE(Pump([&] { return seat->isNOF; }));
  EXPECT_TRUE(Marked(seat->nofGo));
  // Sent between the loss and the return of 555; the loop at the end proves that this unknown id
  // marked no seat.
  Event(1029, {{"sessionId", 4242}});  // nobody at the table
  Event(1030, {{"sessionId", 555}});
  ASSERT_TRUE(Pump([&] { return !seat->isNOF; }));
  EXPECT_FALSE(Marked(seat->nofGo));
  for (int i = 0; i < gm->size; ++i) EXPECT_FALSE(gm->Seat(i)->isNOF) << i;
}

// Going from playing to waiting is refused during "FOR" and "STS" and applied in "NON" and "END".
// The other way round it is applied even in "THE", as a waiting player has no hand to finish.
TEST_F(RoomEvents, APlayersNewTypeWaitsForTheEndOfAHandHePlays) {
  struct Case {
    std::string stage, before, told, after;
  };
  for (const Case& c : {Case{"FOR", "PLY", "WAT", "PLY"}, Case{"STS", "PLY", "WAT", "PLY"},
                        Case{"NON", "PLY", "WAT", "WAT"}, Case{"END", "PLY", "WAT", "WAT"},
                        Case{"THE", "WAT", "PLY", "PLY"}}) {
    SCOPED_TRACE(c.stage + " " + c.before + " -> " + c.told);
    Fresh();
    gm->stage = c.stage;
    PlayerData* seat = Occupy(3, 555, 3, c.before);
    Event(1040, {{"sessionId", 555}, {"playerType", c.told}});
    Event(1044, {{"sessionId", 555}, {"cashAmt", 800.0}});  // a marker that both were applied
    ASSERT_TRUE(Pump([&] { return seat->autoBuyInCash == 800; }));
    EXPECT_EQ(seat->playerType, c.after);
  }
}

// Empty seats have session id 0. An event whose id is missing or 0 would match all of them if it
// were looked up like any other, and would mark them or give them the buy-in.
TEST_F(RoomEvents, AnEventWithoutAPlayerLeavesEveryEmptySeatAlone) {
  SeatMeAt(0);
  Event(1026, {{"other", 1}});
  Event(1029, {{"other", 1}});
  Event(1044, {{"sessionId", 0}, {"cashAmt", 800.0}});
  Settle(12);
  // Starts at 1 because seat 0 holds the local player, whose id is checked after the loop.
  for (int i = 1; i < gm->size; ++i) {
    EXPECT_FALSE(gm->Seat(i)->isNOF) << i;
    EXPECT_FALSE(Marked(gm->Seat(i)->inviteGo)) << i;
    EXPECT_EQ(gm->Seat(i)->autoBuyInCash, 0) << i;
  }
  EXPECT_EQ(gm->Seat(0)->sessionId, kMe);
}

TEST_F(RoomEvents, OnlyTheDeletionOfTheCurrentRoomRegistersTheExitAndLeaves) {
  http->Script("/game/roomExit", zbtest::Json(R"({"code":0})"));
  // Another room's deletion must leave everything running: no exit request, the connection check
  // still active and the table still loaded.
  Event(1027, {{"roomNo", "R-9"}});
  Settle(15);
  EXPECT_TRUE(http->requestsTo("/game/roomExit").empty());
  EXPECT_TRUE(nm->disconnectCheckCor.running());
  EXPECT_TRUE(nm->isInGameLoad);
  EXPECT_EQ(loading->curSceneName, "InGame");

  Event(1027, {{"roomNo", "R-1"}});
  EXPECT_TRUE(Pump([&] { return loading->curSceneName == "Lobby" && loading->isLoading; }));
  // The count covers the whole test, so it also shows that the event for "R-9" registered nothing
  // late.
  EXPECT_EQ(http->requestsTo("/game/roomExit").size(), 1u);
}

}  // namespace
