// The round clock on the frame clock: the count, the bars, the warning cycles, the betting
// window and the turn between rounds; and which chips the player's chips allow.
#include "engine/audio.h"
#include "ladder_fixture.h"

namespace {

using laddertest::LadderTest;

constexpr int64_t kEnd = 2000000;

class LadderClock : public LadderTest {
 protected:
  // A round ending at kEnd that the clock joins with `leftMs` to go.
  void StartClock(int32_t leftMs, std::string status = "PLY") {
    nm->isMGStart = true;
    game->mgMainGo->SetActive(true);
    game->mgStartGt = kEnd - 60000;
    game->mgEndGt = kEnd;
    game->mgCurGt = kEnd - leftMs;
    game->mgGameStatus = std::move(status);
    game->mgTimeChkCor = nm->StartCoroutine(game->MGTimeChk());
  }
  int32_t Left() const { return static_cast<int32_t>(game->mgEndGt - game->ClockTime()); }
  bool AllChipButtons(bool on) const {
    for (const auto& b : game->betButtons)
      if (b->interactable != on) return false;
    return true;
  }
};

TEST_F(LadderClock, CountsDownOnTheFrameClockAndFillsTheBarsForTheLast30Seconds) {
  StartClock(45000);  // takes its first step at once
  EXPECT_EQ(game->ClockTime(), kEnd - 45000 + 33);
  h.step();
  EXPECT_EQ(game->ClockTime(), kEnd - 45000 + 66);  // whole milliseconds of a frame
  EXPECT_EQ(h.text("countText"), "44");
  EXPECT_EQ(game->timeClockBar->fillAmount(), 1);
  EXPECT_TRUE(game->_isBettingTimes);
  EXPECT_TRUE(AllChipButtons(true));
  EXPECT_EQ(h.text("allBetCount_L"), "0");
  game->mgLBetAmt = 12500;
  h.stepUntil([&] { return Left() <= 15000; });
  EXPECT_NEAR(game->timeBgBar->fillAmount(), 0.5, 0.01);
  EXPECT_EQ(h.text("allBetCash_L"), "12.5K");
}

TEST_F(LadderClock, TheBettingWindowClosesFourSecondsBeforeTheEnd) {
  struct Case {
    int32_t leftAtJoin;
    bool openAfterFirstStep;
  };
  for (const Case c : {Case{4100, true}, Case{4000, false}, Case{2500, false}}) {
    SCOPED_TRACE(c.leftAtJoin);
    StartClock(c.leftAtJoin);
    h.step();
    EXPECT_EQ(game->_isBettingTimes, c.openAfterFirstStep);
    EXPECT_EQ(AllChipButtons(false), !c.openAfterFirstStep);
    EXPECT_FALSE(game->leftBt->interactable);
    nm->isMGStart = false;
    h.step(2);
    EXPECT_FALSE(game->mgTimeChkCor.running());  // the clock ends with the mode
  }
}

TEST_F(LadderClock, WarningsStartAt10999MsAndRepeatWhileAWholeSecondIsLeft) {
  StartClock(16500);
  eng::GameObject* body = game->timeClockBar->gameObject()->parent();
  std::vector<int32_t> cycleStarts;
  bool shookEarly = false;
  int32_t last = game->WarningValue();
  while (Left() > 100) {
    h.step();
    const int32_t w = game->WarningValue();
    if (w == -1 && last != -1) cycleStarts.push_back(Left());
    if (Left() > 11000 && (w < 0 || body->rect().rotationZ != 0)) shookEarly = true;
    if (Left() > 11000 && Left() <= 15999) {
      EXPECT_EQ(w, 15);
    }
    last = w;
  }
  EXPECT_FALSE(shookEarly);
  ASSERT_GE(cycleStarts.size(), 2u);
  EXPECT_LE(cycleStarts[0], 10999);
  EXPECT_GT(cycleStarts[0], 10999 - 40);
  // Each cycle lasts about three quarters of the time left at its start.
  EXPECT_NEAR(cycleStarts[1], cycleStarts[0] / 4, 300);
  EXPECT_GE(cycleStarts.back(), 1000);
  EXPECT_FALSE(eng::GetAudioLog(h.engine()).playsOf("Sounds/InGame/fx_Timer").empty());
}

TEST_F(LadderClock, AtTheEndEveryRoundWaitsForItsResultOrTheNextRound) {
  // Still "PLY": the round is not counted again; betting stays shut until its result.
  StartClock(500);
  ASSERT_TRUE(h.stepUntil([&] { return game->ClockTime() == 0; }, 30));
  h.step(30);
  EXPECT_EQ(game->ClockTime(), 0);
  EXPECT_FALSE(game->_isBettingTimes);
  EXPECT_TRUE(AllChipButtons(false));
  game->mgGameStatus = "END";  // its result: the clock now waits for the next round
  h.step(2);
  EXPECT_EQ(game->ClockTime(), 0);

  // "NON": the panel is reset and the clock waits for a round.
  nm->isMGStart = false;
  h.step();
  game->isRewardAnime = true;
  game->myBetGroup = "L";
  StartClock(300, "NON");
  h.step(15);
  EXPECT_EQ(game->ClockTime(), 0);
  EXPECT_FALSE(game->isRewardAnime);
  EXPECT_EQ(game->myBetGroup, "");
  EXPECT_EQ(game->mgEndGt, 0);  // the reset clears the round's times
  game->mgStartGt = kEnd + 1000;
  game->mgCurGt = kEnd + 2000;
  game->mgEndGt = kEnd + 60000;
  game->mgGameStatus = "PLY";
  h.step(2);
  EXPECT_EQ(game->ClockTime(), kEnd + 2000 + 33);
  EXPECT_TRUE(game->_isBettingTimes);
}

TEST_F(LadderClock, ChipButtonsFollowThePlayersChips) {
  struct Case {
    double cash;
    int interactable;
  };
  for (const Case c : {Case{999, 0}, Case{1000, 1}, Case{4999, 1}, Case{5000, 2}, Case{99999.99, 4},
                       Case{100000, 5}, Case{5e9, 5}}) {
    SCOPED_TRACE(c.cash);
    game->ButtonActiveCheck(c.cash);
    int n = 0;
    for (size_t i = 0; i < game->betButtons.size(); ++i) {
      if (game->betButtons[i]->interactable) ++n;
      if (i > 0 && game->betButtons[i]->interactable) {
        EXPECT_TRUE(game->betButtons[i - 1]->interactable);
      }
    }
    EXPECT_EQ(n, c.interactable);
  }
  // The labels are the chips' short forms.
  EXPECT_EQ(game->betButtons[4]->gameObject()->GetComponentInChildren<eng::Text>(true)->text,
            "100K");
}

}  // namespace
