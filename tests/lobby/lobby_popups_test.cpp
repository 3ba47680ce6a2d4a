// The lobby's hint bubbles and the coin pop-up.
#include "lobby/lobby_popups.h"
#include "lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;

// Checks two displays that appear when the lobby is entered: tip bubbles for beginners and a
// pop-up for coins won. Both depend on user data and stored preferences that are read on entry, so
// the tests set those first and then call EnterLobby, sometimes repeatedly within one test. Time
// is moved on the virtual clock to reach the bubbles' pauses and the pop-up's automatic close.
class LobbyPopups : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // A stored FIRST marks the tutorial as seen, so it does not open over the lobby. The fixed
    // wall clock makes the stored day strings predictable.
    h.engine().prefs().SetInt("FIRST", 1);
    h.engine().wallClock().setLocal({2026, 12, 27, 10, 0, 0, 0});
    user->lobbyBalloonLevel = 3;
    // 30 is the least winnings that open the coin pop-up; 0 turns the pop-up off, whatever was
    // won.
    user->ramAmt = 30;
    http->Script("/user/gameLevel", zbtest::Json(R"({"code":0,"data":{"gameLevel":2}})"));
  }

  // The views are looked up on each call because a test may enter the lobby again, and a pointer
  // kept from before could belong to the earlier scene.
  BubbleView* bubbles() { return h.engine().Find("BubbleView")->GetComponent<BubbleView>(); }
  CoinView* coin() { return h.engine().Find("CoinView")->GetComponent<CoinView>(); }

  // Indices come out in ascending order, so a forbidden pair can appear just as 2 then 3, and one
  // comparison covers it.
  std::vector<int> shownBubbles() {
    std::vector<int> out;
    BubbleView* v = bubbles();
    for (size_t i = 0; i < v->bubbleObjList.size(); ++i)
      if (v->bubbleObjList[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(LobbyPopups, ABeginnerSeesTwoTipsAtATimeAndBubblesTwoAndThreeNeverTogether) {
  EnterLobby();
  const auto form = http->requestsTo("/user/gameLevel").at(0);
  EXPECT_EQ(form.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCategory", "authCode"}));
  EXPECT_EQ(h.engine().prefs().GetString("BUBBLE_VIEW_DATE"), "20261227");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(h.engine().prefs().GetInt("BUBBLE_VIEW_TODAY", -1), 0);

  BubbleView* v = bubbles();
  int rounds = 0;
  bool wasShown = false;
  // 30 frames a second for 300 seconds gives 9000 frames, checked one by one.
  for (int frame = 0; frame < 30 * 300; ++frame) {
    const std::vector<int> shown = shownBubbles();
    ASSERT_TRUE(shown.empty() || shown.size() == 2u) << frame;
    if (shown.size() == 2u) {
      EXPECT_FALSE(shown[0] == 2 && shown[1] == 3) << frame;
      for (int i : shown) {
        eng::GameObject* b = v->bubbleObjList[static_cast<size_t>(i)].get();
        // A shown bubble moves up and down by at most 5 around its starting height; the extra 0.01
        // absorbs float rounding.
        EXPECT_LE(std::abs(b->rect().localPosition.y - v->initPosY[static_cast<size_t>(i)]), 5.01f);
        // wasShown still holds the previous frame's state here, so the text is checked on the
        // first frame of a round. Bubble 2, for example, shows text 178.
        if (!wasShown) {
          EXPECT_EQ(b->GetChild(0)->GetComponent<eng::Text>()->text,
                    LanguageManager::Instance()->LocalLanguage("S02", std::to_string(176 + i)));
        }
      }
    } else if (wasShown) {
      // A round counts when its bubbles disappear, so one still on screen at the end is left out.
      // Hidden bubbles must be back at exactly their starting height, or the next round would
      // drift.
      ++rounds;
      for (size_t i = 0; i < v->bubbleObjList.size(); ++i)
        EXPECT_EQ(v->bubbleObjList[i]->rect().localPosition.y, v->initPosY[i]);
    }
    wasShown = shown.size() == 2u;
    h.step(1);
  }
  // Rounds of 10 s shown and 5 to 10 s apart: 12 to 20 in five minutes.
  EXPECT_GE(rounds, 12);
  // The shortest cycle is 10 + 5 = 15 seconds, and 300 / 15 = 20 is the upper bound. The longest,
  // 20 seconds, gives 15, so the lower bound leaves some room.
  EXPECT_LE(rounds, 20);
}

TEST_F(LobbyPopups, NoTipsPastTheBeginnerLevelsOrWithoutALevel) {
  for (const char* answer : {R"({"code":0,"data":{"gameLevel":4}})", R"({"code":1})"}) {
    SCOPED_TRACE(answer);
    http->Script("/user/gameLevel", zbtest::Json(answer));
    EnterLobby();
    // 20 seconds is twice the longest pause between rounds, so tips that were merely late would
    // have shown by then.
    h.stepSeconds(20);
    EXPECT_TRUE(shownBubbles().empty());
  }
}

TEST_F(LobbyPopups, TheCoinPopUpShowsWinningsOfAtLeastTheThresholdOnce) {
  struct Case {
    int ramAmt;
    double won;
    bool shows;
  };
  // Winnings equal to the threshold count as enough: 30 opens the pop-up and 29 does not.
  for (const Case c : {Case{0, 500, false}, Case{30, 30, true}, Case{30, 29, false}}) {
    SCOPED_TRACE(c.won);
    user->ramAmt = c.ramAmt;
    user->getCoinAmt = c.won;
    EnterLobby();
    EXPECT_EQ(h.isActive("coinViewPanel"), c.shows);
    if (c.ramAmt != 0) {
      // Winnings below the threshold are set to 0 on entry, while those shown stay until the
      // pop-up closes by itself after ten seconds.
      EXPECT_EQ(user->getCoinAmt, c.shows ? c.won : 0);
    }
    h.stepSeconds(10.1);
    EXPECT_FALSE(h.isActive("coinViewPanel"));
    if (c.ramAmt != 0) {
      EXPECT_EQ(user->getCoinAmt, 0);
    }
  }
}

TEST_F(LobbyPopups, ThePopUpShowsTheAmountAndTheMessageAndTurnsItsLight) {
  user->getCoinAmt = 1234567;
  user->ramEngMsg = "You won big!";
  EnterLobby();
  ASSERT_TRUE(h.isActive("coinViewPanel"));
  EXPECT_EQ(h.text("coinAmountText"), "1.234.567");
  EXPECT_EQ(h.text("explanationText"), "You won big!");
  EXPECT_EQ(h.text("coinMallButtonText"), LanguageManager::Instance()->LocalLanguage("S02", "183"));
  EXPECT_EQ(h.text("toggleText"), LanguageManager::Instance()->LocalLanguage("S02", "184"));
  const float before = coin()->coinLight->rect().rotationZ;
  h.step(10);
  // rotateSpeed is the turn per frame, so ten frames give ten times its value.
  EXPECT_NEAR(coin()->coinLight->rect().rotationZ - before, 10 * coin()->rotateSpeed, 2.01f);
}

TEST_F(LobbyPopups, NotTodayKeepsThePopUpAwayForTheRestOfTheDayOnly) {
  user->getCoinAmt = 100;
  EnterLobby();
  coin()->todayToggle->setIsOn(true);
  h.stepSeconds(10.1);  // the automatic close stores the choice too
  EXPECT_EQ(h.engine().prefs().GetInt("COIN_VIEW_TODAY"), 1);
  EXPECT_EQ(h.engine().prefs().GetString("COIN_VIEW_DATE"), "20261227");

  // The automatic close has set the winnings to 0, so they are given again; otherwise the pop-up
  // would stay away for lack of coins and the test would prove nothing about the stored choice.
  user->getCoinAmt = 100;
  EnterLobby();
  EXPECT_FALSE(h.isActive("coinViewPanel"));
  h.engine().wallClock().setLocal({2026, 12, 28, 10, 0, 0, 0});
  // The winnings are not set again here: the entry that kept the pop-up away left the 100 in
  // place, and the new day shows it.
  EnterLobby();
  EXPECT_TRUE(h.isActive("coinViewPanel"));

  // A close by hand with the toggle off stores nothing and leaves the winnings.
  h.engine().prefs().DeleteKey("COIN_VIEW_TODAY");
  ASSERT_TRUE(h.tap("coinViewCloseBt"));
  EXPECT_FALSE(h.isActive("coinViewPanel"));
  EXPECT_FALSE(h.engine().prefs().HasKey("COIN_VIEW_TODAY"));
  // Waits past the ten seconds to show that the automatic close, which would clear the winnings,
  // no longer acts after a close by hand.
  h.stepSeconds(11);
  EXPECT_EQ(user->getCoinAmt, 100);
}

TEST_F(LobbyPopups, TheCoinMallButtonClosesThePopUpAndOpensTheCoinMall) {
  user->getCoinAmt = 100;
  http->Script("/choco/chocoChangeView", zbtest::Json(R"({"code":0,"data":{}})"));
  EnterLobby();
  ASSERT_TRUE(h.tap("coinMallBt"));
  EXPECT_FALSE(h.isActive("coinViewPanel"));
  h.step(3);
  EXPECT_EQ(http->requestsTo("/choco/chocoChangeView").size(), 1u);
}

}  // namespace
