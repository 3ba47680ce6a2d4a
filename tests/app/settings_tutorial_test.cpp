// The lobby's first-run tutorial: the language choice, the pages and their buttons.
#include <gtest/gtest.h>

#include "app/gift_box_link.h"
#include "app/tutorial.h"
#include "settings_fixture.h"

namespace {

using settingstest::LobbyFixture;

class TutorialTest : public LobbyFixture {
 protected:
  // The page patterns in these tests are four characters long, so the number of pages is checked
  // before any test runs.
  void SetUp() override {
    LobbyFixture::SetUp();
    tutorial = h.engine().FindObjectOfType<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->pageArray.size(), 4u);
  }
  // Which pages show, as "0101".
  std::string Pages() const {
    std::string s;
    for (const auto& p : tutorial->pageArray) s += p->activeSelf() ? '1' : '0';
    return s;
  }
  bool Next() const { return tutorial->nextButton->activeSelf(); }
  bool Previous() const { return tutorial->previousButton->activeSelf(); }

  Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, OpeningAsksForTheLanguageAndOpensTheGiftBoxBeneath) {
  http->Script("/giftBox/giftList",
               zbtest::Json(R"({"code":0,"data":[{"giftNo":1,"engTitle":"T","natTitle":"T",)"
                            R"("regDate":"","list":[{"A":5,"B":0,"C":0}]}]})"));
  // The box must start closed, or the wait at the end would prove nothing.
  ASSERT_FALSE(h.isActive("GiftBoxGo"));
  tutorial->OpenTutorial();
  EXPECT_TRUE(h.isActive("chooseLanguage"));
  EXPECT_FALSE(h.isActive("description"));
  // The language question is there at once, while the box is given some frames to appear.
  ASSERT_TRUE(h.stepUntil([&] { return h.isActive("GiftBoxGo"); }, 30));
}

TEST_F(TutorialTest, WithoutAGiftBoxTheTutorialStillOpens) {
  h.engine().Destroy(h.find("GiftBox"));
  // The frame lets the destruction take effect before the lookup confirms that the box is gone.
  h.step(1);
  ASSERT_EQ(FindGiftBox(h.engine()), nullptr);
  tutorial->OpenTutorial();
  EXPECT_TRUE(h.isActive("chooseLanguage"));
}

TEST_F(TutorialTest, TheLanguageChoiceIsStoredShownInTheSettingsAndUsedByThePages) {
  tutorial->OpenTutorial();
  ASSERT_TRUE(h.tap("natLanguageBt"));
  EXPECT_EQ(user->languageType, "nat");
  EXPECT_EQ(h.engine().prefs().GetString("LANGUAGE"), "nat");
  // The settings label differs from the stored value: "nat" is shown as "IND".
  EXPECT_EQ(settings->lanOptTxt->text, "IND");
  EXPECT_FALSE(h.isActive("chooseLanguage"));
  EXPECT_EQ(h.text("descriptionTxt"), S02("141", "nat"));
  ASSERT_TRUE(h.tap("enableTutorialBt"));
  EXPECT_EQ(h.text("page0Txt0"), S02("176", "nat"));
  EXPECT_EQ(h.text("page0Txt1"), S02("177", "nat"));

  // Opening again brings the question back, and the second choice replaces the first in both the
  // label and the preferences.
  tutorial->OpenTutorial();
  ASSERT_TRUE(h.tap("engLanguageBt"));
  EXPECT_EQ(settings->lanOptTxt->text, "ENG");
  EXPECT_EQ(h.engine().prefs().GetString("LANGUAGE"), "eng");
}

// The walk goes forward, back and forward again, checking the page together with both buttons,
// because each move has to update all three.
TEST_F(TutorialTest, NextAndPreviousShowOnePageAndHideTheButtonsAtTheEnds) {
  tutorial->OpenTutorial();
  ASSERT_TRUE(h.tap("engLanguageBt"));
  ASSERT_TRUE(h.tap("enableTutorialBt"));
  EXPECT_EQ(Pages(), "1000");
  EXPECT_TRUE(Next());
  EXPECT_FALSE(Previous());

  ASSERT_TRUE(h.tap("nextButton"));
  EXPECT_EQ(Pages(), "0100");
  EXPECT_TRUE(Previous());
  ASSERT_TRUE(h.tap("previousButton"));
  EXPECT_EQ(Pages(), "1000");
  EXPECT_FALSE(Previous());
  EXPECT_TRUE(Next());

  ASSERT_TRUE(h.tap("nextButton"));
  ASSERT_TRUE(h.tap("nextButton"));
  EXPECT_EQ(Pages(), "0010");
  EXPECT_TRUE(Next());
  EXPECT_TRUE(Previous());
  ASSERT_TRUE(h.tap("nextButton"));  // from the second-to-last page
  // The last page hides both buttons, so previousButton is gone here although there are pages
  // before this one.
  EXPECT_EQ(Pages(), "0001");
  EXPECT_FALSE(Next());
  EXPECT_FALSE(Previous());
  EXPECT_EQ(tutorial->pageIndex, 3);

  // The button is hidden now and cannot be tapped, so the handler is called directly to check its
  // own bound on the index.
  tutorial->OnClickNextPage();  // past the end: nothing
  EXPECT_EQ(tutorial->pageIndex, 3);
  EXPECT_EQ(Pages(), "0001");
  // The handler for going back still works from the last page: the index goes from 3 to 2 and
  // nextButton returns.
  tutorial->OnClickPreviousPage();
  EXPECT_EQ(Pages(), "0010");
  EXPECT_TRUE(Next());
}

TEST_F(TutorialTest, SkipShowsOnlyTheLastPageAndCloseHidesIt) {
  tutorial->OpenTutorial();
  ASSERT_TRUE(h.tap("engLanguageBt"));
  ASSERT_TRUE(h.tap("enableTutorialBt"));
  // Skipping starts from the second page, so the page that was showing has to be hidden as well.
  ASSERT_TRUE(h.tap("nextButton"));
  ASSERT_TRUE(h.tap("skipTutorialBt"));
  EXPECT_EQ(Pages(), "0001");
  EXPECT_FALSE(Next());
  EXPECT_FALSE(Previous());
  EXPECT_FALSE(h.isActive("description"));
  EXPECT_FALSE(h.isActive("chooseLanguage"));
  EXPECT_EQ(h.text("closeTutorialText"), S02("150"));

  ASSERT_TRUE(h.tap("closeTutorialBt"));
  // Closing leaves no page showing, and neither of the two opening panels comes back.
  EXPECT_EQ(Pages(), "0000");
  EXPECT_FALSE(h.isActive("description"));
  EXPECT_FALSE(h.isActive("chooseLanguage"));
}

}  // namespace
