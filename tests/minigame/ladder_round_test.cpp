// A round on the ladder channel over loopback: the chip and side choice, the bet and its
// reply, bet totals, the result and the next round.
#include "app/confirm_box.h"
#include "ladder_fixture.h"

namespace {

using laddertest::LadderTest;

nlohmann::ordered_json Totals(int64_t gameNo, int leftCnt) {
  return {{"gameNo", gameNo},
          {"leftBetCnt", leftCnt},
          {"rightBetCnt", 2},
          {"leftBetAmt", 70000.0},
          {"rightBetAmt", 20000.0}};
}

nlohmann::ordered_json BetReply(int64_t gameNo, double cash) {
  nlohmann::ordered_json p = Totals(gameNo, 6);
  p["player"] = {{"betGroup", "L"},
                 {"betAmt", 5000.0},
                 {"betCnt", 1},
                 {"betTotalAmt", 5000.0},
                 {"cashAmt", cash}};
  return p;
}

// The new round after round 501.
nlohmann::ordered_json Next() {
  return {{"gameNo", 502},
          {"gameStatus", "PLY"},
          {"startGameTime", 1070000},
          {"endGameTime", 1130000},
          {"curGameTime", 1070000}};
}

class LadderRound : public LadderTest {
 protected:
  // Pushes `frames` and then a bet-total marker for the current round, and waits until the
  // marker is applied: every frame before it has been handled (or is waiting).
  void PushThenMark(std::vector<std::string> frames) {
    static int marker = 1000;
    ++marker;
    frames.push_back(standin::ServerFrame(1020, 1021, Totals(game->mgCurGameNo, marker)));
    server.PushAll(conn(), std::move(frames));
    ASSERT_TRUE(pump([&] { return game->mgLBetCnt == marker; }));
  }

  // Chooses the 5000 chip and the left side: one bet goes out.
  void BetLeft() {
    ASSERT_TRUE(h.tap("betBt1"));
    EXPECT_EQ(h.text("leftCountText"), "5K");
    EXPECT_EQ(h.text("rightCountText"), "5K");
    ASSERT_TRUE(h.tap("leftBt"));
    ASSERT_TRUE(pump([&] { return FramesOf(1002).size() == 1; }));
  }
};

TEST_F(LadderRound, AChipAndASideSendOneBetAndLockTheSide) {
  ASSERT_TRUE(Join());
  h.step();
  BetLeft();
  const standin::RecordedFrame bet = FramesOf(1002)[0];
  EXPECT_EQ(bet.parameterKeys,
            (std::vector<std::string>{"sessionId", "gameNo", "betGroup", "betAmt"}));
  EXPECT_EQ(bet.parameterJson["gameNo"], 501);
  EXPECT_EQ(bet.parameterJson["betGroup"], "L");
  EXPECT_EQ(bet.parameterJson["betAmt"], 5000.0);
  EXPECT_TRUE(game->_isGroupSelect);
  EXPECT_FALSE(game->rightBt->interactable);
  EXPECT_FALSE(game->closeBt->interactable);  // no leaving with a side in the round
  EXPECT_FALSE(game->rightCountText->gameObject()->activeSelf());

  // After 0.1 s the chip choice is spent: the side alone sends nothing more.
  h.stepSeconds(0.2);
  EXPECT_EQ(game->_betAmt, 0);
  EXPECT_EQ(h.text("leftCountText"), "");
  ASSERT_TRUE(h.tap("leftBt"));
  // A new chip bets on the locked side again, even when the other side is asked for.
  ASSERT_TRUE(h.tap("betBt0"));
  game->OnClickGroupSelect("R");
  ASSERT_TRUE(pump([&] { return FramesOf(1002).size() == 2; }));
  EXPECT_EQ(FramesOf(1002)[1].parameterJson["betGroup"], "L");
  EXPECT_EQ(FramesOf(1002)[1].parameterJson["betAmt"], 1000.0);
}

TEST_F(LadderRound, WithTheWindowShutNoSideLocksAndNoBetGoesOut) {
  ASSERT_TRUE(Join());
  game->mgEndGt = game->ClockTime() + 3000;
  h.step();
  EXPECT_FALSE(game->_isBettingTimes);
  game->_group = "L";  // the side of an earlier round
  game->OnClickBetting(0);
  game->OnClickGroupSelect("L");
  EXPECT_FALSE(game->_isGroupSelect);
  int frames = 0;
  ASSERT_TRUE(pump([&] { return ++frames > 10; }));
  EXPECT_TRUE(FramesOf(1002).empty());
}

TEST_F(LadderRound, OnlyABetReplyOfTheCurrentRoundTakesTotalsChipsAndThrowsTheChip) {
  ASSERT_TRUE(Join());
  h.step();
  BetLeft();
  PushThenMark({standin::ServerFrame(1002, 0, BetReply(777, 1)),
                standin::ServerFrame(1020, 1021, Totals(777, 99))});
  EXPECT_EQ(user->cashAmt, 250000);
  EXPECT_EQ(game->myBetTotalAmt, 0);
  EXPECT_FALSE(game->betChipGo->activeSelf());

  PushThenMark({standin::ServerFrame(1002, 0, BetReply(501, 245000))});
  EXPECT_EQ(user->cashAmt, 245000);
  EXPECT_EQ(game->myBetGroup, "L");
  EXPECT_EQ(game->mgRBetAmt, 20000);
  EXPECT_EQ(h.text("myBetCash_L"), "5K");
  EXPECT_EQ(h.text("myCashCountTxt"), "245K");
  EXPECT_TRUE(game->betChipGo->activeSelf());  // the chip flies to the red side
}

TEST_F(LadderRound, AResultPaysOutAndTheNextRoundWaitsForItsAnimation) {
  ASSERT_TRUE(Join());
  h.step();
  BetLeft();
  PushThenMark({standin::ServerFrame(1002, 0, BetReply(501, 245000))});

  nlohmann::ordered_json result = Totals(501, 6);
  result["gameStatus"] = "END";
  result["winGroup"] = "L";
  result["player"] = {
      {"betGroup", "L"}, {"refund", 0.0}, {"cashAmt", 255000.0}, {"winAmt", 10000.0}};
  PushThenMark(
      {standin::ServerFrame(1020, 1023, result), standin::ServerFrame(1020, 1022, Next())});
  EXPECT_TRUE(game->isWin);
  EXPECT_EQ(user->cashAmt, 255000);
  EXPECT_EQ(game->mgGameNo, (std::vector<int64_t>{501, 500, 499}));
  EXPECT_EQ(game->mgWinGroup, (std::vector<std::string>{"L", "L", "R"}));
  EXPECT_TRUE(game->isRewardAnime);
  EXPECT_TRUE(game->ladder4->activeSelf());
  EXPECT_EQ(h.text("currentCountTxt"), "501");  // the new round waits

  // The clock reaches the round's end: with the result in, the bar empties and it waits.
  game->mgEndGt = game->ClockTime() + 200;
  h.step(10);
  EXPECT_EQ(game->timeBgBar->fillAmount(), 0);

  ASSERT_TRUE(h.stepUntil([&] { return game->winBgGo->activeSelf(); }, 400));
  EXPECT_TRUE(game->confirmBox->resultBg->activeSelf());
  EXPECT_EQ(game->confirmBox->resultReward->text,
            LanguageManager::Instance()->LocalLanguage("S02", "51", {"10K"}));
  EXPECT_FALSE(game->_isGroupSelect);
  EXPECT_EQ(h.text("currentCountTxt"), "501");

  ASSERT_TRUE(h.stepUntil([&] { return !game->isRewardAnime; }, 400));
  h.step(3);
  EXPECT_EQ(game->mgCurGameNo, 502);
  EXPECT_EQ(h.text("currentCountTxt"), "502");
  // The clock takes the new round up: the result box closes, the close button is back.
  EXPECT_FALSE(game->winBgGo->activeSelf());
  EXPECT_FALSE(game->confirmBox->resultBg->activeSelf());
  EXPECT_TRUE(game->closeBt->interactable);
  EXPECT_GE(game->ClockTime(), 1070000);
  EXPECT_TRUE(game->_isBettingTimes);
}

TEST_F(LadderRound, AResultWithoutAKnownSideEndsTheRoundAndTheNextIsVeiledAgain) {
  ASSERT_TRUE(Join());
  h.step();
  BetLeft();
  PushThenMark({standin::ServerFrame(1002, 0, BetReply(501, 245000))});
  nlohmann::ordered_json result = Totals(501, 6);
  result["gameStatus"] = "END";
  result["winGroup"] = "X";
  PushThenMark(
      {standin::ServerFrame(1020, 1023, result), standin::ServerFrame(1020, 1022, Next())});
  ASSERT_TRUE(h.stepUntil([&] { return !game->isRewardAnime; }, 100));
  h.step(3);
  EXPECT_FALSE(game->ladder3->activeSelf() || game->ladder4->activeSelf());
  EXPECT_FALSE(game->_isGroupSelect);
  EXPECT_EQ(game->myBetGroup, "");
  EXPECT_TRUE(game->closeBt->interactable);
  EXPECT_FALSE(game->confirmBox->resultBg->activeSelf());
  // The veil slid away and is back over the ladder for the next round, which kept its times.
  EXPECT_TRUE(game->ladderHidePanel->activeSelf());
  EXPECT_EQ(game->ladderHidePanel->rect().localPosition, (eng::Vec3{0, -15, 0}));
  EXPECT_EQ(game->mgCurGameNo, 502);
  EXPECT_EQ(game->mgEndGt, 1130000);
  EXPECT_TRUE(game->_isBettingTimes);
  h.stepSeconds(15);
  EXPECT_TRUE(game->ladderHidePanel->activeSelf());
}

TEST_F(LadderRound, ARoundStillPlayingAtItsEndTakesNoBetsUntilItsResultAndTheNextRound) {
  nlohmann::ordered_json join = laddertest::JoinParameter();
  join["curGameTime"] = 1055000;  // 5 s left
  ASSERT_TRUE(Join(join));
  h.stepSeconds(5.5);  // past the end, and no result yet
  EXPECT_EQ(game->mgGameStatus, "PLY");
  EXPECT_FALSE(game->_isBettingTimes);
  EXPECT_EQ(h.text("countText"), "0");
  EXPECT_FALSE(h.tap("betBt0"));
  game->OnClickBetting(0);
  game->OnClickGroupSelect("L");
  EXPECT_FALSE(game->_isGroupSelect);

  // The result comes late: without a side the player sees the ladder and no result.
  nlohmann::ordered_json result = Totals(501, 6);
  result["gameStatus"] = "END";
  result["winGroup"] = "R";
  PushThenMark(
      {standin::ServerFrame(1020, 1023, result), standin::ServerFrame(1020, 1022, Next())});
  EXPECT_TRUE(game->ladder3->activeSelf());
  ASSERT_TRUE(h.stepUntil([&] { return !game->isRewardAnime; }, 400));
  h.step(3);
  EXPECT_FALSE(game->confirmBox->resultBg->activeSelf());
  EXPECT_FALSE(game->loseBomb[1]->activeSelf());
  EXPECT_EQ(game->mgCurGameNo, 502);
  EXPECT_GE(game->ClockTime(), 1070000);
  EXPECT_TRUE(game->_isBettingTimes);
  int frames = 0;
  ASSERT_TRUE(pump([&] { return ++frames > 10; }));
  EXPECT_TRUE(FramesOf(1002).empty());
}

TEST_F(LadderRound, MessagesForAnotherRoundOrWithoutParameterChangeNothing) {
  ASSERT_TRUE(Join());
  h.step();
  nlohmann::ordered_json otherResult = Totals(400, 77);
  otherResult["winGroup"] = "R";
  PushThenMark({standin::ServerFrame(1020, 1023, otherResult),
                standin::ServerFrameText(1020, 1022, ""),
                standin::ServerFrameText(1020, 1022, "[1,2]"),
                standin::ServerFrame(1020, 1024, Totals(501, 88)),
                standin::ServerFrameText(1002, 0, R"({"gameNo":"501","player":{"cashAmt":1}})")});
  EXPECT_EQ(game->mgCurGameNo, 501);
  EXPECT_EQ(game->mgGameNo.size(), 3u);
  EXPECT_FALSE(game->isRewardAnime);
  EXPECT_EQ(user->cashAmt, 250000);
}

}  // namespace
