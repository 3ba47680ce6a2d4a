// The ladder played by a person's clicks on the whole client and its local servers: each click
// lands at the centre of a control as drawn, through the pointer's hit test, and must reach that
// control (nothing of the lobby or the panel covers it). From the log-in to a bet on the left,
// the round's end and the way back to the lobby.
#include <gtest/gtest.h>

#include <string>

#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "minigame/ladder_game.h"
#include "net/network_manager.h"
#include "runner.h"
#include "runner_clicks.h"
#include "testsupport/click_reach.h"

namespace {

constexpr const char* kPanel = "UICanvas/MiniGame/mgMainGo/";

TEST(RunnerLadderClicksTest, ARoundIsPlayedByClicksFromTheLobbyAndBack) {
  RunnerOptions o;
  o.local = true;
  o.fast = true;
  o.seed = 3;
  o.scriptText = "wait 300\nquit\n";
  Runner runner(o, [](const std::string&) {});
  ASSERT_TRUE(runner.Start()) << runner.error();
  RunnerClicks c(runner);

  ASSERT_TRUE(c.Until([&] { return c.Shown("guestLoginGo"); }));
  c.Frames(30);  // the log-in screen settles
  auto r = c.Click("guestLoginGo");
  ASSERT_TRUE(r) << r.landedOn;
  r = c.Click("alertOkBt");
  ASSERT_TRUE(r) << r.landedOn;
  // A first run opens the tutorial over the lobby: the player picks a language and skips it.
  for (const char* step : {"engLanguageBt", "skipTutorialBt", "closeTutorialBt"}) {
    r = c.Click(step);
    ASSERT_TRUE(r) << step << ": " << r.landedOn;
  }
  ASSERT_TRUE(c.Until([&] { return c.Shown("UICanvas/MiniGame/miniGameBt"); }));
  r = c.Click("UICanvas/MiniGame/miniGameBt");
  ASSERT_TRUE(r) << r.landedOn;
  ASSERT_TRUE(c.Until([&] { return c.Shown(std::string(kPanel) + "betBt0"); }));

  // The recent results show their round numbers from the first frame the panel is open.
  auto* ladder = dynamic_cast<LadderGame*>(NetworkManager::Instance()->ladderGame.get());
  ASSERT_NE(ladder, nullptr);
  ASSERT_FALSE(ladder->mgGameNo.empty());
  const std::string firstRow = std::string(kPanel) + "historyRect/Content/MGHistoryInfo/hisText";
  EXPECT_EQ(c.Text(firstRow), std::to_string(ladder->mgGameNo.front()));

  // Every chip can be reached where it is drawn, once the ranking's spinner is gone.
  const std::string first = std::string(kPanel) + "betBt0";
  c.Until([&] { return zbtest::ReachAtCentre(*runner.engine(), c.Find(first), first).reached; },
          300);
  for (int i = 0; i < 5; ++i) {
    const std::string chip = std::string(kPanel) + "betBt" + std::to_string(i);
    r = zbtest::ReachAtCentre(*runner.engine(), c.Find(chip), chip);
    EXPECT_TRUE(r) << chip << " is covered by " << r.landedOn;
  }
  const double before = UserData::Instance()->cashAmt;
  r = c.Click(std::string(kPanel) + "betBt0");
  ASSERT_TRUE(r) << r.landedOn;
  r = c.Click(std::string(kPanel) + "leftBt");
  ASSERT_TRUE(r) << r.landedOn;
  ASSERT_TRUE(c.Until([&] { return UserData::Instance()->cashAmt == before - 1000; }, 300))
      << "the bet of the smallest chip on the left left the player's chips";
  EXPECT_EQ(ladder->myBetGroup, "L");

  // The round ends; once the panel is reset the close button takes the player back.
  const int64_t round = ladder->mgCurGameNo;
  ASSERT_TRUE(
      c.Until([&] { return ladder->mgCurGameNo != round && !ladder->isRewardAnime; }, 3000));
  r = c.Click(std::string(kPanel) + "closeBt");
  ASSERT_TRUE(r) << r.landedOn;
  EXPECT_TRUE(c.Until([&] { return !c.Shown("UICanvas/MiniGame/mgMainGo"); }, 300));
}

}  // namespace
