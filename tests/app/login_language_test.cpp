// The player's language across the screens: a switch from the tutorial or the settings
// relabels what is on screen, and the next start shows the log-in screen in that language.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/language_xml.h"
#include "app/login_prefs.h"
#include "login_test_support.h"

namespace {

using com::qx::game::LanguageXml;
using logintest::Backend;
using logintest::World;

// The texts of the language table that differ between the two languages, by language.
struct TableTexts {
  // The two sets let a label be traced back to its language by its text alone.
  std::set<std::string> english, national;
};

// Reads the table on first use and keeps it for the rest of the run. If the table cannot be parsed
// both sets stay empty, and the tests' minimum of ten labels then fails.
const TableTexts& OneLanguageTexts() {
  static const TableTexts texts = [] {
    std::ifstream in(zbtest::ResourceRoot() / "Xml" / "language.xml");
    std::stringstream all;
    all << in.rdbuf();
    TableTexts t;
    auto doc = LanguageXml::LoadXml(all.str());
    if (!doc) return t;
    for (pugi::xml_node scene : doc->child("language").children("scene"))
      for (pugi::xml_node element : scene.children("element")) {
        const std::string id = element.attribute("id").value();
        const std::string eng = LanguageXml::GetElementValue(scene, id, "english");
        const std::string nat = LanguageXml::GetElementValue(scene, id, "nation");
        // A text that is the same in both languages says nothing about which one is on screen.
        if (eng == nat) continue;
        t.english.insert(eng);
        t.national.insert(nat);
      }
    return t;
  }();
  return texts;
}

// Walks the tree depth first and stops at an inactive object, so hidden panels and everything
// under them are left out. The object's name is stored with the text so that a failed comparison
// shows which label is wrong.
void CollectShown(const eng::GameObject* o, std::vector<std::string>& out) {
  if (!o->activeInHierarchy()) return;
  if (auto* t = o->GetComponent<eng::Text>(); t && t->isActiveAndEnabled() && !t->text.empty())
    out.push_back(o->name() + " \"" + t->text + "\"");
  for (const eng::GameObject* c : o->children()) CollectShown(c, out);
}

// Every label on screen whose text is one of the table's texts in `language` only.
std::vector<std::string> ShownIn(World& w, const std::string& language) {
  // Any value other than "eng" selects the national texts.
  const std::set<std::string>& texts =
      language == "eng" ? OneLanguageTexts().english : OneLanguageTexts().national;
  std::vector<std::string> shown;
  for (eng::Scene* s : w.h.engine().scenes().running())
    for (const eng::GameObject* r : s->roots()) CollectShown(r, shown);
  std::vector<std::string> out;
  for (const std::string& label : shown) {
    // Takes the text back out of the label. For faqText "FAQ" the length is 13 and the match is at
    // 7, so the text starts at 9 and is 13 - 7 - 3 = 3 characters long.
    const size_t quote = label.find(" \"");
    if (texts.count(label.substr(quote + 2, label.size() - quote - 3))) out.push_back(label);
  }
  return out;
}

// Looks a text up in a given language by switching the player's language for the one call and then
// restoring it, so the expected value does not depend on the switch under test.
std::string Text(World& w, const char* sheet, const char* element, const std::string& language) {
  const std::string keep = w.user->languageType;
  w.user->languageType = language;
  std::string text = w.text(sheet, element);
  w.user->languageType = keep;
  return text;
}

// A first run as a guest to the lobby, where the tutorial asks for the language.
void FirstRunToTutorial(World& w) {
  w.StartAtLogin();
  ASSERT_TRUE(w.h.tap("guestLoginGo"));
  ASSERT_TRUE(w.h.tap("alertOkBt"));
  // The lobby scene is reached before the tutorial is necessarily up, so the language button is
  // waited for too.
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby") && w.h.isActive("natLanguageBt"); }));
  w.frames(2);
}

TEST(LoginLanguage, TheTutorialsChoiceRelabelsEveryLabelOnScreen) {
  Backend backend;
  World w(backend);
  FirstRunToTutorial(w);
  // Without a minimum, the later "no English label left" check would also pass on an empty screen.
  ASSERT_GE(ShownIn(w, "eng").size(), 10u);  // the menus, quick play, the gift box ...
  EXPECT_TRUE(ShownIn(w, "nat").empty());

  ASSERT_TRUE(w.h.tap("natLanguageBt"));
  w.frames(1);
  EXPECT_EQ(ShownIn(w, "eng"), std::vector<std::string>{});
  EXPECT_GE(ShownIn(w, "nat").size(), 10u);
  EXPECT_EQ(w.h.text("UICanvas/MainCanvas/BottomMenu/friendsText"), Text(w, "S02", "129", "nat"));
  EXPECT_EQ(w.h.text("player5"), Text(w, "S02", "142", "nat"));
  // The choice must also be stored, since the next start reads it from the device.
  EXPECT_EQ(w.prefs().GetString(LoginPrefs::LANGUAGE), "nat");
}

TEST(LoginLanguage, TheSettingsSwitchRelabelsEveryLabelOnScreenBothWays) {
  Backend backend;
  World w(backend);
  FirstRunToTutorial(w);
  ASSERT_TRUE(w.h.tap("engLanguageBt"));
  ASSERT_TRUE(w.h.tap("skipTutorialBt"));
  ASSERT_TRUE(w.h.tap("closeTutorialBt"));
  ASSERT_TRUE(w.h.tap("settingBt"));
  // Opens the help tab before the switch, so its labels have already been filled in English once
  // and must be relabelled, not just filled for the first time.
  ASSERT_TRUE(w.h.tap("helpTapBt"));
  w.frames(1);
  EXPECT_EQ(w.h.text("faqText"), Text(w, "S02", "186", "eng"));
  ASSERT_TRUE(w.h.tap("optionTapBt"));
  w.frames(1);
  ASSERT_GE(ShownIn(w, "eng").size(), 10u);

  // The button toggles: this press leads to the national language, and the next one back to
  // English.
  ASSERT_TRUE(w.h.tap("LANArrowBt"));
  w.frames(1);
  EXPECT_EQ(ShownIn(w, "eng"), std::vector<std::string>{});
  EXPECT_EQ(w.h.text("lanOptTxt"), "IND");
  // The help tab was hidden during the switch and hidden labels are not collected, so it has to be
  // opened again to be checked.
  ASSERT_TRUE(w.h.tap("helpTapBt"));
  w.frames(1);
  EXPECT_EQ(w.h.text("faqText"), Text(w, "S02", "186", "nat"));
  EXPECT_EQ(ShownIn(w, "eng"), std::vector<std::string>{});

  ASSERT_TRUE(w.h.tap("optionTapBt"));
  ASSERT_TRUE(w.h.tap("LANArrowBt"));
  w.frames(1);
  EXPECT_EQ(ShownIn(w, "nat"), std::vector<std::string>{});
  EXPECT_EQ(w.h.text("UICanvas/MainCanvas/TopMenu/inviteText"), Text(w, "S02", "124", "eng"));
  EXPECT_EQ(w.prefs().GetString(LoginPrefs::LANGUAGE), "eng");
}

TEST(LoginLanguage, TheNextStartShowsTheLogInScreenInTheChosenLanguage) {
  Backend backend;
  // Both starts use this folder, which carries the stored language and log-in, while the shared
  // backend keeps the guest's account.
  zbtest::TempDir device;
  {
    // The inner scope ends the first client before the second begins; its destructor resets the
    // transport and the trace sink, which would otherwise undo the second client's setup.
    World first(backend, {device.path()});
    FirstRunToTutorial(first);
    ASSERT_TRUE(first.h.tap("natLanguageBt"));
    first.frames(1);
  }

  // The automatic log-in of a returning player.
  World next(backend, {device.path()});
  next.StartAtLogin();
  // The stored log-in makes the next start go on by itself, so this screen appears without a tap
  // and its text must already be in the chosen language.
  ASSERT_TRUE(next.h.isActive("autoLoginGo"));
  EXPECT_EQ(next.h.text("autoLoginTxt"), Text(next, "S01", "09", "nat"));
  EXPECT_EQ(ShownIn(next, "eng"), std::vector<std::string>{});

  // Logged out through the settings, the log-in buttons show in that language too.
  ASSERT_TRUE(next.pump([&] { return next.inScene("Lobby"); }));
  ASSERT_TRUE(next.h.tap("settingBt"));
  ASSERT_TRUE(next.h.tap("logoutBT"));
  // After logging out, the guest button shows that the screen offers its choices instead of
  // logging in automatically again.
  ASSERT_TRUE(next.pump([&] { return next.inScene("Login") && next.h.isActive("guestLoginGo"); }));
  next.frames(1);
  EXPECT_EQ(next.h.text("guestLoginTxt"), Text(next, "S01", "06", "nat"));
  EXPECT_EQ(next.h.text("fbLoginTxt"), Text(next, "S01", "07", "nat"));
  EXPECT_EQ(next.h.text("googleLoginTxt"), Text(next, "S01", "08", "nat"));
  EXPECT_EQ(next.h.text("termsTxt"), Text(next, "S01", "10", "nat"));
  // The translated terms must keep their link tag as well as their wording.
  EXPECT_NE(next.h.text("termsTxt").find("<link=\"link_1\">"), std::string::npos);
  EXPECT_EQ(ShownIn(next, "eng"), std::vector<std::string>{});
}

}  // namespace
