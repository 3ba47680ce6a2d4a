// The table rebuilt from the rejoin answer (1011) and the local player's bet restored (1015).
#include <string>
#include <vector>

#include "app/panel_parts.h"
#include "standin/game_standin.h"
#include "table/card_data.h"
#include "table/player_data.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// Feeds rejoin answers (1011) and bet answers (1015) to a table and checks the seats, bubbles,
// tiles and submissions that result. A test first sets what the table knew before the drop, then
// sends an answer and pumps until the client's next request or a visible change. A rebuild ends by
// asking for the local bet with 1015, so that request serves as the sign that it got through. The
// rejoins into the last stage also set the device clock against this fixed start time, since the
// client's clock and the server's may disagree.
constexpr int64_t kStageStart = 1'700'000'000'000;

class TableRebuild : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // Empties every seat, so that whoever sits there later was put there by the test or by the
    // answer.
    for (int i = 0; i < gm->size; ++i) gm->Seat(i)->ResetPlayerData();
  }

  static nlohmann::ordered_json Player(int64_t sessionId, int playerIndex, std::string type,
                                       std::string betStatus, double stageBet = 0,
                                       double cash = 1000) {
    nlohmann::ordered_json p = {{"playerType", type}};
    // Without a bet status the bet object is left out altogether, as for the waiting players in
    // these tests, so the rebuild must cope with a player who has none.
    if (!betStatus.empty())
      p["bet"] = {{"betStatus", betStatus}, {"stageBetAmt", stageBet}, {"totalBetAmt", stageBet}};
    p["sessionId"] = sessionId;
    p["betStatus"] = betStatus;
    p["playerIndex"] = playerIndex;
    p["userNic"] = "P" + std::to_string(sessionId);
    p["userImg"] = "/p/" + std::to_string(sessionId) + ".jpg";
    p["vipLevel"] = 1;
    p["cashAmt"] = cash;
    return p;
  }
  // A rejoin answer for a 5-seat room in `stage` of hand `gameNo`.
  static nlohmann::ordered_json Answer(std::string stage, std::string gameNo,
                                       nlohmann::ordered_json players) {
    // The tiles add up to 1+1+0+2 = 4 for the left pair and 3+3+1+2 = 9 for the right. Both stage
    // times are equal, which means no time has passed on the server's clock unless a test
    // overwrites them.
    return {{"player", std::move(players)},
            {"roomNo", "R-1"},
            {"size", 5},
            {"stake", 1000},
            {"secret", "N"},
            {"pwd", ""},
            {"roomPot", "N"},
            {"stage", stage},
            {"game",
             {{"gameNo", gameNo},
              {"roomPotGame", "N"},
              {"startRoomPotAmt", 100.0},
              {"roomPotTotalAmt", 50.0},
              {"totalBetAmt", 400.0},
              {"betPlayer", 0},
              {"betStartTime", 0},
              {"betCurTime", 0}}},
            {"card",
             {{{"top", 1}, {"bottom", 1}},
              {{"top", 0}, {"bottom", 2}},
              {{"top", 3}, {"bottom", 3}},
              {{"top", 1}, {"bottom", 2}}}},
            {"rank", "HIC"},
            {"stageEndTime", kStageStart},
            {"stageEndCurTime", kStageStart}};
  }
  void Rejoin(const nlohmann::ordered_json& answer, int code = 0) {
    server.Push(0, standin::ServerFrame(1011, code, answer));
  }
  // Counts over the whole first connection, including the frames of room entry, so tests that loop
  // compare with a count taken before their own answer.
  size_t Count(int64_t command) const {
    size_t n = 0;
    for (const auto& f : server.frames(0)) n += f.command == command;
    return n;
  }
  std::optional<standin::RecordedFrame> Sent(int64_t command) const {
    // Starts behind the frames sent while entering the room, so a request from then is not
    // mistaken for one made by the rebuild.
    for (size_t i = entryFrames; i < server.frames(0).size(); ++i)
      if (server.frames(0)[i].command == command) return server.frames(0)[i];
    return std::nullopt;
  }
  // A missing object counts as hidden, which makes a false result weaker than a true one: it does
  // not prove that the object exists.
  static bool On(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
  // Pips of the local seat's tiles in their arrangement.
  std::vector<std::pair<int, int>> MyTiles() {
    std::vector<std::pair<int, int>> out;
    for (const auto& t : gm->Seat(0)->cardData) out.emplace_back(t->topValue, t->bottomValue);
    return out;
  }
};

TEST_F(TableRebuild, AnAnswerDuringTheResultChangesNothingAndAsksForNoBet) {
  // The result stage is what blocks the rebuild here; the answer itself is complete and names
  // another stage and player.
  gm->stage = "END";
  Rejoin(Answer("THE", "G2", {Player(kMe, 0, "PLY", "CAL"), Player(555, 1, "PLY", "CAL")}));
  Settle(15);
  EXPECT_EQ(gm->Seat(1)->sessionId, 0);
  EXPECT_EQ(gm->stage, "END");
  // The ignored answer must still leave table messages flowing.
  EXPECT_TRUE(nm->isInGameLoad);
  EXPECT_FALSE(Sent(1015).has_value());
}

TEST_F(TableRebuild, SeatsAreLaidOutRoundTheLocalPlayerAndAPlayerWhoLeftKeepsHisSeat) {
  PlayerData* me = SeatMe("PLY", "CAL");
  me->playerIndex = 3;
  // An older hand than the answer's G2, which is what makes the rebuild take the local tiles from
  // the answer.
  gm->cardRecieveGameNo = "G1";
  gm->Seat(4)->sessionId = 555;  // a live player, drawn elsewhere before the drop
  gm->Seat(2)->sessionId = 999;  // left while the connection was down
  gm->Seat(2)->isUser = true;
  // With the local player on server seat 3 of 5, server seat 4 is drawn at 4 - 3 = 1 and server
  // seat 1 at (1 - 3 + 5) % 5 = 3. Display seat 2 is claimed by nobody in the answer.
  Rejoin(Answer("THE", "G2",
                {Player(kMe, 3, "PLY", "CAL", 100), Player(555, 4, "PLY", "RAI", 300),
                 Player(666, 1, "WAT", "")}));
  // The rebuild lets go of its handle one frame after asking for the bet.
  ASSERT_TRUE(Pump([&] { return Sent(1015).has_value() && !nm->reconnectRoomCor.running(); }));
  EXPECT_EQ(Sent(1015)->parameterJson.value("roomNo", ""), "R-1");
  EXPECT_TRUE(nm->isInGameLoad);

  EXPECT_EQ(gm->Seat(0)->sessionId, kMe);
  PlayerData* raiser = gm->Seat(1);  // server seat 4
  EXPECT_EQ(raiser->sessionId, 555);
  // The raiser moved from here to seat 1; left in both places, he would be found twice by his
  // session id.
  EXPECT_EQ(gm->Seat(4)->sessionId, 0);
  EXPECT_EQ(gm->Seat(3)->sessionId, 666);  // server seat 1
  EXPECT_EQ(gm->Seat(2)->sessionId, 999);
  EXPECT_TRUE(On(raiser->playerBetStatusGo));
  // A raise shows the amount bet in this stage, not a word as a fold or a check does.
  EXPECT_EQ(raiser->playerBetStatusTxt->text, "300");
  EXPECT_EQ(raiser->playerBetStatusImg->sprite, raiser->playerBetStatusSprite[2]);
  EXPECT_TRUE(On(raiser->CardBackGo));
  EXPECT_TRUE(On(gm->Seat(4)->inviteGo));
  EXPECT_EQ(gm->curStakeTxt->text, "Stake 1K");

  // A new hand began during the drop: the local player's first three tiles come from the answer.
  EXPECT_EQ(gm->cardRecieveGameNo, "G2");
  for (int j = 0; j < 3; ++j) EXPECT_TRUE(gm->Seat(0)->CardShown(j)) << j;
  EXPECT_FALSE(gm->Seat(0)->CardShown(3));
  EXPECT_EQ(MyTiles()[2], std::make_pair(3, 3));
  // The first two tiles, 1|1 and 0|2, make the left pair: 1+1+0+2 = 4.
  EXPECT_EQ(gm->Seat(0)->leftSum, 4);
}

TEST_F(TableRebuild, TheBetBubbleIsSetInEveryStageButShownOutsideTheDealAndTheArrangement) {
  struct Case {
    std::string stage, status;
    bool shown;
    std::string text;
    int picture;
  };
  // Fold and check carry a word, all-in and raise the stage bet of 250. The STS case still expects
  // text and picture under the hidden bubble; with NON there is no text, and -1 skips the picture
  // check.
  for (const Case& c : {Case{"THE", "FOL", true, "Fold", 0}, Case{"FOR", "CHE", true, "Check", 4},
                        Case{"FOR", "ALL", true, "250", 3}, Case{"STS", "RAI", false, "250", 2},
                        Case{"FOR", "NON", false, "", -1}}) {
    SCOPED_TRACE(c.stage + " " + c.status);
    // Text and pictures of the previous case would otherwise still be on the seat and could
    // satisfy this one.
    for (int i = 0; i < gm->size; ++i) gm->Seat(i)->ResetPlayerData();
    SeatMe("WAT")->playerIndex = 0;
    const size_t asked = Count(1015);
    Rejoin(
        Answer(c.stage, "G1", {Player(kMe, 0, "WAT", ""), Player(555, 2, "PLY", c.status, 250)}));
    // Compares counts because each earlier case has already sent a 1015 of its own.
    ASSERT_TRUE(Pump([&] { return Count(1015) > asked; }));
    PlayerData* seat = gm->Seat(2);
    EXPECT_EQ(On(seat->playerBetStatusGo), c.shown);
    EXPECT_EQ(seat->playerBetStatusTxt->text, c.text);
    if (c.picture >= 0) {
      EXPECT_EQ(seat->playerBetStatusImg->sprite, seat->playerBetStatusSprite[c.picture]);
    }
  }
}

// The last stage rejoined: `elapsed` ms after it began by the device clock, `serverElapsed` by
// the server's.
class RejoinInArrangement : public TableRebuild {
 protected:
  void SetUp() override {
    TableRebuild::SetUp();
    // The countdown panel's title and number, where the table screen does not lay them out.
    if (!gm->fmTitle) gm->fmTitle = panel::Label(*gm->fmGo, "fmTitle");
    if (!gm->fmTimeCnt) gm->fmTimeCnt = panel::Label(*gm->fmGo, "fmTimeCnt");
  }
  // Puts the local player in hand G1, moves the device clock and only then sends the answer for
  // G2, so the rebuild sees the shifted clock and has to take its tiles from the answer.
  void Start(int64_t elapsed, int64_t serverElapsed, std::string myStatus,
             nlohmann::ordered_json card) {
    SeatMe("PLY", myStatus)->playerIndex = 0;
    gm->cardRecieveGameNo = "G1";
    h.engine().wallClock().set(kStageStart + elapsed);
    nlohmann::ordered_json a =
        Answer("STE", "G2", {Player(kMe, 0, "PLY", myStatus), Player(555, 1, "PLY", "CAL")});
    a["card"] = std::move(card);
    // Only the server's current time moves. The stage start stays at kStageStart, so elapsed and
    // serverElapsed can differ, as in the countdown test with 4500 and 1500.
    a["stageEndCurTime"] = kStageStart + serverElapsed;
    Rejoin(a);
  }
  static nlohmann::ordered_json Tiles(std::vector<std::pair<int, int>> t) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (auto [top, bottom] : t) out.push_back({{"top", top}, {"bottom", bottom}});
    return out;
  }
  // Call only once a 1010 has been seen, because the optional is dereferenced unchecked.
  std::vector<std::pair<int, int>> Submitted() const {
    std::vector<std::pair<int, int>> out;
    // Kept in a named copy: Sent returns a temporary, and looping over a member reached through it
    // would leave the loop reading a destroyed object.
    const standin::RecordedFrame frame = *Sent(1010);
    for (const auto& t : frame.parameterJson["card"])
      out.emplace_back(t.value("top", -1), t.value("bottom", -1));
    return out;
  }
};

TEST_F(RejoinInArrangement, EarlyInTheStageTheTilesAreSubmittedAtOnceHigherPairFirst) {
  // Left pair 1|1 + 0|2 = 4, right pair 3|3 + 1|2 = 9: the pairs trade places.
  Start(2000, 0, "CAL", Tiles({{1, 1}, {0, 2}, {3, 3}, {1, 2}}));
  ASSERT_TRUE(Pump([&] { return Sent(1010).has_value(); }, 60));
  // This early in the stage the countdown panel is skipped, and the submission goes out without
  // it.
  EXPECT_FALSE(On(gm->fmGo));
  const std::vector<std::pair<int, int>> order{{3, 3}, {1, 2}, {1, 1}, {0, 2}};
  EXPECT_EQ(Submitted(), order);
  EXPECT_FALSE(gm->isPlayAnime);
}

TEST_F(RejoinInArrangement, EqualPairsAreSubmittedAsTheyLie) {
  // Left pair 1+1+0+3 = 5, right pair 2+2+0+1 = 5: on a tie nothing trades places.
  const std::vector<std::pair<int, int>> tiles{{1, 1}, {0, 3}, {2, 2}, {0, 1}};
  Start(1000, 0, "CAL", Tiles(tiles));
  ASSERT_TRUE(Pump([&] { return Sent(1010).has_value(); }, 60));
  EXPECT_EQ(Submitted(), tiles);
}

TEST_F(RejoinInArrangement, LateInTheStageTheCountdownRunsOnTheServersTimeBeforeSubmitting) {
  // The device clock says 4.5 s have passed, the server's 1.5 s. The numbers below fit a count
  // from 5 s on the server's time, rounded up: 3.5 left shows 4, 2.3 left shows 3 and 0.2 left
  // shows 1.
  Start(4500, 1500, "CAL", Tiles({{1, 1}, {0, 3}, {2, 2}, {0, 1}}));
  ASSERT_TRUE(Pump([&] { return On(gm->fmGo); }, 30));
  EXPECT_EQ(gm->fmTitle->text, S02("141"));
  EXPECT_EQ(gm->fmTimeCnt->text, "4");
  EXPECT_TRUE(gm->Seat(1)->timerImg->gameObject()->activeSelf());
  h.stepSeconds(1.2);
  EXPECT_EQ(gm->fmTimeCnt->text, "3");
  h.stepSeconds(2.1);  // 3.3 s in
  EXPECT_TRUE(On(gm->fmGo));
  EXPECT_EQ(gm->fmTimeCnt->text, "1");
  // Still inside the countdown: submitting now would cut the arrangement short.
  EXPECT_FALSE(Sent(1010).has_value());
  ASSERT_TRUE(Pump([&] { return Sent(1010).has_value(); }, 30));
  EXPECT_FALSE(On(gm->fmGo));
}

TEST_F(RejoinInArrangement, AFoldedPlayerSubmitsNothing) {
  // Covers both ways through the stage, the immediate submission and the one after the countdown.
  for (const int64_t elapsed : {1000, 4500}) {
    SCOPED_TRACE(elapsed);
    const size_t asked = Count(1015);
    Start(elapsed, 0, "FOL", Tiles({{1, 1}, {0, 3}, {2, 2}, {0, 1}}));
    // Waits for the bet request, so that a missing 1010 means it was left out and not merely still
    // to come. The limit leaves room for a countdown.
    ASSERT_TRUE(Pump([&] { return Count(1015) > asked; }, 300));
    Settle(10);
    EXPECT_FALSE(Sent(1010).has_value());
  }
}

TEST_F(TableRebuild, TheBetAnswerRestoresOnlyTheLocalPlayersBubble) {
  struct Case {
    std::string stage, status;
    bool shown;
    std::string text;
  };
  for (const Case& c : {Case{"FOR", "CAL", true, "200"}, Case{"STS", "RAI", false, "200"},
                        Case{"FOR", "NON", false, ""}}) {
    SCOPED_TRACE(c.stage + " " + c.status);
    PlayerData* me = gm->Seat(0);
    me->ResetPlayerData();
    SeatMe("PLY", "-");  // a status no answer carries
    gm->stage = c.stage;
    // This player's all-in of 900 is in the same answer and must not reach his seat, whose status
    // stays empty.
    gm->Seat(1)->sessionId = 555;
    nlohmann::ordered_json p = {
        {"player",
         {{{"sessionId", 555}, {"bet", {{"betStatus", "ALL"}, {"stageBetAmt", 900.0}}}},
          {{"sessionId", kMe}, {"bet", {{"betStatus", c.status}, {"stageBetAmt", 200.0}}}}}}};
    server.Push(0, standin::ServerFrame(1015, 0, p));
    // The wait works for NON as well, because the seat starts from a status that differs from all
    // three cases.
    ASSERT_TRUE(Pump([&] { return me->playerBetStatus == c.status; }));
    EXPECT_EQ(On(me->playerBetStatusGo), c.shown);
    EXPECT_EQ(me->playerBetStatusTxt->text, c.text);
    EXPECT_EQ(gm->Seat(1)->playerBetStatus, "");
  }
}

TEST_F(TableRebuild, ARefusedRejoinAtTheTableGoesBackToTheLobby) {
  Rejoin({{"x", 1}}, -405);
  EXPECT_TRUE(Pump([&] {
    // The scene name alone is not enough: the rebuild must also have let go of its coroutine, or
    // it would still be running while the lobby loads.
    return loading->curSceneName == "Lobby" && loading->isLoading &&
           !nm->reconnectRoomCor.running();
  }));
}

TEST_F(RejoinInArrangement, ARebuildStoppedByANewerAnswerLetsGoOfTheTilesAndTheTable) {
  // Early in the stage the pairs trade places at once; a newer answer that rebuilds nothing
  // stops the rebuild while the tiles move.
  Start(2000, 0, "CAL", Tiles({{1, 1}, {0, 2}, {3, 3}, {1, 2}}));
  // The newer answer has to arrive while the tiles are moving, since that is when the stopped
  // rebuild holds the animation flag.
  ASSERT_TRUE(Pump([&] { return gm->isPlayAnime; }, 60));
  server.Push(0, standin::ServerFrame(1011, 5, {{"x", 1}}));
  ASSERT_TRUE(Pump([&] { return !nm->reconnectRoomCor.running(); }, 60));
  // Gives a move or submission that had survived the stop time to show itself before the checks.
  h.stepSeconds(1);
  Settle();
  EXPECT_FALSE(gm->isPlayAnime);
  EXPECT_TRUE(nm->isInGameLoad);         // table messages flow again
  EXPECT_FALSE(Sent(1010).has_value());  // the stopped rebuild submits nothing

  // The next countdown runs and submits.
  nlohmann::ordered_json countdown = {{"roomNo", "R-1"},
                                      {"gameNo", "G2"},
                                      {"stage", "STE"},
                                      {"stageEndTime", 100000},
                                      {"stageEndCurTime", 104000},
                                      {"player", {{{"sessionId", kMe}}}}};
  // The stage began 4 s earlier by the server's times (104000 - 100000), so this countdown is
  // short. A flag or tile still held by the stopped rebuild could keep it from submitting.
  server.Push(0, standin::ServerFrame(1020, 1035, countdown));
  ASSERT_TRUE(Pump([&] { return Sent(1010).has_value(); }, 300));
  // Count looks at the whole connection, so exactly one means the countdown submitted once and the
  // stopped rebuild not at all.
  EXPECT_EQ(Count(1010), 1u);
}

}  // namespace
