// A hand at a seven-seat table played by a person's clicks on the whole client and its local
// servers: every click lands at the centre of a control as drawn, through the pointer's hit test,
// and must reach that control. From the lobby he sits down, checks or calls through the bet bar,
// opens and closes the raise panel, raises through it, opens and closes the menu, the history
// and the emoticon picker, and leaves for the lobby.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "runner.h"
#include "runner_clicks.h"
#include "table/game_manager.h"
#include "testsupport/click_reach.h"

namespace {

constexpr const char* kTable = "UICanvas/GameManager/";
const std::string kSeat = std::string(kTable) + "chair7/chair7_0/";

std::string At(const std::string& name) {
  return kTable + name;
}

TEST(RunnerTableClicksTest, AHandAtASevenSeatTableIsPlayedByClicksOnly) {
  RunnerOptions o;
  o.local = true;
  o.fast = true;
  o.seed = 2;
  o.scriptText = "wait 600\nquit\n";
  Runner runner(o, [](const std::string&) {});
  ASSERT_TRUE(runner.Start()) << runner.error();
  RunnerClicks c(runner);
  auto click = [&](const std::string& path) {
    const zbtest::ClickReach r = c.Click(path);
    EXPECT_TRUE(r) << path << " is covered by " << r.landedOn;
    return r.reached;
  };

  ASSERT_TRUE(c.Until([&] { return c.Shown("guestLoginGo"); }));
  c.Frames(30);
  ASSERT_TRUE(click("guestLoginGo"));
  ASSERT_TRUE(click("alertOkBt"));
  // The third stake, then the seven-seat table.
  const std::string stakes = "UICanvas/LobbyManager/channelRectGo/Content";
  ASSERT_TRUE(c.Until([&] {
    eng::GameObject* list = c.Find(stakes);
    return list && list->children().size() > 2;
  }));
  c.Frames(30);
  eng::GameObject* third = c.Find(stakes)->children()[2]->Find("stakeBt");
  ASSERT_NE(third, nullptr);
  // The lobby greets a first run with its language choice, tutorial, event pages, banner
  // notices and gift box: each closed as a person closes them, the top-most first.
  const char* greetings[] = {"engLanguageBt", "skipTutorialBt", "closeTutorialBt", "eventCloseBt",
                             "notiWvCloseBt", "giftBoxCloseBt", "coinViewCloseBt"};
  ASSERT_TRUE(c.Until(
      [&] {
        for (const char* close : greetings)
          if (zbtest::ReachAtCentre(*runner.engine(), c.Find(close), close)) click(close);
        return zbtest::ReachAtCentre(*runner.engine(), third, "stakeBt[2]").reached;
      },
      600))
      << zbtest::ReachAtCentre(*runner.engine(), third, "stakeBt[2]").landedOn;
  ASSERT_TRUE(zbtest::ClickAtCentre(*runner.engine(), third, "stakeBt[2]"));
  ASSERT_TRUE(click("player7Bt"));

  // Seated at the bottom; his first turn: the raise panel opened and closed, then a call or a
  // check through the bet bar.
  ASSERT_TRUE(c.Until([&] { return c.Shown(kSeat + "timerImg"); }, 3000)) << "his first turn";
  auto* gm = c.Find("UICanvas/GameManager")->GetComponent<GameManager>();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->IsMySeated());
  ASSERT_TRUE(click(At("bettingBtGo/raiseBtGo")));
  ASSERT_TRUE(c.Shown(At("bettingBtGo/raiseObjGo")));
  ASSERT_TRUE(click(At("bettingBtGo/raiseObjGo/raiseCloseBt")));
  EXPECT_FALSE(c.Shown(At("bettingBtGo/raiseObjGo")));
  ASSERT_TRUE(click(At("bettingBtGo/callBtGo")));
  EXPECT_TRUE(c.Until([&] { return !gm->isMyTurn; }, 60)) << "the call or check was sent";

  // While the others play: the menu, the history and the emoticon picker, each opened and
  // closed by clicks.
  // The menu slides open; its buttons take input once it is open.
  ASSERT_TRUE(click(At("menuBt")));
  const std::string exit = At("menuBar/exitBt");
  EXPECT_TRUE(c.Until(
      [&] { return zbtest::ReachAtCentre(*runner.engine(), c.Find(exit), exit).reached; }, 60));
  c.Frames(10);  // a person's second click comes after the slide has settled
  ASSERT_TRUE(click(At("menuBt")));
  EXPECT_TRUE(c.Until([&] { return !c.Shown(exit); }, 60));
  ASSERT_TRUE(click(At("HistoryBt")));
  EXPECT_TRUE(c.Shown(At("gameHistoryGo")));
  ASSERT_TRUE(click(At("HistoryBt")));
  EXPECT_FALSE(c.Shown(At("gameHistoryGo")));
  ASSERT_TRUE(click(kSeat + "emotBtGo"));
  EXPECT_TRUE(c.Shown("UICanvas/Emoticon/emotGo"));
  ASSERT_TRUE(click("UICanvas/Emoticon/emotGo/emotCloseBt"));
  EXPECT_FALSE(c.Shown("UICanvas/Emoticon/emotGo"));

  // His second turn, with his fourth tile: a raise of twice through the raise panel.
  ASSERT_TRUE(c.Until([&] { return c.Shown(kSeat + "cardGo/card3") && gm->isMyTurn; }, 3000))
      << "his turn with the fourth tile";
  const double before = gm->Seat(0)->cashAmt;
  ASSERT_TRUE(click(At("bettingBtGo/raiseBtGo")));
  ASSERT_TRUE(click(At("bettingBtGo/raiseObjGo/raiseX2Bt")));
  ASSERT_TRUE(click(At("bettingBtGo/raiseBtGo")));
  EXPECT_TRUE(c.Until([&] { return gm->Seat(0)->cashAmt < before; }, 120)) << "the raise left "
                                                                              "his chips";
  // Any turn after it: a call or a check, until the hand's result.
  ASSERT_TRUE(c.Until(
      [&] {
        if (gm->isMyTurn && c.Shown(At("bettingBtGo/callBtGo"))) click(At("bettingBtGo/callBtGo"));
        return gm->isResult || gm->stage == "END";
      },
      3000))
      << gm->stage;

  // Leaving: booked during the result show and carried out after it.
  ASSERT_TRUE(click(At("menuBt")));
  ASSERT_TRUE(click(exit));
  EXPECT_TRUE(c.Until([&] { return c.Shown("UICanvas/LobbyManager"); }, 3000));
}

}  // namespace
