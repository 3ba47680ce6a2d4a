// The room tip: loaded once the room is entered, shown once per run after a hand; the rules
// pages in the player's language.
#include "table/guide_game_guide.h"
#include "table/rules_rules.h"
#include "table_fixture.h"

namespace {

constexpr const char* kTip = "/game/roomRpView";

// The request goes out during room entry, so the answer must be scripted first; the few frames
// after entry let it arrive before a test looks at the guide.
class GuideTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    // Scripted before the room is entered: the guide asks as soon as the stake is known.
    http->Script(kTip, answer);
    TableTest::SetUp();
    guide = h.engine().Find("GameGuide")->GetComponent<GameGuide>();
    ASSERT_TRUE(guide);
    h.step(5);
  }
  // Starts the after-hand coroutine directly, which spares the tests from playing a hand.
  void ShowAfterHand() { guide->StartCoroutine(guide->GameGuideCor()); }
  bool Shown() const { return guide->gameGuide->activeSelf(); }

  // Kept as a member so that a derived fixture can replace it before SetUp scripts it.
  zbtest::FakeAnswer answer =
      zbtest::Json(R"({"code":0,"data":{"engMsg":"Pairs win","natMsg":"Pares ganan"}})");
  eng::Ref<GameGuide> guide;
};

TEST_F(GuideTest, AsksOnceWithTheRoomsStakeAndShowsTheTipOncePerRun) {
  auto asked = http->requestsTo(kTip);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "stake", "authCode"}));
  EXPECT_EQ(asked[0].field("stake"), "100");
  // The text is in place before the bubble is ever shown, and it comes from engMsg rather than
  // natMsg.
  EXPECT_EQ(guide->gameGuideText->text, "Pairs win");

  ShowAfterHand();
  h.step(1);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(user->isGameGuideOpen);
  h.stepSeconds(1);
  EXPECT_TRUE(guide->isStart);
  EXPECT_FLOAT_EQ(guide->background->rect().localScale.x, 1);
  h.stepSeconds(4.5);  // closes after 5 s
  EXPECT_FALSE(guide->isStart);
  EXPECT_TRUE(Shown());
  // About 5.5 s have passed and only the bubble has closed; this brings the total to 21 s, by
  // which time the whole guide is hidden.
  h.stepSeconds(15.5);
  EXPECT_FALSE(Shown());

  // A later hand shows nothing and asks nothing.
  ShowAfterHand();
  h.step(3);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(http->requestsTo(kTip).size(), 1u);
}

TEST_F(GuideTest, TapWhileTheBubbleMovesIsIgnored) {
  // The resting position is read before the first tap, as both later positions are measured from
  // it.
  const float x = guide->speaker->rect().localPosition.x;
  guide->OnClickGameGuide();
  // Three frames put the slide under way but not at its end, which the next assertion confirms.
  h.step(3);
  ASSERT_TRUE(guide->isMoving);
  guide->OnClickGameGuide();  // ignored: the slide goes on to open
  h.stepSeconds(1);
  EXPECT_FALSE(guide->isMoving);
  EXPECT_TRUE(guide->isStart);
  EXPECT_NEAR(guide->speaker->rect().localPosition.x, x - GameGuide::kSpeakerSlide, 0.01);
  // Once the slide has ended a tap counts again and closes the bubble, bringing the speaker back.
  guide->OnClickGameGuide();
  h.stepSeconds(1);
  EXPECT_FALSE(guide->isStart);
  EXPECT_NEAR(guide->speaker->rect().localPosition.x, x, 0.01);
  EXPECT_FLOAT_EQ(guide->background->rect().localScale.x, 0);
}

TEST_F(GuideTest, BobsTwiceWhileClosedAndComesBackToItsPlace) {
  ShowAfterHand();
  h.step(1);
  const float y = guide->test->rect().localPosition.y;
  // 5 s until the bubble closes, 4 s of rest, and 0.1 s to land inside the upward movement.
  h.stepSeconds(5 + 4 + 0.1);  // the first bob has begun
  EXPECT_GT(guide->test->rect().localPosition.y, y);
  // Long enough for the animation coroutine to finish by itself; a bob that added up its offsets
  // would leave y away from its start.
  h.stepSeconds(11);
  EXPECT_NEAR(guide->test->rect().localPosition.y, y, 0.01);
  EXPECT_FALSE(guide->animationCor.running());
}

struct BadTip {
  const char* name;
  zbtest::FakeAnswer answer;
  friend void PrintTo(const BadTip& c, std::ostream* os) { *os << c.name; }
};

// The bad answer has to replace the default before the base SetUp runs, because that is where it
// is scripted and the room entered.
class GuideBadTip : public GuideTest, public ::testing::WithParamInterface<BadTip> {
 protected:
  void SetUp() override {
    answer = GetParam().answer;
    GuideTest::SetUp();
  }
};

TEST_P(GuideBadTip, NoTipIsShown) {
  EXPECT_TRUE(guide->data.is_null());
  ShowAfterHand();
  h.stepSeconds(1);
  EXPECT_FALSE(Shown());
  // The once-per-run flag stays down, since no tip was shown.
  EXPECT_FALSE(user->isGameGuideOpen);
}

// Each row fails at a different point: a non-zero code despite usable data, data absent, data of
// the wrong type, a body that does not parse, and no answer at all.
INSTANTIATE_TEST_SUITE_P(
    Answers, GuideBadTip,
    ::testing::Values(BadTip{"code", zbtest::Json(R"({"code":3,"data":{"engMsg":"x"}})")},
                      BadTip{"noData", zbtest::Json(R"({"code":0})")},
                      BadTip{"dataNotObject", zbtest::Json(R"({"code":0,"data":"x"})")},
                      BadTip{"notJson", zbtest::Json("<html>")},
                      BadTip{"down", zbtest::NetworkDown()}),
    [](const auto& i) { return std::string(i.param.name); });

// The language set on the user and the picture sheet expected for it are separate, because several
// languages share the English sheet.
struct RulesCase {
  std::string language;
  std::string pictureSheet;
  friend void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.language; }
};

class GuideRules : public GuideTest, public ::testing::WithParamInterface<RulesCase> {};

TEST_P(GuideRules, PagesInThePlayersLanguageBuiltOnce) {
  // Set before the first tap, since the pages are built when the rules are opened.
  user->languageType = GetParam().language;
  auto* rules = h.engine().Find("Rules")->GetComponent<Rules>();
  ASSERT_TRUE(h.tap("rulesBt"));
  h.step(1);
  EXPECT_TRUE(rules->rulesGo->activeSelf());
  ASSERT_EQ(rules->rulesContentTf->childCount(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(rules->rulesObj[k]->GetComponent<RulesInfo>()->rulesImg->spriteName(),
              "Image/InGame/rules_" + GetParam().pictureSheet + "_" + std::to_string(k + 1));
  ASSERT_TRUE(h.tap("rulesCloseBt"));
  h.step(1);
  EXPECT_FALSE(rules->rulesGo->activeSelf());
  // Opening a second time must reuse the three pages; building them again would give six children.
  rules->OnClickActiveRules();
  EXPECT_EQ(rules->rulesContentTf->childCount(), 3u);
}

// Only "nat" has its own sheet; another language or an empty setting falls back to "eng".
INSTANTIATE_TEST_SUITE_P(Languages, GuideRules,
                         ::testing::Values(RulesCase{"nat", "nat"}, RulesCase{"eng", "eng"},
                                           RulesCase{"kor", "eng"}, RulesCase{"", "eng"}),
                         [](const auto& i) {
                           // GoogleTest does not accept an empty parameter name, so the empty
                           // language gets a word of its own.
                           return i.param.language.empty() ? std::string("empty")
                                                           : i.param.language;
                         });

}  // namespace
