// The room-entry answers: the table loaded from the lobby, the seats turned round the local
// player, the room pot, the turn in progress, a change of table and the refusals.
#include "entry_fixture.h"
#include "standin/game_standin.h"
#include "table/handlers/bet_bubble.h"

namespace {

using entrytest::EntryTest;
using entrytest::Player;

TEST_F(EntryTest, TheLobbysEntryLoadsTheTableWithThePlayersTurnedRoundTheLocalPlayer) {
  http->Script("/profile/88.jpg", entrytest::Picture());
  Enter(
      Room("R-7", 7, 2000, "NON", {{5, kMe, "WAT"}, {6, 88, "PLY", "", 0, 4200}, {0, 99, "PLY"}}));
  EXPECT_EQ(h.engine().scenes().activeName(), "InGame");
  EXPECT_FALSE(nm->lobbyManager);
  EXPECT_EQ(gm->roomNo, "R-7");
  EXPECT_EQ(gm->secret, "S");
  EXPECT_EQ(gm->curStakeTxt->text, "Stake 2K");
  EXPECT_EQ(gm->gameRoomImage->sprite, gm->gameRoomSprite[1]);
  ASSERT_EQ(gm->chairPlayers.size(), 7u);

  // Own server seat 5 is display seat 0: server seat 6 follows him, server seat 0 after that.
  PlayerData* me = SeatWith(0, kMe);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->playerType, "WAT");
  PlayerData* next = SeatWith(1, 88);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->playerIndex, 6);
  EXPECT_EQ(next->userNic, "P88");
  EXPECT_EQ(next->userImgLink, "/profile/88.jpg");
  EXPECT_DOUBLE_EQ(next->cashAmt, 4200);
  EXPECT_TRUE(next->isUser);
  EXPECT_TRUE(SeatWith(2, 99));
  EXPECT_TRUE(Pump([&] { return next->userImg->spriteName() == "88"; }));

  // Empty seats invite, the waiting player is told the hand is under way.
  EXPECT_TRUE(gm->Seat(3)->inviteGo->activeSelf());
  EXPECT_FALSE(gm->Seat(1)->inviteGo->activeSelf());
  EXPECT_TRUE(gm->waitNotiTxt->activeSelf());
  EXPECT_FALSE(gm->waitNotiTxt4NonePlayer->activeSelf());

  // The table choice is kept for the lobby, the visit registered, the table open.
  EXPECT_EQ(nm->curRoomNo, "R-7");
  EXPECT_EQ(nm->curStake, 2000);
  EXPECT_EQ(nm->curSize, 7);
  EXPECT_EQ(h.engine().prefs().GetInt("STAKE_DATA"), 2000);
  EXPECT_EQ(h.engine().prefs().GetInt("PLAYERSIZE_DATA"), 7);
  ASSERT_TRUE(Pump([&] { return !http->requestsTo("/game/accessReg").empty(); }));
  EXPECT_EQ(http->requestsTo("/game/accessReg")[0].field("roomNo"), "R-7");
  EXPECT_TRUE(gm->exitBt->interactable);
  ASSERT_TRUE(Pump([&] { return !FramesSince(entryFrames, 1008).empty(); }));
  EXPECT_EQ(FramesSince(entryFrames, 1008)[0].parameterJson.value("playerType", ""), "WAT");
}

TEST_F(EntryTest, RepliesThatWaitForTheTableApplyOnlyOnceTheEntryHasOpenedIt) {
  // The type reply comes right behind the entry: it must find the local player seated.
  server.PushAll(0, {standin::ServerFrame(1006, 0, Room("R-1", 5, 100, "NON", {{0, kMe, "WAT"}})),
                     standin::ServerFrame(1008, 0, {{"playerType", "PLY"}})});
  ASSERT_TRUE(Pump([&] { return Table() != nullptr; }));
  EXPECT_FALSE(nm->isInGameLoad);
  EXPECT_TRUE(Table()->isStageChange);
  ASSERT_TRUE(Pump([&] { return nm->isInGameLoad; }));
  gm = Table();
  Settle();
  EXPECT_FALSE(gm->isStageChange);
  ASSERT_TRUE(SeatWith(0, kMe));
  EXPECT_EQ(gm->Seat(0)->playerType, "PLY");
}

struct DealCase {
  int command;
  std::string stage;
  int backs;       // on the other playing seat
  bool greyFolds;  // a folded seat's picture turns grey
};

TEST_F(EntryTest, TileBacksAndFoldsFollowTheStageAndTheKindOfEntry) {
  const DealCase cases[] = {
      {1006, "NON", 0, true},  {1006, "STS", 0, true},  {1006, "THE", 3, true},
      {1006, "FOR", 4, true},  {1006, "STE", 4, true},  {1006, "END", 3, true},
      {1004, "NON", 0, false}, {1004, "STS", 3, false}, {1004, "FOR", 4, false},
  };
  int n = 0;
  for (const DealCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " " + c.stage);
    const std::string roomNo = "R-" + std::to_string(++n);
    // Each case starts from seats whose pictures are not tinted.
    for (int i = 0; gm && i < gm->size; ++i) gm->Seat(i)->userImg->color = eng::Color{1, 1, 1, 1};
    ASSERT_TRUE(Answer(
        c.command, Room(roomNo, 5, 100, c.stage,
                        {{0, kMe, "WAT"}, {1, 88, "PLY"}, {2, 99, "PLY", "FOL"}, {3, 66, "WAT"}})));
    EXPECT_EQ(BacksShown(*SeatWith(1, 88)), c.backs);
    EXPECT_EQ(BacksShown(*SeatWith(3, 66)), 0);
    EXPECT_EQ(BacksShown(*SeatWith(0, kMe)), 0);
    PlayerData* folded = SeatWith(2, 99);
    EXPECT_EQ(folded->playerBetStatus, "FOL");
    EXPECT_EQ(folded->userImg->color == betbubble::kFoldGrey, c.greyFolds);
  }
}

TEST_F(EntryTest, AnInvitedEntryMarksEveryEmptySeatWhoeverSitsAtSeatZero) {
  // The local player is not in the list: no seat is filled, but the invitation's room still
  // invites on every empty seat; a plain entry does not.
  Enter(Room("R-1", 5, 100, "NON", {{0, 88, "PLY"}, {1, 99, "PLY"}}), 1004);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(gm->Seat(i)->sessionId, 0) << i;
    EXPECT_TRUE(gm->Seat(i)->inviteGo->activeSelf()) << i;
  }
  EXPECT_FALSE(gm->waitNotiTxt->activeSelf());
  EXPECT_FALSE(gm->waitNotiTxt4NonePlayer->activeSelf());

  ASSERT_TRUE(Answer(1006, Room("R-2", 5, 100, "NON", {{0, 88, "PLY"}, {1, 99, "PLY"}})));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(gm->Seat(i)->inviteGo->activeSelf()) << i;
}

TEST_F(EntryTest, TheWaitingNoteTellsAWaitingPlayerWhetherEnoughPlayersAreThere) {
  struct Case {
    std::vector<Player> players;
    bool underWay;  // 3 or more players: the hand is under way
    bool noNote;
  };
  const Case cases[] = {
      {{{0, kMe, "WAT"}, {1, 88, "PLY"}}, false, false},
      {{{0, kMe, "WAT"}, {1, 88, "PLY"}, {2, 99, "WAT"}}, true, false},
      {{{0, kMe, "PLY"}, {1, 88, "PLY"}}, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(Answer(1006, Room("R-" + std::to_string(++n), 5, 100, "NON", c.players)));
    EXPECT_EQ(gm->waitNotiTxt->activeSelf(), !c.noNote && c.underWay);
    EXPECT_EQ(gm->waitNotiTxt4NonePlayer->activeSelf(), !c.noNote && !c.underWay);
    if (c.noNote) continue;
    // The note says it.
    EXPECT_EQ(h.text(c.underWay ? "waitNotiTxt" : "waitNotiTxt4NonePlayer"),
              S03(c.underWay ? "11" : "10"));
  }
}

TEST_F(EntryTest, EmptySeatsInviteWhileSeatedAndOfferASeatOnlyToASpectator) {
  Enter(Room("R-1", 5, 100, "NON", {{2, kMe, "WAT"}, {4, 88, "PLY"}}));
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    PlayerData* seat = gm->Seat(i);
    const bool empty = seat->sessionId == 0;
    EXPECT_EQ(seat->inviteGo->activeSelf(), empty);
    EXPECT_FALSE(seat->sitGo->activeSelf());
  }
  // Stood up, he watches: the empty seats offer a seat and invite no more.
  server.Push(0, standin::ServerFrame(1020, 1042, {{"autoByIn", "N"}, {"sessionId", kMe}}));
  ASSERT_TRUE(Pump([&] { return SeatWith(4, 88) && !gm->isMyStand && !nm->isExitUser; }));
  Settle();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    PlayerData* seat = gm->Seat(i);
    EXPECT_EQ(seat->sitGo->activeSelf(), i != 4);
    EXPECT_FALSE(seat->inviteGo->activeSelf());
  }
}

TEST_F(EntryTest, ASitRequestNamesTheServerSeatOfTheTappedSeat) {
  struct Case {
    int size;
    int ownIndex;  // -1: a spectator, not in the room's list
    int display, server;
  };
  const Case cases[] = {
      {5, 2, 3, 0}, {5, 2, 1, 3}, {7, 5, 1, 6}, {7, 5, 2, 0}, {5, -1, 3, 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " seats, own " + std::to_string(c.ownIndex) +
                 ", display " + std::to_string(c.display));
    // Another player sits just before him round the table, away from the tapped seats.
    std::vector<Player> players = {
        {c.ownIndex >= 0 ? (c.ownIndex + c.size - 1) % c.size : 1, 88, "PLY"}};
    if (c.ownIndex >= 0) players.push_back({c.ownIndex, kMe, "WAT"});
    ASSERT_TRUE(Answer(1006, Room("R-" + std::to_string(++n), c.size, 100, "NON", players)));
    Settle();
    const size_t before = FramesSince(entryFrames, 1003).size();
    gm->Seat(c.display)->OnClickSitChair();
    Settle();
    const auto sits = FramesSince(entryFrames, 1003);
    ASSERT_EQ(sits.size(), before + 1);
    EXPECT_EQ(sits.back().parameterJson.value("playerIndex", -1), c.server);
    // Refused, so that the next case may ask again.
    server.Push(0, standin::ServerFrame(1003, -1, nlohmann::ordered_json::object()));
    ASSERT_TRUE(Pump([&] { return !gm->isMySitRequest; }));
  }
}

nlohmann::ordered_json Game(double start, double total, bool mission, int64_t betPlayer = 88) {
  nlohmann::ordered_json g = {{"gameNo", "G-9"},          {"roomPotGame", "Y"},
                              {"startRoomPotAmt", start}, {"roomPotTotalAmt", total},
                              {"totalBetAmt", 300},       {"betPlayer", betPlayer},
                              {"betStartTime", 1000},     {"betCurTime", 4000}};
  if (mission) g["mission"] = {{"type", "R"}, {"gubun", "DOS"}, {"value", 1}};
  return g;
}

TEST_F(EntryTest, TheRoomPotShowsItsGaugeUntilFullAndItsMissionWhenThereIsOne) {
  const std::vector<Player> players = {{0, kMe, "PLY"}, {1, 88, "PLY"}};
  Enter(Room("R-1", 5, 100, "NON", players, Game(1000, 250, true)));
  EXPECT_EQ(gm->gameNo, "G-9");
  EXPECT_TRUE(gm->curRoomPotImg->gameObject()->parent()->activeSelf());
  EXPECT_FLOAT_EQ(gm->curRoomPotImg->fillAmount(), 0.25f);
  EXPECT_FALSE(gm->curRoomPotAmtTxt->gameObject()->parent()->activeSelf());
  EXPECT_TRUE(gm->rpMissionGo->activeSelf());
  EXPECT_EQ(gm->rpm_gubun, "DOS");
  EXPECT_EQ(gm->rpm_value, 1);
  // Stage "NON" leaves the turn alone.
  EXPECT_EQ(gm->curBetPlayer, 0);
  EXPECT_DOUBLE_EQ(gm->totalBetAmt, 0);

  // A pot at its start amount shows the amount; no mission hides the mission panel.
  ASSERT_TRUE(Answer(1006, Room("R-2", 5, 100, "NON", players, Game(1000, 1000, false))));
  EXPECT_FALSE(gm->curRoomPotImg->gameObject()->parent()->activeSelf());
  EXPECT_TRUE(gm->curRoomPotAmtTxt->gameObject()->parent()->activeSelf());
  EXPECT_EQ(gm->curRoomPotAmtTxt->text, "1K");
  EXPECT_FALSE(gm->rpMissionGo->activeSelf());

  // A pot without a start amount reads as full instead of dividing by zero.
  ASSERT_TRUE(Answer(1006, Room("R-3", 5, 100, "NON", players, Game(0, 500, false))));
  EXPECT_TRUE(gm->curRoomPotAmtTxt->gameObject()->parent()->activeSelf());
  EXPECT_FALSE(gm->curRoomPotImg->gameObject()->parent()->activeSelf());

  // An empty game object leaves the hand and the pot as the change of table left them.
  ASSERT_TRUE(Answer(1006, Room("R-4", 5, 100, "NON", players)));
  EXPECT_EQ(gm->gameNo, "");
  EXPECT_EQ(gm->roomPotGame, "");
}

TEST_F(EntryTest, EnteringARunningHandTakesOverItsTurn) {
  Enter(Room("R-1", 5, 100, "THE", {{0, kMe, "PLY"}, {1, 88, "PLY"}, {2, 99, "PLY"}},
             Game(1000, 250, true, kMe)));
  EXPECT_EQ(gm->curBetPlayer, kMe);
  EXPECT_EQ(gm->curBetStartTime, 1000);
  EXPECT_EQ(gm->curBetCurTime, 4000);
  EXPECT_DOUBLE_EQ(gm->totalBetAmt, 300);
  // The turn is handed to whoever holds it: here the local player.
  EXPECT_TRUE(Pump([&] { return gm->isMyTurn; }));
}

TEST_F(EntryTest, AChangeOfTableReusesTheScreenAndItsSeats) {
  Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}, {1, 88, "PLY"}, {4, 99, "PLY"}}));
  eng::Ref<GameManager> before = gm;
  gm->isChangeRoom = true;
  gm->isRoomChanging = true;
  ASSERT_TRUE(Answer(1006, Room("R-2", 5, 500, "NON", {{2, kMe, "WAT"}, {3, 55, "PLY"}})));
  EXPECT_EQ(gm.get(), before.get());
  EXPECT_FALSE(gm->isChangeRoom);
  EXPECT_FALSE(gm->isRoomChanging);
  EXPECT_EQ(gm->stake, 500);
  EXPECT_TRUE(SeatWith(0, kMe));
  EXPECT_TRUE(SeatWith(1, 55));
  for (int i : {2, 3, 4}) {
    EXPECT_EQ(gm->Seat(i)->sessionId, 0) << i;
    EXPECT_TRUE(gm->Seat(i)->inviteGo->activeSelf()) << i;
  }
}

TEST_F(EntryTest, AnEmptyAnswerChangesNothing) {
  server.Push(0, standin::ServerFrameText(1006, 0, ""));
  Settle(20);
  EXPECT_EQ(h.engine().scenes().activeName(), "Lobby");
  EXPECT_FALSE(nm->gameManager);
}

struct Refusal {
  int command;
  int code;
  bool closes;
  std::string toast;  // "" none
  bool rejectsInvite;
};

class EntryRefusal : public EntryTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EntryRefusal, ClosesTheConnectionAndTellsThePlayerAsTheCodeSays) {
  const Refusal& c = GetParam();
  lobby->isInvite = true;
  server.Push(0, standin::ServerFrame(c.command, c.code, {{"x", 1}}));
  auto toastShown = [&] { return c.toast.empty() || !Shown("toast").empty(); };
  if (c.closes)
    EXPECT_TRUE(Pump([&] { return server.hasEnded(0) && toastShown(); }));
  else if (!c.toast.empty())
    EXPECT_TRUE(Pump(toastShown));
  else
    Settle(30);
  EXPECT_EQ(server.hasEnded(0), c.closes);
  EXPECT_EQ(h.engine().scenes().activeName(), "Lobby");
  EXPECT_EQ(Shown("toast"),
            c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{S02(c.toast)});
  EXPECT_EQ(!lobby->isInvite, c.rejectsInvite);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EntryRefusal,
    ::testing::Values(Refusal{1006, -1, true, "", false}, Refusal{1006, -405, true, "", false},
                      Refusal{1006, -9999, true, "", false},
                      Refusal{1006, -103, false, "40", false}, Refusal{1006, -7, false, "", false},
                      Refusal{1004, -2, true, "", false}, Refusal{1004, -4, true, "73", true},
                      Refusal{1004, -405, true, "73", true}, Refusal{1004, -103, true, "40", true},
                      Refusal{1004, -7, false, "", false}));

TEST_F(EntryTest, ARefusalAtTheTableReturnsToTheLobby) {
  Enter(Room("R-1", 5, 100, "NON", {{0, kMe, "PLY"}}));
  server.Push(0, standin::ServerFrame(1006, -103, {{"x", 1}}));
  ASSERT_TRUE(Pump([&] { return loading->isLoading && loading->curSceneName == "Lobby"; }));
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("40")});
}

TEST_F(EntryTest, ADuplicateLogInOpensItsDialog) {
  server.Push(0, standin::ServerFrame(1006, 9999, {{"x", 1}}));
  EXPECT_TRUE(Pump([&] { return user->isDuplicate; }));
}

}  // namespace
