// The answers to the local player's own seat requests: standing up lays the table out by
// server seat, sitting down turns it round him, leaving goes back to the lobby, and his player
// type follows the server outside a running hand.
#include "entry_fixture.h"
#include "standin/game_standin.h"
#include "table/handlers/bet_bubble.h"

namespace {

using entrytest::EntryTest;
using entrytest::Player;

// The tests push the server's answers to own-seat requests (1002 stand up, 1003 sit down, 1007
// leave, 1008 player type) and check what the table then shows. While the local player sits, a
// display seat is (server seat - own seat + size) % size; once he stands, display seat and server
// seat are the same number.
class OwnSeat : public EntryTest {
 protected:
  // A 7-seat table with the local player at server seat 3, a raiser at server seat 4 and a
  // folded player at server seat 2, in `stage`.
  void EnterSeated(const std::string& stage, const std::string& roomNo = "R-1") {
    // Turned round seat 3 of 7, player 88 comes to display seat 1 (4 - 3), player 99 to 6 (2 - 3 +
    // 7) and player 66 to 3 (6 - 3). The raiser's last value is his chips: none left behind a bet
    // of 400.
    Enter(Room(roomNo, 7, 100, stage,
               {{3, kMe, "PLY", "CAL", 100},
                {4, 88, "PLY", "RAI", 400, 0},
                {2, 99, "PLY", "FOL"},
                {6, 66, "WAT"}}));
  }

  void StandUp(int64_t who) {
    gm->_isStoreMenuOpen = false;  // the reply's end opens it
    server.Push(0, standin::ServerFrame(1002, 0, {{"sessionId", who}}));
    // A failed assertion here leaves only this helper and the calling test runs on, so callers
    // must still check a seat before they use it.
    ASSERT_TRUE(Pump([&] { return gm->_isStoreMenuOpen && !gm->isMyStand; }));
    Settle();
  }

  void SitDown(int index, const std::string& type) {
    // Set by hand in place of a tap on a chair. Left false, the wait below could end before the
    // reply has come in. `index` is a server seat.
    gm->isMySitRequest = true;
    server.Push(0, standin::ServerFrame(1003, 0,
                                        {{"betPlayer", 88},
                                         {"betStartTime", 10},
                                         {"betCurTime", 20},
                                         {"playerIndex", index},
                                         {"playerType", type},
                                         {"cashAmt", 900},
                                         {"vipLevel", 3}}));
    ASSERT_TRUE(Pump([&] { return !gm->isMySitRequest && !gm->isMySit; }));
    Settle();
  }

  // A seat without a text object reads as "", the same as an empty bubble, so tests for a cleared
  // bubble can't tell the two apart.
  static std::string Bubble(const PlayerData& seat) {
    return seat.playerBetStatusTxt ? seat.playerBetStatusTxt->text : "";
  }
  static bool BubbleShown(const PlayerData& seat) { return seat.playerBetStatusGo->activeSelf(); }
  static eng::SpritePtr BubblePicture(const PlayerData& seat) {
    return seat.playerBetStatusImg ? seat.playerBetStatusImg->sprite : nullptr;
  }
};

TEST_F(OwnSeat, StandingUpLaysTheOthersOutAtTheirServerSeats) {
  EnterSeated("FOR");
  ASSERT_TRUE(SeatWith(1, 88));  // turned round the local player
  PlayerData* raiserBefore = SeatWith(1, 88);
  // Taken before the stand-up, because afterwards the raiser is read from another seat object: he
  // moves from display seat 1 to 4.
  const eng::SpritePtr picture = raiserBefore->userImg->sprite;
  StandUp(kMe);

  // The local player must vanish from every seat, also from server seat 3, which he held and which
  // now counts as empty.
  for (int i = 0; i < 7; ++i) EXPECT_NE(gm->Seat(i)->sessionId, kMe) << i;
  PlayerData* raiser = SeatWith(4, 88);
  ASSERT_TRUE(raiser);
  EXPECT_EQ(raiser->playerIndex, 4);
  EXPECT_EQ(raiser->userImg->sprite, picture);  // kept, not fetched again
  EXPECT_EQ(BacksShown(*raiser), 4);
  EXPECT_TRUE(BubbleShown(*raiser));
  EXPECT_EQ(Bubble(*raiser), "400");
  // No chips left: the raise shows as all-in.
  EXPECT_EQ(BubblePicture(*raiser), raiser->playerBetStatusSprite[betbubble::kAllIn]);
  PlayerData* folded = SeatWith(2, 99);
  ASSERT_TRUE(folded);
  EXPECT_EQ(Bubble(*folded), "Fold");
  EXPECT_EQ(folded->userImg->color, betbubble::kFoldGrey);
  EXPECT_TRUE(SeatWith(6, 66));
  EXPECT_EQ(BacksShown(*SeatWith(6, 66)), 0);  // waiting, no tiles

  // Empty seats can be sat on; the stand-up button is spent, the shop is offered.
  for (int i : {0, 1, 3, 5}) EXPECT_TRUE(gm->Seat(i)->sitGo->activeSelf()) << i;
  // Players remain on seats 2, 4 and 6, so the sit mark belongs on 0, 1, 3 and 5 and not on the
  // raiser's seat.
  EXPECT_FALSE(gm->Seat(4)->sitGo->activeSelf());
  EXPECT_FALSE(gm->standUpBt->interactable);
  EXPECT_TRUE(gm->exitBt->interactable);
  EXPECT_TRUE(gm->storeBt->gameObject()->activeSelf());
  // A departure flag left set would hold back later arrivals, which wait until it is false.
  EXPECT_FALSE(nm->isExitUser);
}

// The stand-up reply leaves `_isStoreMenuOpen` set before the button was ever tapped. The first
// tap must still show the menu, not be spent on resetting that flag.
TEST_F(OwnSeat, AfterStandingUpOneTapOnTheShopButtonOpensItsMenu) {
  EnterSeated("NON");
  StandUp(kMe);
  ASSERT_TRUE(h.tap("storeBt"));
  h.stepSeconds(0.3);
  EXPECT_TRUE(gm->storeMenuBar->activeSelf());
  for (const auto& b : gm->storeMenuButton) EXPECT_TRUE(b->interactable);
  EXPECT_TRUE(h.tap("storeMenuChipBox"));
}

TEST_F(OwnSeat, StandingUpAtTheHandsStartOrArrangementShowsNoBubbles) {
  for (const std::string stage : {"STS", "STE"}) {
    SCOPED_TRACE(stage);
    // The room number differs per stage ("R-STS", "R-STE"), so the second pass enters another
    // room, with the local player seated again.
    EnterSeated(stage, "R-" + stage);
    StandUp(kMe);
    PlayerData* raiser = SeatWith(4, 88);
    ASSERT_TRUE(raiser);
    EXPECT_FALSE(BubbleShown(*raiser));
    // The raise's text and picture are set all the same.
    EXPECT_EQ(Bubble(*raiser), "400");
    EXPECT_EQ(BubblePicture(*raiser), raiser->playerBetStatusSprite[betbubble::kAllIn]);
    EXPECT_FALSE(BubbleShown(*SeatWith(2, 99)));
  }
}

// The reply runs to its end for any session id, which is what StandUp waits for, but only the
// local player's own id may switch the table to server seats. Player 88 sits at this table and
// 4242 does not; in both cases the turned layout 0, 1, 6 has to stay.
TEST_F(OwnSeat, AStandUpOfAnotherPlayerOrOfNobodyMovesNoSeat) {
  EnterSeated("NON");
  for (int64_t who : {int64_t{88}, int64_t{4242}}) {
    SCOPED_TRACE(who);
    StandUp(who);
    EXPECT_TRUE(SeatWith(0, kMe));
    EXPECT_TRUE(SeatWith(1, 88));
    EXPECT_TRUE(SeatWith(6, 99));
    EXPECT_FALSE(gm->standUpBt->interactable);
    EXPECT_TRUE(gm->exitBt->interactable);
  }
}

TEST_F(OwnSeat, SittingDownTurnsTheTableRoundTheLocalPlayer) {
  Enter(Room("R-1", 7, 100, "THE",
             {{3, kMe, "PLY"}, {4, 88, "PLY", "CAL", 50}, {2, 99, "PLY", "CHE"}}));
  // Standing up first puts the others on their server seats 4 and 2, so the turn made by the
  // sit-down shows as a move to 1 and 6.
  StandUp(kMe);
  ASSERT_TRUE(SeatWith(4, 88));
  ASSERT_TRUE(SeatWith(2, 99));
  http->Script("/profile/7.jpg", entrytest::Picture());
  SitDown(3, "WAT");
  PlayerData* me = SeatWith(0, kMe);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->playerIndex, 3);
  // The sit-down reply carries neither a name nor a picture link, so both must come from what the
  // client already holds about the local player. The chips, 900, do come from the reply.
  EXPECT_EQ(me->userNic, "NICK");
  EXPECT_DOUBLE_EQ(me->cashAmt, 900);
  EXPECT_EQ(me->userImgLink, "/profile/7.jpg");
  EXPECT_TRUE(Pump([&] { return me->userImg->spriteName() == std::to_string(kMe); }));
  // Server seat 4 lies one after his own seat 3; server seat 2 lies one before it and wraps to 2 -
  // 3 + 7 = 6.
  PlayerData* right = SeatWith(1, 88);
  ASSERT_TRUE(right);
  EXPECT_TRUE(BubbleShown(*right));
  EXPECT_EQ(Bubble(*right), "50");
  EXPECT_EQ(BubblePicture(*right), right->playerBetStatusSprite[betbubble::kCall]);
  PlayerData* left = SeatWith(6, 99);
  ASSERT_TRUE(left);
  EXPECT_EQ(Bubble(*left), "Check");
  EXPECT_TRUE(left->CardBackGo->activeSelf());
  // The turn is taken from the sit-down reply: player 88, with 20 as the current time.
  EXPECT_EQ(gm->curBetPlayer, 88);
  EXPECT_EQ(gm->curBetCurTime, 20);

  // Empty seats invite instead of offering a seat; the waiting player gets his note.
  for (int i : {2, 3, 4, 5}) {
    EXPECT_TRUE(gm->Seat(i)->inviteGo->activeSelf()) << i;
    EXPECT_FALSE(gm->Seat(i)->sitGo->activeSelf()) << i;
  }
  // Three players are now at the table, enough for a hand, so he gets this note and not the one
  // that asks for more players.
  EXPECT_TRUE(gm->waitNotiTxt->activeSelf());
  EXPECT_FALSE(gm->isMySitRequest);
  EXPECT_TRUE(gm->exitBt->interactable);
}

// His own seat is 0, so turning the table moves nobody: player 88 is on display seat 1 before and
// after. What changes is the bubble, shown after the stand-up and cleared by the sit-down.
TEST_F(OwnSeat, SittingDownWhenTheHandHasEndedRestoresNoBubbles) {
  Enter(Room("R-1", 5, 100, "END", {{0, kMe, "PLY"}, {1, 88, "PLY", "CAL", 50}}));
  StandUp(kMe);
  ASSERT_TRUE(BubbleShown(*SeatWith(1, 88)));
  SitDown(0, "WAT");
  PlayerData* other = SeatWith(1, 88);
  ASSERT_TRUE(other);
  EXPECT_FALSE(BubbleShown(*other));
  EXPECT_EQ(Bubble(*other), "");
  // One other player: more are needed.
  EXPECT_TRUE(gm->waitNotiTxt4NonePlayer->activeSelf());
  EXPECT_FALSE(gm->waitNotiTxt->activeSelf());
}

// The expected outcome of a sit-down reply with a code other than 0.
struct SitRefusal {
  int code;
  // The table is being left, which ends the loop, so such a case must stand last in the list.
  bool toLobby;
  // Whether `isMySitRequest` falls back to false, which lets the player ask again.
  bool clearsRequest;
  bool toast;
};

TEST_F(OwnSeat, RefusedSitDownsFreeTheRequestOrLeaveTheTable) {
  const SitRefusal cases[] = {
      {-103, false, true, true}, {-5, false, true, false},   {-1, false, true, false},
      {-7, false, true, false},  {-405, true, false, false},
  };
  Enter(Room("R-1", 5, 100, "NON", {{1, 88, "PLY"}}));
  for (const SitRefusal& c : cases) {
    SCOPED_TRACE(c.code);
    // The toasts are counted per case; without this the one from -103 would still count in the
    // cases after it.
    shown.clear();
    gm->isMySitRequest = true;
    server.Push(0, standin::ServerFrame(1003, c.code, {{"x", 1}}));
    if (c.toLobby) {
      EXPECT_TRUE(Pump([&] { return loading->isLoading && loading->curSceneName == "Lobby"; }));
      break;
    }
    if (c.clearsRequest)
      EXPECT_TRUE(Pump(
          [&] { return !gm->isMySitRequest && Shown("toast").size() == (c.toast ? 1u : 0u); }));
    else
      Settle(20);
    EXPECT_EQ(gm->isMySitRequest, !c.clearsRequest);
    EXPECT_EQ(Shown("toast").size(), c.toast ? 1u : 0u);
  }
}

TEST_F(OwnSeat, ThePlayerCanAlwaysAskToSitAgain) {
  Enter(Room("R-1", 5, 100, "NON", {{1, 88, "PLY"}}));
  // Counts the sit requests sent since the entry, so the numbers below add up over the whole test.
  auto sitRequests = [&] { return FramesSince(entryFrames, 1003).size(); };
  auto tapEmptySeat = [&] {
    gm->Seat(2)->OnClickSitChair();
    Settle();
  };
  // An answer without a parameter.
  tapEmptySeat();
  ASSERT_EQ(sitRequests(), 1u);
  server.Push(0, standin::ServerFrameText(1003, 0, ""));
  ASSERT_TRUE(Pump([&] { return !gm->isMySitRequest; }));
  // A request that never got its answer, until the table's hand reset.
  tapEmptySeat();
  ASSERT_EQ(sitRequests(), 2u);
  tapEmptySeat();
  EXPECT_EQ(sitRequests(), 2u);  // one request at a time
  // The hand reset drops the pending request, so the next tap sends the third one.
  gm->ResetGame();
  tapEmptySeat();
  EXPECT_EQ(sitRequests(), 3u);
  // The third request has no answer either. Without this reset it would still be pending at the
  // last tap, and the final check would fail on the old request.
  gm->ResetGame();
  // A request that could not go out waits for no answer.
  nm->_isRoomExitProgress = true;  // the drop watch stays away
  server.Close(0, 1000);
  ASSERT_TRUE(Pump([&] { return !nm->ws; }));
  gm->Seat(2)->OnClickSitChair();
  EXPECT_FALSE(gm->isMySitRequest);
}

TEST_F(OwnSeat, LeavingRegistersTheExitAndReturnsToTheLobbyUnlessTheTableChanges) {
  Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}}));
  // During a change of table the exit is still registered with the server, but the scene must
  // stay. The settling below gives a wrong return to the lobby time to show.
  gm->isChangeRoom = true;
  server.Push(0, standin::ServerFrame(1007, 0, {{"ok", 1}}));
  ASSERT_TRUE(Pump([&] { return http->requestsTo("/game/roomExit").size() == 1; }));
  Settle(20);
  EXPECT_EQ(h.engine().scenes().activeName(), "InGame");

  gm->isChangeRoom = false;
  server.Push(0, standin::ServerFrame(1007, 0, {{"ok", 1}}));
  EXPECT_TRUE(Pump([&] { return loading->isLoading && loading->curSceneName == "Lobby"; }));
  EXPECT_EQ(http->requestsTo("/game/roomExit").size(), 2u);
}

TEST_F(OwnSeat, ARefusedLeaveReturnsToTheLobbyWithoutRegisteringIt) {
  Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}}));
  // A refusal goes to the lobby even with the change of table under way, where an accepted leave
  // would have stayed.
  gm->isChangeRoom = true;
  server.Push(0, standin::ServerFrame(1007, -1, {{"ok", 1}}));
  EXPECT_TRUE(Pump([&] { return loading->isLoading && loading->curSceneName == "Lobby"; }));
  EXPECT_TRUE(http->requestsTo("/game/roomExit").empty());
}

// Only the step from playing to waiting is held back, and only in a running hand ("THE", "STS",
// "STE"). A waiting player may become a playing one even during "THE".
TEST_F(OwnSeat, ThePlayerTypeChangesOutsideARunningHandOnly) {
  struct Case {
    std::string stage, before, reply, after;
  };
  const Case cases[] = {
      {"THE", "PLY", "WAT", "PLY"}, {"STS", "PLY", "WAT", "PLY"}, {"STE", "PLY", "WAT", "PLY"},
      {"END", "PLY", "WAT", "WAT"}, {"NON", "PLY", "WAT", "WAT"}, {"THE", "WAT", "PLY", "PLY"},
  };
  Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage + " " + c.before);
    gm->stage = c.stage;
    gm->Seat(0)->playerType = c.before;
    // A refused sit-down behind the reply tells when the reply has come in.
    gm->isMySitRequest = true;
    // In half the cases the type does not change, so there is nothing in it to wait for. The two
    // frames go out in this order, and the second one clears `isMySitRequest`.
    server.PushAll(0, {standin::ServerFrame(1008, 0, {{"playerType", c.reply}}),
                       standin::ServerFrame(1003, -1, {{"x", 1}})});
    ASSERT_TRUE(Pump([&] { return !gm->isMySitRequest; }));
    h.step(3);
    EXPECT_EQ(gm->Seat(0)->playerType, c.after);
  }
  // A refused type request is not just ignored: this code sends the player back to the lobby.
  server.Push(0, standin::ServerFrame(1008, -306, {{"x", 1}}));
  EXPECT_TRUE(Pump([&] { return loading->isLoading && loading->curSceneName == "Lobby"; }));
}

}  // namespace
