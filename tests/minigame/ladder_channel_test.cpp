// Opening the ladder game, joining and leaving its channel, and the channel's refusals, with
// the stand-in ladder server on loopback.
#include <chrono>
#include "engine/audio.h"
#include "ladder_fixture.h"
#include "testsupport/widget_reads.h"

namespace {

using laddertest::JoinParameter;
using laddertest::LadderTest;

// Takes the ladder game's channel through its life: the chip threshold, the join, refusals, the
// leave and a lost connection. Open taps the lobby's button and waits for the join request,
// command 1001; Join also answers it with round 501. Server frames arrive over a real socket, so
// expected effects are awaited with pump, while checks that nothing happens step a fixed number of
// frames. The mode, nm->isMGStart, and the connection, nm->ws, can end separately, so tests look
// at both.
TEST_F(LadderTest, OnlyMoreThanAThousandChipsOpenTheGame) {
  struct Case {
    double cash;
    bool connects;
  };
  // The limit is exclusive: exactly 1000 chips are refused with a toast, and one hundredth more
  // connects.
  for (const Case c : {Case{1000, false}, Case{1000.01, true}}) {
    SCOPED_TRACE(c.cash);
    // A press while the mode is on would only leave it, so it is switched off before the tap.
    nm->isMGStart = false;
    user->cashAmt = c.cash;
    shown.clear();
    const int before = server.connectionCount();
    ASSERT_TRUE(h.tap("miniGameBt"));
    EXPECT_EQ(nm->isMGStart, c.connects);
    if (!c.connects) {
      h.step(5);
      EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("43")});
      EXPECT_EQ(server.connectionCount(), before);
    } else {
      ASSERT_TRUE(pump([&] { return !FramesOf(1001).empty(); }));
    }
  }
}

TEST_F(LadderTest, TheJoinGoesOutAfterTheRankingWithTheSessionsFields) {
  user->userNic = "NICK";
  ASSERT_TRUE(Open());
  // The lobby's button also switches the music to the mini-game's.
  EXPECT_EQ(eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/MiniGame/bg_mini").size(), 1u);
  EXPECT_EQ(game->rankingTitle->text, S02("02"));
  EXPECT_EQ(game->historyTitle->text, S02("05"));
  const auto ranking = http->requestsTo("/miniGame/ladderRankList");
  ASSERT_EQ(ranking.size(), 1u);
  EXPECT_GE(ranking[0].finishedFrame, 0);  // answered before the join was sent
  // The lists are compared in order, so moving a field fails the test as much as dropping one.
  EXPECT_EQ(ranking[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_EQ(ranking[0].field("gameCode"), "MA1");
  EXPECT_EQ(ranking[0].field("sessionId"), "77");

  const standin::RecordedFrame join = FramesOf(1001).at(0);
  EXPECT_EQ(join.parameterKeys,
            (std::vector<std::string>{"sessionId", "userNic", "cashAmt", "pltCode", "version",
                                      "gameCode", "authCode"}));
  const auto& p = join.parameterJson;
  // The session id is a number in the join frame, while the ranking request carries it as the text
  // "77".
  EXPECT_EQ(p["sessionId"], 77);
  EXPECT_EQ(p["userNic"], "NICK");
  EXPECT_EQ(p["cashAmt"], 250000.0);
  EXPECT_EQ(p["version"], "1.0.12");
  EXPECT_EQ(p["gameCode"], "C03");
  EXPECT_EQ(p["authCode"], "auth-1");
  // The ladder server is never taken for the table choice.
  EXPECT_NE(nm->curGsPort, server.port());
}

TEST_F(LadderTest, ASecondPressWhileOpenOnlyLeavesTheModeAndTheNextConnects) {
  ASSERT_TRUE(Open());
  const int sockets = server.connectionCount();
  ASSERT_TRUE(h.tap("miniGameBt"));
  EXPECT_FALSE(nm->isMGStart);
  h.step(5);
  EXPECT_EQ(server.connectionCount(), sockets);
  // Leaving the mode this way does not close the socket, unlike an accepted leave.
  EXPECT_NE(nm->ws, nullptr);  // nothing else happened
}

TEST_F(LadderTest, AJoinShowsThePanelTheRoundAndTheRecentResults) {
  ASSERT_TRUE(Join());
  EXPECT_EQ(game->mgCurGameNo, 501);
  EXPECT_EQ(game->mgGameStatus, "PLY");
  EXPECT_EQ(game->mgEndGt, 1060000);
  EXPECT_EQ(game->mgRBetAmt, 250000);
  EXPECT_EQ(game->mgGameNo, (std::vector<int64_t>{500, 499, 498}));
  EXPECT_EQ(game->mgWinGroup, (std::vector<std::string>{"L", "R", "L"}));
  EXPECT_EQ(h.text("currentCountTxt"), "501");
  // This is the player's own cash from the fixture. The same "250K" in allBetCash_R below comes
  // from the join reply's rightBetAmt.
  EXPECT_EQ(h.text("myCashCountTxt"), "250K");
  EXPECT_EQ(game->historyRect->totalCount, 3);
  h.step(2);
  // The reply leaves 1060000 - 1010000 = 50000 ms. One 33 ms frame makes that 49967, and whole
  // seconds are cut, not rounded, to 49.
  EXPECT_EQ(h.text("countText"), "49");  // 50 s left
  EXPECT_EQ(h.text("allBetCash_R"), "250K");
  EXPECT_TRUE(game->_isBettingTimes);

  // The ranking loaded before the join and again after it holds its rows once.
  ASSERT_TRUE(pump([&] { return http->requestsTo("/miniGame/ladderRankList").size() == 2; }));
  h.step(3);
  // Two loads of three rows each must give three entries, not six, so a load replaces the lists.
  EXPECT_EQ(game->mgRanking, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(game->rankingRect->totalCount, 3);
}

TEST_F(LadderTest, RefusedJoinsAndBets) {
  struct Case {
    int64_t command;
    int64_t code;
    // With both flags false the refusal is expected to pass without a toast or a closed
    // connection, as for code -5.
    bool toastAndLeave, duplicate;
  };
  for (const Case c : {Case{1001, -103, true, false}, Case{1001, -202, false, true},
                       Case{1001, -5, false, false}, Case{1002, -103, true, false}}) {
    SCOPED_TRACE(std::to_string(c.command) + " " + std::to_string(c.code));
    nm->isMGStart = false;
    lobby->duplicateGo->SetActive(false);
    lobby->inviteGo->SetActive(false);
    shown.clear();
    if (c.command == 1001) {
      // A join refusal answers a request that is still open, while a bet refusal needs a round
      // already joined, hence Open for one and Join for the other.
      ASSERT_TRUE(Open());
    } else {
      ASSERT_TRUE(Join());
    }
    const bool panelBefore = game->mgMainGo->activeSelf();
    // The refusal carries a complete round, yet the panel must not open from it: the code decides,
    // not the content.
    Push(c.command, c.code, JoinParameter());
    if (c.toastAndLeave) {
      ASSERT_TRUE(pump([&] { return nm->ws == nullptr; }));
      EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("40")});
    } else if (c.duplicate) {
      ASSERT_TRUE(pump([&] { return lobby->duplicateGo->activeSelf(); }));
      EXPECT_EQ(h.text("duplicateTitle"), S02("64"));
    } else {
      h.step(10);
      EXPECT_NE(nm->ws, nullptr);
      EXPECT_TRUE(Shown("toast").empty());
    }
    // A successful join puts the veil at -15. The bet case is the one that joins, so it stands
    // last and the join refusals before it still find 0.
    EXPECT_EQ(game->ladderHidePanel->rect().localPosition.y, c.command == 1001 ? 0.f : -15.f);
    // A refusal that closes the connection leaves the game: its panel goes, and the lobby
    // takes table invitations again.
    EXPECT_EQ(nm->isMGStart, !c.toastAndLeave);
    EXPECT_EQ(game->mgMainGo->activeSelf(), panelBefore && !c.toastAndLeave);
    TableInvitation invitation;
    invitation.gameCode = user->gameCode;
    invitation.address = "ws://gs-B2";
    invitation.port = 9005;
    invitation.userNic = "ALICE";
    lobby->SetInvitation(invitation);
    lobby->InviteMessage(invitation.gameCode);
    // The invitation is for the player's own game code, so what decides here is whether the ladder
    // mode is still on.
    EXPECT_EQ(lobby->inviteGo->activeSelf(), c.toastAndLeave);
    // Cases without a toast leave the connection open; it is closed here so that the next case
    // starts with none.
    nm->CloseSocket();
    ASSERT_TRUE(pump([&] { return nm->ws == nullptr; }));
    user->isDuplicate = false;
    h.stepSeconds(4);  // the toast has gone
  }
  // Left, the next press connects again.
  nm->isMGStart = false;
  lobby->inviteGo->SetActive(false);
  ASSERT_TRUE(Join());
  Push(1001, -103, JoinParameter());
  ASSERT_TRUE(pump([&] { return nm->ws == nullptr; }));
  EXPECT_FALSE(nm->isMGStart);
  const int sockets = server.connectionCount();
  ASSERT_TRUE(Open());
  EXPECT_EQ(server.connectionCount(), sockets + 1);
  EXPECT_TRUE(nm->isMGStart);
}

TEST_F(LadderTest, LeavingSendsTheLeaveAndOnlyItsAcceptanceClosesThePanel) {
  ASSERT_TRUE(Join());
  user->musicYN = "Y";
  ASSERT_TRUE(h.tap("closeBt"));
  ASSERT_TRUE(pump([&] { return !FramesOf(1003).empty(); }));
  EXPECT_EQ(FramesOf(1003)[0].parameterKeys, std::vector<std::string>{"sessionId"});
  EXPECT_FALSE(eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/bg_Lobby").empty());

  // A refusal or an empty answer leaves everything as it is.
  server.Push(conn(), standin::ServerFrameText(1003, -1, R"({"x":1})"));
  server.Push(conn(), standin::ServerFrameText(1003, 0, ""));
  // Neither frame has an effect to wait for, so ten frames give both time to arrive and be
  // handled.
  h.step(10);
  EXPECT_TRUE(game->mgMainGo->activeSelf());
  EXPECT_TRUE(nm->isMGStart);

  ASSERT_TRUE(PushAndWait(1003, 0, {{"sessionId", 77}}, [&] { return !nm->isMGStart; }));
  EXPECT_FALSE(game->mgMainGo->activeSelf());
  EXPECT_TRUE(game->mgGameNo.empty());
  EXPECT_TRUE(game->mgRanking.empty());
  EXPECT_EQ(game->mgCurGameNo, 0);
  EXPECT_EQ(game->mgGameStatus, "");
  ASSERT_TRUE(pump([&] { return nm->ws == nullptr; }));
  // The stand-in records the close once its own side of it has run.
  ASSERT_TRUE(server.WaitForEnded(conn(), std::chrono::seconds(5)));
  // A close with no recorded code counts as 0 and fails the comparison. In the WebSocket standard
  // 1000 is a normal closure.
  EXPECT_EQ(server.clientCloseCode(conn()).value_or(0), 1000);
}

TEST_F(LadderTest, WithTheConnectionGoneTheCloseButtonLeavesAtOnce) {
  ASSERT_TRUE(Join());
  // Here 1001 is the WebSocket close code for an endpoint going away, not the join command.
  server.Close(conn(), 1001);
  ASSERT_TRUE(pump([&] { return nm->ws == nullptr; }));
  EXPECT_TRUE(game->mgMainGo->activeSelf());  // the panel stays open
  ASSERT_TRUE(h.tap("closeBt"));
  // Checked right after the tap: with no connection there is no answer to the leave to wait for.
  EXPECT_FALSE(nm->isMGStart);
  EXPECT_FALSE(game->mgMainGo->activeSelf());
  EXPECT_TRUE(game->mgGameNo.empty());
}

TEST_F(LadderTest, LeavingBetweenRoundsAndJoiningAgainLeavesOneClock) {
  ASSERT_TRUE(Join());
  // The round runs out with no result: the clock waits for the next round.
  game->mgGameStatus = "END";
  // Ten frames of about 33 ms pass the 100 ms that are left, so the round is over while the clock
  // task still runs.
  game->mgEndGt = game->ClockTime() + 100;
  h.step(10);
  // A copy of the handle, because the next join stores a new task in mgTimeChkCor and the old one
  // must still be observable.
  eng::TaskHandle first = game->mgTimeChkCor;
  ASSERT_TRUE(first.running());
  ASSERT_TRUE(h.tap("closeBt"));
  ASSERT_TRUE(PushAndWait(1003, 0, {{"sessionId", 77}}, [&] { return !nm->isMGStart; }));
  // The clock notices the end of the mode on its next step, so one more frame is needed.
  h.step();
  EXPECT_FALSE(first.running());

  ASSERT_TRUE(pump([&] { return nm->ws == nullptr; }));
  ASSERT_TRUE(Join());
  EXPECT_TRUE(game->mgTimeChkCor.running());
  EXPECT_FALSE(first.running());
  // A second join reply on the same connection replaces the clock and the recent results.
  eng::TaskHandle second = game->mgTimeChkCor;
  ASSERT_TRUE(PushAndWait(1001, 0, JoinParameter(), [&] { return !second.running(); }));
  EXPECT_TRUE(game->mgTimeChkCor.running());
  EXPECT_EQ(game->mgGameNo.size(), 3u);
}

}  // namespace
