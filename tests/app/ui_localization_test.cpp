/*
 * Fills UI labels from a small language table and checks their text and pictures as the player's
 * language changes. LabelFixture writes the table to a temporary folder, starts the engine harness
 * on it and hands out text widgets; the tests then set languageType, step frames and read the
 * widgets back. Three ways of updating are told apart: Localization waits for the switch that
 * OnClickLocalization flips, the lobby renderers rewrite on each step, and the canvas managers
 * write when LanguageUpdate is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/lobby_frame_renderers.h"
#include "app/localization.h"
#include "app/main_canvas_mananger.h"
#include "app/ui_canvas_manager.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "testsupport/harness.h"

namespace {

// A table whose texts name their element: "eng-142" / "nat-142".
std::string NamedTable() {
  std::string xml = "<language><scene id='S02'>";
  // These are the element ids the tests below ask for, so a label added to a test needs its id
  // here too.
  for (int id : {124, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 142, 143})
    xml += "<element id='" + std::to_string(id) + "'><english>eng-" + std::to_string(id) +
           "</english><nation>nat-" + std::to_string(id) + "</nation></element>";
  // Element 3 has two places to fill, and its two languages differ in a single word, "of" against
  // "dari", which is enough to tell which one was used.
  xml +=
      "<element id='3'><english>Bonus {0} of {1}</english><nation>Bonus {0} dari {1}</nation>"
      "</element></scene></language>";
  return xml;
}

// The order of work in the constructor matters: the table must be on disk before the harness
// starts on that folder, and the singletons are fetched once the harness exists.
struct LabelFixture {
  LabelFixture() {
    std::filesystem::create_directories(dir.path() / "Xml");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the harness can read the file.
    std::ofstream(dir.path() / "Xml" / "language.xml") << NamedTable();
    zbtest::HarnessOptions o;
    o.resourceRoot = dir.path();
    harness = std::make_unique<zbtest::Harness>(o);
    user = UserData::Instance();
    lang = LanguageManager::Instance();
  }
  eng::Text* label(const std::string& name) {
    return harness->engine().CreateObject(name)->AddComponent<eng::Text>();
  }
  // Declared before the harness, so it is destroyed after it: the folder outlives the engine that
  // reads from it.
  zbtest::TempDir dir;
  std::unique_ptr<zbtest::Harness> harness;
  UserData* user = nullptr;
  LanguageManager* lang = nullptr;
};

TEST(Localization, FirstFrameWritesTheLabelInThePlayersLanguage) {
  LabelFixture f;
  f.user->languageType = "eng";
  eng::Text* text = f.label("Title");
  auto* loc = text->gameObject()->AddComponent<Localization>("S02", "3");
  // cashText goes into place {0} and addText into {1}. Both are set after the component is added
  // and still count, because the label is filled in the first frame.
  loc->cashText = "5K";
  loc->addText = "7";
  EXPECT_EQ(text->text, "");
  f.harness->step(1);
  EXPECT_EQ(loc->conversionTxt.get(), text);  // the text widget on its own object
  // Index 0 holds the nation text and index 1 the English one, whichever language is shown.
  EXPECT_EQ(loc->languageStr[0], "Bonus {0} dari {1}");
  EXPECT_EQ(loc->languageStr[1], "Bonus {0} of {1}");
  EXPECT_EQ(text->text, "Bonus 5K of 7");
}

TEST(Localization, TheWatcherFollowsTheNationalSwitch) {
  LabelFixture f;
  f.user->languageType = "eng";
  eng::Text* text = f.label("Invite");
  text->gameObject()->AddComponent<Localization>("S02", "124");
  f.harness->step(2);
  EXPECT_EQ(text->text, "eng-124");
  // The settings switch the language, then the switch flips.
  f.user->languageType = "nat";
  f.harness->step(3);
  EXPECT_EQ(text->text, "eng-124");  // the label waits for the switch
  // Only this call lets the waiting label move on; the changed languageType alone left it at
  // "eng-124" for three frames.
  f.lang->OnClickLocalization("nat");
  f.harness->step(2);
  EXPECT_EQ(text->text, "nat-124");
  f.user->languageType = "eng";
  f.lang->OnClickLocalization("eng");
  f.harness->step(2);
  EXPECT_EQ(text->text, "eng-124");
}

TEST(Localization, ALanguageThatDisagreesWithTheSwitchDoesNotSpin) {
  // Either disagreement leaves the watcher's wait already over at every round; each round
  // waits a frame, so the frames finish and the label keeps the player's language.
  for (bool english : {false, true}) {
    LabelFixture f;
    f.user->languageType = english ? "eng" : "nat";
    // The switch is set to the opposite of languageType before the label exists, so the two
    // disagree from its first frame on.
    f.lang->OnClickLocalization(english ? "nat" : "eng");
    eng::Text* text = f.label("Invite");
    text->gameObject()->AddComponent<Localization>("S02", "124");
    f.harness->step(30);
    EXPECT_EQ(text->text, english ? "eng-124" : "nat-124");
  }
}

TEST(Localization, DeactivationClearsAndActivationRefills) {
  LabelFixture f;
  f.user->languageType = "eng";
  eng::Text* text = f.label("Title");
  auto* loc = text->gameObject()->AddComponent<Localization>("S02", "3");
  loc->cashText = "5K";
  f.harness->step(1);
  // addText was never set, so place {1} is filled with nothing and the text ends in a space.
  EXPECT_EQ(text->text, "Bonus 5K of ");
  text->gameObject()->SetActive(false);
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(loc->languageStr[0], "");
  EXPECT_EQ(loc->cashText, "");
  // Language and switch both change while the label is inactive, so activation has to look the
  // texts up again instead of restoring the old ones.
  f.user->languageType = "nat";
  f.lang->OnClickLocalization("nat");
  text->gameObject()->SetActive(true);
  // No frame is stepped in between: SetActive itself refills the label. The two spaces in a row
  // are where the cleared cashText stood.
  EXPECT_EQ(text->text, "Bonus  dari ");
  EXPECT_EQ(loc->languageStr[1], "Bonus {0} of {1}");
  f.harness->step(2);
  EXPECT_EQ(text->text, "Bonus  dari ");
}

TEST(Localization, APlainTextWidgetIsRefilledOnActivation) {
  LabelFixture f;
  f.user->languageType = "eng";
  eng::Text* own = f.label("Own");
  eng::Text* plain = f.label("Plain");
  auto* loc = own->gameObject()->AddComponent<Localization>("S02", "142");
  // With conversionTmTxt set, the text goes to that widget; the one on the component's own object
  // stays unfilled and conversionTxt is not bound.
  loc->conversionTmTxt = plain;
  f.harness->step(1);
  EXPECT_EQ(plain->text, "eng-142");
  EXPECT_EQ(own->text, "");
  EXPECT_FALSE(loc->conversionTxt);
  own->gameObject()->SetActive(false);
  EXPECT_EQ(plain->text, "eng-142");  // only the effect widget is cleared
  f.user->languageType = "nat";
  own->gameObject()->SetActive(true);
  EXPECT_EQ(plain->text, "nat-142");
}

TEST(LabelRenderers, RewriteEveryFrameInTheCurrentLanguage) {
  LabelFixture f;
  eng::GameObject* lobby = f.harness->engine().CreateObject("Lobby");
  auto* quick = lobby->AddComponent<QuickPlayTextRenderer>();
  auto* bottom = lobby->AddComponent<BottomMenuTextRenderer>();
  auto* top = lobby->AddComponent<TopMenuTextRender>();
  // Each entry holds the address of a renderer's field, so the loop below can attach a widget
  // through it and the checks can read the same field later.
  const std::vector<std::pair<eng::Ref<eng::Text>*, std::string>> labels = {
      {&quick->player5, "142"},      {&quick->player7, "143"},       {&bottom->friendsText, "129"},
      {&bottom->messageText, "130"}, {&bottom->calendarText, "131"}, {&bottom->missionText, "132"},
      {&bottom->rankingText, "133"}, {&bottom->settingText, "134"},  {&top->inviteText, "124"},
      {&top->giftBoxText, "126"},    {&top->safeBoxText, "127"},     {&top->otherGameText, "128"},
  };
  for (auto& [field, id] : labels) *field = f.label("L" + id);
  // OnClickLocalization is not called here: the renderers follow languageType by themselves,
  // within one frame. The second "eng" shows that they also change back.
  for (const char* language : {"eng", "nat", "eng"}) {
    f.user->languageType = language;
    f.harness->step(1);
    for (auto& [field, id] : labels) EXPECT_EQ((*field)->text, std::string(language) + "-" + id);
  }
  quick->player7 = nullptr;  // a missing widget is skipped
  f.harness->step(1);
}

TEST(LabelRenderers, TheLanguageButtonShowsItsPictureEveryFrame) {
  LabelFixture f;
  eng::GameObject* button = f.harness->engine().CreateObject("LanguageButton");
  auto* image = button->AddComponent<eng::Image>();
  auto* renderer = button->AddComponent<LobbyButtonLanguage>();
  // The English picture comes first and the national one second, the reverse of the order in
  // languageStr.
  renderer->languageImg = {eng::MakeSprite("lang_eng", 8, 8), eng::MakeSprite("lang_nat", 8, 8)};
  for (auto [language, picture] : {std::pair{"eng", "lang_eng"}, std::pair{"nat", "lang_nat"},
                                   std::pair{"", "lang_nat"}, std::pair{"eng", "lang_eng"}}) {
    f.user->languageType = language;
    f.harness->step(1);
    EXPECT_EQ(image->spriteName(), picture) << language;
  }
}

TEST(LabelRenderers, TheCanvasManagersRewriteOnlyWhenTold) {
  LabelFixture f;
  eng::GameObject* lobby = f.harness->engine().CreateObject("Lobby");
  auto* main = lobby->AddComponent<MainCanvasMananger>();
  auto* ui = lobby->AddComponent<UICanvasManager>();
  // Both references are bound as soon as the components are added, before any frame runs.
  EXPECT_EQ(main->Language.get(), f.lang);
  EXPECT_EQ(ui->Common.get(), CommonFunction::Instance());
  const std::vector<std::pair<eng::Ref<eng::Text>*, std::string>> labels = {
      {&main->inviteText, "124"},    {&main->giftBoxText, "126"}, {&main->safeBoxText, "127"},
      {&main->otherGameText, "128"}, {&main->friendsText, "129"}, {&main->messageText, "130"},
      {&main->calendarText, "131"},  {&main->missionText, "132"}, {&main->rankingText, "133"},
      {&main->settingText, "134"},   {&ui->player5, "142"},       {&ui->player7, "143"},
      {&ui->limbeScript, "135"},     {&ui->vaneScript, "136"},
  };
  for (auto& [field, id] : labels) *field = f.label("L" + id);
  // Ties an image field to its pair of sprites; the sprites are named after the picture plus
  // "_eng" or "_nat", so a check can build the expected name from the language.
  struct Picture {
    eng::Ref<eng::Image>* image;
    std::array<eng::SpritePtr, 2>* sprites;
    std::string name;
  };
  const std::vector<Picture> pictures = {
      {&main->chooseStake, &main->chooseStakeSprites, "stake"},
      {&main->freeChipButton, &main->freeChipButtonSprites, "freeChip"},
      {&ui->rouletteTitle, &ui->rouletteTitleSprites, "roulette"},
  };
  for (const Picture& p : pictures) {
    *p.image = f.harness->engine().CreateObject(p.name)->AddComponent<eng::Image>();
    *p.sprites = {eng::MakeSprite(p.name + "_eng", 4, 4), eng::MakeSprite(p.name + "_nat", 4, 4)};
  }
  for (const char* language : {"nat", "eng"}) {
    f.user->languageType = language;
    f.harness->step(1);
    main->LanguageUpdate();
    ui->LanguageUpdate();
    for (auto& [field, id] : labels) EXPECT_EQ((*field)->text, std::string(language) + "-" + id);
    for (const Picture& p : pictures) EXPECT_EQ((*p.image)->spriteName(), p.name + "_" + language);
  }
  f.user->languageType = "nat";
  // The loop ended with "eng", so a manager that rewrote by itself would show "nat-124" after
  // these frames.
  f.harness->step(2);
  EXPECT_EQ(main->inviteText->text, "eng-124");  // not before LanguageUpdate
}

}  // namespace
