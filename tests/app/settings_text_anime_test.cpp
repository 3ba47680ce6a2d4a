// The animated-text helper of the table screen and its colours.
#include <gtest/gtest.h>

#include "app/text_anime.h"
#include "engine/text_effects.h"
#include "testsupport/harness.h"

namespace {

TEST(TextAnimeHexColor, ReadsSixOrEightHexDigitsAndAnythingElseIsTransparentBlack) {
  const eng::Color none{0, 0, 0, 0};
  // The last two digits are the alpha: 80 is 128, giving about 0.5. With six digits the alpha is
  // 1.
  EXPECT_EQ(TextAnime::HexColor("FF000080"), (eng::Color{1, 0, 0, 128.0f / 255}));
  EXPECT_EQ(TextAnime::HexColor("00ff00"), (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(TextAnime::HexColor("336699CC"),
            (eng::Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f}));
  // Some of these have a wrong length, such as "FF00000" with seven digits. "GG0000" and "-F0000"
  // have six characters but not six hex digits; the minus sign would pass a plain number parser.
  for (const char* bad : {"", "red", "#FF0000", "FF00000", "FFF", "GG0000", "FF0000 ", "-F0000"})
    EXPECT_EQ(TextAnime::HexColor(bad), none) << "'" << bad << "'";
}

// The helper and its text sit on one object here, but the text is handed to each call, so another
// object's text can be used too.
class TextAnimeTest : public ::testing::Test {
 protected:
  TextAnimeTest() {
    eng::GameObject* o = h.engine().CreateObject("TitleText");
    anime = o->AddComponent<TextAnime>();
    text = o->AddComponent<eng::AnimatedText>();
  }
  zbtest::Harness h;
  TextAnime* anime = nullptr;
  eng::AnimatedText* text = nullptr;
};

TEST_F(TextAnimeTest, APreparedAnimationPlaysItsSectionsAndClearsBothFlagsAtItsEnd) {
  text->SetText("old");
  eng::TaskHandle prepare =
      anime->StartCoroutine(anime->TextAnimation(text, 0, 1, 2, "BIG WIN", 9, 3));
  // No frame has run yet: starting the coroutine carries it to its first wait, by which time the
  // flag, the text and the sections are set.
  EXPECT_TRUE(anime->isPrepare);
  EXPECT_TRUE(text->prepared());
  EXPECT_EQ(text->text(), "BIG WIN");
  // The space counts as a letter.
  EXPECT_EQ(text->letterCount(), 7u);
  const auto& a = text->animations().front();
  EXPECT_EQ(a.intro.front().name,
            eng::TextEffectPresets(eng::TextSection::Intro)[0].actions[0].name);
  EXPECT_EQ(a.mainLoops, 3);
  EXPECT_TRUE(prepare.running());
  h.step(1);
  EXPECT_FALSE(prepare.running());

  eng::TaskHandle play = anime->StartCoroutine(anime->StartTextAnime(text));
  h.step(1);
  EXPECT_TRUE(text->playing());
  const double length = a.Duration();
  // The main section counts once per loop: 0.5 + 1.8 + 0.4 makes 2.7 seconds.
  EXPECT_NEAR(length, 0.5 + 0.6 * 3 + 0.4, 1e-6);
  // This stops 0.2 seconds short of the end, and the next 0.3 seconds cross it, so the flag is
  // seen both before and after it is cleared.
  h.stepSeconds(length - 0.2);
  EXPECT_TRUE(play.running());
  EXPECT_TRUE(anime->isPrepare);
  h.stepSeconds(0.3);
  EXPECT_FALSE(play.running());
  EXPECT_FALSE(anime->isPrepare);
  EXPECT_FALSE(anime->_isEndAnime);
}

TEST_F(TextAnimeTest, ATextDestroyedWhileItPlaysEndsThePlay) {
  eng::GameObject* other = h.engine().CreateObject("Banner");
  auto* banner = other->AddComponent<eng::AnimatedText>();
  // The coroutines run on anime, which outlives the banner. Destroying the banner does not take
  // the play down with its owner; the play has to notice that its text is gone.
  anime->StartCoroutine(anime->TextAnimation(banner, 0, 0, 0, "GONE", 0, 5));
  eng::TaskHandle play = anime->StartCoroutine(anime->StartTextAnime(banner));
  h.step(2);
  ASSERT_TRUE(play.running());
  h.engine().Destroy(other);
  h.step(2);
  EXPECT_FALSE(play.running());
}

TEST_F(TextAnimeTest, AnEmptyTextAndUnknownPresetsKeepWhatTheTextHad) {
  anime->StartCoroutine(anime->TextAnimation(text, 1, 0, 0, "KEEP", 0, 1));
  // Presets 99 and -1 do not exist, so intro 1 and main 0 stay from the first call. Outro 2 does
  // exist and replaces the earlier one, so each section is decided separately.
  anime->StartCoroutine(anime->TextAnimation(text, 99, -1, 2, "", 0, 1));
  const auto& a = text->animations().front();
  EXPECT_EQ(text->text(), "KEEP");
  EXPECT_EQ(a.intro.front().name,
            eng::TextEffectPresets(eng::TextSection::Intro)[1].actions[0].name);
  EXPECT_EQ(a.main.front().name, eng::TextEffectPresets(eng::TextSection::Main)[0].actions[0].name);
  EXPECT_EQ(a.outro.front().name,
            eng::TextEffectPresets(eng::TextSection::Outro)[2].actions[0].name);
}

TEST_F(TextAnimeTest, TheColoursGoToEveryActionOfTheFirstAnimationAsGradients) {
  anime->StartCoroutine(anime->TextAnimation(text, 1, 0, 0, "X", 0, 2));
  auto& a = text->animations().front();
  // The value 2 marks the end colours, so one left alone can be told from one that was set, which
  // gets 0.
  a.ForEachAction([](eng::TextEffectAction& act) { act.endColour.progression = 2; });
  const eng::Color gold = TextAnime::HexColor("FFD700");
  const eng::Color red = TextAnime::HexColor("FF0000");
  text->SetText("Y");  // leaves it unprepared
  anime->TextAnimeColor(text, true, gold, false, red);
  EXPECT_TRUE(text->prepared());
  int actions = 0;
  a.ForEachAction([&](eng::TextEffectAction& act) {
    ++actions;
    EXPECT_EQ(act.startColour.value, gold);
    EXPECT_TRUE(act.startColour.gradient);
    EXPECT_EQ(act.startColour.progression, 0);
    EXPECT_EQ(act.endColour.progression, 2);  // the end colour was not asked for
  });
  // The count also proves that the checks inside the lambda ran.
  EXPECT_EQ(actions, 5);  // drop + settle, grow + shrink, fade out
  anime->TextAnimeColor(text, false, gold, true, red);
  a.ForEachAction([&](eng::TextEffectAction& act) {
    EXPECT_EQ(act.endColour.value, red);
    EXPECT_EQ(act.endColour.progression, 0);
  });
}

}  // namespace
