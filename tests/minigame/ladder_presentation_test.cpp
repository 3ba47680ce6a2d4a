// What the ladder panel shows: the ladder and result animations with their timing, the veil,
// the chip throw, the recent-results rows and the ranking.
#include <cmath>

#include "app/confirm_box.h"
#include "engine/audio.h"
#include "engine/image_codec.h"
#include "ladder_fixture.h"
#include "minigame/ladder_rows.h"

namespace {

using laddertest::LadderTest;

// Plays the panel's animations and fills its lists by calling the game directly, without a join.
// SetUp therefore switches the mode on and shows the panel itself. Animations and loads run as
// coroutines, and the tests step frames until a task handle stops or a flag such as isRewardAnime
// falls, which lets durations be measured on the virtual clock. List tests set the game's vectors
// or script a ranking answer, then use RowAt to reach the row object the recycling list has drawn.
class LadderShow : public LadderTest {
 protected:
  void SetUp() override {
    LadderTest::SetUp();
    nm->isMGStart = true;
    game->mgMainGo->SetActive(true);
  }
  // Seconds from now until the result animation has let the next round in.
  double SecondsUntilReset() {
    const double t0 = h.engine().time().time();
    // Gives up after 600 frames with a failed check and still returns the time passed.
    // isRewardAnime has to be set already, or the wait ends at once.
    EXPECT_TRUE(h.stepUntil([&] { return !game->isRewardAnime; }, 600));
    return h.engine().time().time() - t0;
  }
  template <class Row>
  Row* RowAt(eng::RecyclingList& list, int index) {
    // The list needs frames to draw after a change, and it holds objects just for visible rows, so
    // an index out of view gives null.
    h.step(2);
    for (auto [i, o] : list.visibleRows())
      if (i == index) return o->template GetComponent<Row>();
    return nullptr;
  }
};

TEST_F(LadderShow, TheRoundEndsAfterTheLadderAndTheResultOfALockedSide) {
  struct Case {
    bool locked, won;
    // A win takes 3 + 3.5 + 2 = 8.5 s and a loss 3 + 3.5 + 1.5 + 4 = 12 s. Without a locked side
    // the round ends with the ladder, after 3 s.
    double seconds;  // ladder 3 s; result 3.5 s, then the effect (2 s; lost 1.5 s + 4 s)
    bool resultBox, bombExploded;
  };
  for (const Case c : {Case{false, false, 3.0, false, false}, Case{true, true, 8.5, true, false},
                       Case{true, false, 12.0, false, true}}) {
    SCOPED_TRACE(std::to_string(c.locked) + std::to_string(c.won));
    // The result box and the exploded bomb outlast the round, so both are cleared before each
    // case.
    game->confirmBox->ClosedConfirm();
    game->loseBomb[1]->SetActive(false);
    game->_isGroupSelect = c.locked;
    game->isWin = c.won;
    game->myWinAmt = 9000;
    // The result box shows winnings and refund together: 9000 + 1000 = 10000, written as "10K".
    game->tempRefund = 1000;
    game->LadderStart(c.won ? 4 : 3);
    EXPECT_TRUE(game->isRewardAnime);
    EXPECT_EQ(game->ladder4->activeSelf(), c.won);
    EXPECT_EQ(game->ladder3->activeSelf(), !c.won);
    // The clip does not start within LadderStart; the animator stands in "Idle" until the next
    // frame.
    EXPECT_EQ(game->ladderAnimator->currentState(), "Idle");
    h.step();
    EXPECT_EQ(game->ladderAnimator->currentState(), c.won ? "ladder_4" : "ladder_3");
    // One frame has already run since the start, about 0.03 s, which the tolerance of 0.1 s
    // absorbs.
    EXPECT_NEAR(SecondsUntilReset(), c.seconds, 0.1);
    EXPECT_EQ(game->confirmBox->resultBg->activeSelf(), c.resultBox);
    if (c.resultBox) {
      EXPECT_EQ(game->confirmBox->resultReward->text,
                LanguageManager::Instance()->LocalLanguage("S02", "51", {"10K"}));
    }
    EXPECT_EQ(game->loseBomb[1]->activeSelf(), c.bombExploded);
    EXPECT_FALSE(game->_isGroupSelect);
    EXPECT_FALSE(game->ladder3->activeSelf() || game->ladder4->activeSelf());
    EXPECT_TRUE(game->ladderHidePanel->activeSelf());
    EXPECT_EQ(h.text("allBetCash_R"), "0");
  }
  // The ladder's crossings sound through the clip's events.
  EXPECT_FALSE(eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/MiniGame/fx_cross").empty());
}

TEST_F(LadderShow, TheVeilSlidesOffAndReturnsHidden) {
  // The button and the text are given values first, so that the veil's changes to them can be
  // seen.
  game->leftBt->interactable = true;
  game->leftCountText->text = "5K";
  game->ladderHidePanel->rect().localPosition = {0, -15, 0};
  eng::TaskHandle veil = game->StartCoroutine(game->VeilClose());
  // No frame has run yet: a coroutine executes up to its first wait as soon as it is started.
  EXPECT_FALSE(game->leftBt->interactable);
  EXPECT_EQ(game->leftCountText->text, "");
  h.step(10);
  EXPECT_LT(game->ladderHidePanel->rect().localPosition.x, -100);
  ASSERT_TRUE(h.stepUntil([&] { return !veil.running(); }, 300));
  EXPECT_FALSE(game->ladderHidePanel->activeSelf());
  // The veil is put back exactly where it began, so activating it again is enough to cover the
  // ladder in the next round.
  EXPECT_EQ(game->ladderHidePanel->rect().localPosition, (eng::Vec3{0, -15, 0}));
}

TEST_F(LadderShow, OneChipFliesAtATimeToTheLockedSide) {
  game->_group = "R";
  game->OnClickBetting(2);
  const eng::Vec3 start = game->btsPos[2]->rect().localPosition;
  EXPECT_EQ(game->betChipGo->rect().localPosition, start);
  game->CoinThrowing();
  h.step();
  game->CoinThrowing();  // a second confirmed bet during the flight
  // Starts at 1 for the frame stepped between the two throws. The limit of 100 keeps the loop from
  // hanging if the chip never lands.
  int flying = 1;
  while (game->betChipGo->activeSelf() && flying < 100) {
    h.step();
    ++flying;
  }
  EXPECT_LT(flying, 35);
  const eng::Vec3 end = game->bluePos->rect().localPosition;
  const eng::Vec3 d = game->betChipGo->rect().localPosition - end;
  // The flight ends once the chip is near its target, so its last position may be up to 30 units
  // away.
  EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 30);
  h.step(40);
  EXPECT_FALSE(game->betChipGo->activeSelf());  // no second chip
  EXPECT_EQ(game->_chipObjT, 0);
}

TEST_F(LadderShow, TheThrowArcsAwayFromTheStraightLine) {
  struct Case {
    eng::Vec3 s, e;
    float t;
    eng::Vec3 want;
  };
  const Case cases[] = {
      {{0, 0, 0}, {100, 0, 0}, 0, {0, 0, 0}},
      {{0, 0, 0}, {100, 0, 0}, 1, {100, 0, 0}},
      {{0, 0, 0}, {100, 0, 0}, 0.5f, {50, -45, 0}},
      {{0, 0, 0}, {0, 100, 0}, 0.5f, {0, 50, 0}},  // straight up: no side to bow to
  };
  for (const Case& c : cases) {
    // The third argument is how far the path bows. Halfway from (0, 0) to (100, 0) the line is at
    // (50, 0), and -45 moves the chip to (50, -45).
    const eng::Vec3 p = LadderGame::moveChipVec(c.s, c.e, -45, c.t);
    EXPECT_NEAR(p.x, c.want.x, 1e-3);
    EXPECT_NEAR(p.y, c.want.y, 1e-3);
    EXPECT_NEAR(p.z, c.want.z, 1e-3);
  }
  // Between two heights the middle lies 45 units off the line, the ends on it.
  const eng::Vec3 s{-400, -300, 0}, e{300, 0, 0};
  const eng::Vec3 mid = LadderGame::moveChipVec(s, e, -45, 0.5f);
  const eng::Vec3 line = s + (e - s) * 0.5f;
  const eng::Vec3 off = mid - line;
  // The offset is measured as a distance, because on a sloping line it is split between x and y.
  // The middle of this line is (-50, -150).
  EXPECT_NEAR(std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z), 45, 1e-2);
  const eng::Vec3 atEnd = LadderGame::moveChipVec(s, e, -45, 1);
  EXPECT_NEAR(atEnd.x, e.x, 1e-3);
  EXPECT_NEAR(atEnd.y, e.y, 1e-3);
}

TEST_F(LadderShow, RecentResultsShowTheRoundAndTheSideMirroredForLeft) {
  game->mgGameNo = {700, 699};
  // Both vectors are read by the same index, so row 0 is round 700 won by "L" and row 1 is round
  // 699 won by "R".
  game->mgWinGroup = {"L", "R"};
  game->MGHistory();
  EXPECT_EQ(game->historyRect->totalCount, 2);
  struct Case {
    int row;
    std::string text;
    size_t sprite;
    float turned;
  };
  for (const Case& c : {Case{0, "700", 0, 180}, Case{1, "699", 1, 0}}) {
    auto* row = RowAt<MGHistoryInfo>(*game->historyRect, c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->hisText->text, c.text);
    EXPECT_EQ(row->winGroup->sprite, row->sprites[c.sprite]);
    // Half a turn about the vertical axis mirrors the image for the left side.
    EXPECT_EQ(row->winGroup->gameObject()->rect().rotationY, c.turned);
  }
}

TEST_F(LadderShow, TheRankingIsReplacedByEachLoadAndKeptOnFailure) {
  struct Case {
    std::string answer;
    size_t rows;
  };
  const Case cases[] = {
      {laddertest::RankingAnswer(5), 5},
      {laddertest::RankingAnswer(5), 5},  // a second load: one copy
      {R"({"code":3,"data":[]})", 5},     // refused: kept
      {laddertest::RankingAnswer(0), 0},  // no rows: empty
  };
  for (const Case& c : cases) {
    http->Script("/miniGame/ladderRankList", zbtest::Json(c.answer));
    eng::TaskHandle load = game->StartCoroutine(game->MGRanking());
    ASSERT_TRUE(h.stepUntil([&] { return !load.running(); }, 60));
    // The cases build on each other: the refused answer keeps the five rows of the load before it,
    // and a valid answer without rows then empties them.
    EXPECT_EQ(game->mgRanking.size(), c.rows);
    EXPECT_EQ(game->mgUserNic.size(), c.rows);
    EXPECT_EQ(game->rankingRect->totalCount, static_cast<int>(c.rows));
  }
  ASSERT_NE(LoadingScene::Instance()->loading, nullptr);
  EXPECT_FALSE(LoadingScene::Instance()->loading->activeSelf());  // the spinner is off again
}

TEST_F(LadderShow, RankingRowsMarkThePodium) {
  http->Script("/miniGame/ladderRankList", zbtest::Json(laddertest::RankingAnswer(4)));
  eng::TaskHandle load = game->StartCoroutine(game->MGRanking());
  ASSERT_TRUE(h.stepUntil([&] { return !load.running(); }, 60));
  struct Case {
    int row;
    bool icon;
    eng::Color rankColor;
  };
  // Rows 0 and 2 are the ends of the podium and row 3 is the first below it, where the icon goes
  // and the text turns from black to white.
  for (const Case c :
       {Case{0, true, {0, 0, 0, 1}}, Case{2, true, {0, 0, 0, 1}}, Case{3, false, {1, 1, 1, 1}}}) {
    SCOPED_TRACE(c.row);
    auto* row = RowAt<MGRankingInfo>(*game->rankingRect, c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rankText->text, std::to_string(c.row + 1));
    EXPECT_EQ(row->rankIcon->gameObject()->activeSelf(), c.icon);
    if (c.icon) {
      EXPECT_EQ(row->rankIcon->sprite, row->rnakSprite[static_cast<size_t>(c.row)]);
    }
    EXPECT_EQ(row->rankText->color, c.rankColor);
    EXPECT_EQ(row->nickText->text, "P" + std::to_string(c.row + 1));
    EXPECT_EQ(row->profile->sprite, game->defaultImage);  // no picture came
  }
  EXPECT_EQ(http->requestsTo("/rank/4.png").size(), 1u);
}

TEST_F(LadderShow, ARankingRowShowsOnlyThePictureOfItsCurrentEntry) {
  eng::Texture t;
  t.width = t.height = 2;
  // Two by two pixels with four bytes each make the 16 bytes.
  t.rgba.assign(16, 200);
  zbtest::FakeAnswer slow = zbtest::Body(eng::EncodeJpeg(t), "image/jpeg");
  // The delay leaves time to give the row another entry while the first picture is still on its
  // way.
  slow.delayFrames = 10;
  http->Script("https://img.test/rank/1.png", slow);
  http->Script("/miniGame/ladderRankList", zbtest::Json(laddertest::RankingAnswer(1)));
  for (const bool reused : {false, true}) {
    SCOPED_TRACE(reused);
    eng::TaskHandle load = game->StartCoroutine(game->MGRanking());
    ASSERT_TRUE(h.stepUntil([&] { return !load.running(); }, 60));
    auto* row = RowAt<MGRankingInfo>(*game->rankingRect, 0);
    ASSERT_NE(row, nullptr);
    // Binding the row again puts the default image back at once and asks for the picture anew.
    row->ScrollCellIndex(0);
    EXPECT_EQ(row->profile->sprite, game->defaultImage);
    if (reused) {
      // The row shows another entry before the first picture arrives.
      game->mgUserImgLink[0] = "/rank/none.png";
      row->ScrollCellIndex(0);
    }
    // Twenty frames outlast the ten-frame delay, so the late picture has arrived in both passes.
    h.step(20);
    // In the first pass the picture replaces the default image. In the second it belongs to an
    // entry the row no longer shows, so the default must stay.
    EXPECT_EQ(row->profile->sprite == game->defaultImage, reused);
  }
}

}  // namespace
