/*
 * Checks the path from a language table to the text on screen. LanguageXml parses the table and
 * queries it, Language holds one table and a selected sheet, and LanguageManager looks texts up by
 * the user's language and fills in their arguments. Most tests write a small table to a temporary
 * resource folder and start a harness on it, so the folder has to exist before the harness does.
 * The language is shared state in UserData, which the tests set before each lookup that depends on
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/language_xml.h"
#include "app/user_data.h"
#include "testsupport/harness.h"

namespace {

// Element 142 is in both sheets, so a lookup in the wrong sheet shows up as a wrong text. In a raw
// string \n stays a backslash and an n; the lookups expect a real line break there, with the outer
// spaces gone.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<language>
  <scene id="S02">
    <element id="142"><english>Five players</english><nation>Lima pemain</nation></element>
    <element id="7"><english>  First line\nSecond line  </english><nation> Baris satu\nBaris dua </nation></element>
    <element id="9"><english>Win {0} chips</english><nation>Menang {0} chip</nation></element>
    <element id="10"><english>{0} of {1} {</english><nation>{0} dari {1} {</nation></element>
    <element id="11"><english>{{{0}}}</english><nation>{{{0}}}</nation></element>
    <element id="12"><english>English only</english></element>
  </scene>
  <scene id="S01">
    <element id="142"><english>Other sheet</english><nation>Lembar lain</nation></element>
  </scene>
</language>
)";

// An engine whose resource folder holds only the given language table.
struct TableFixture {
  // An empty string writes no file at all, which stands for a missing table.
  explicit TableFixture(const std::string& table) {
    if (!table.empty()) {
      std::filesystem::create_directories(dir.path() / "Xml");
      // The stream is a temporary, so the file is flushed and closed by the end of this statement.
      std::ofstream(dir.path() / "Xml" / "language.xml") << table;
    }
  }
  zbtest::HarnessOptions options() const {
    zbtest::HarnessOptions o;
    o.resourceRoot = dir.path();
    return o;
  }
  // The folder is removed with the fixture, so tests declare the fixture before the harness that
  // reads from it.
  zbtest::TempDir dir;
};

struct LookupCase {
  const char* languageType;
  const char* sheet;
  const char* element;
  LangArgs args;
  const char* expected;
};

TEST(LanguageManager, LooksUpFormatsAndNeverFails) {
  TableFixture table(kTable);
  zbtest::Harness h(table.options());
  LanguageManager* lang = LanguageManager::Instance();
  ASSERT_TRUE(lang->isLoadLanguage);
  // A place without an argument stays as written, so one argument gives "3 of {1} {", and surplus
  // arguments are ignored. Doubled braces become single ones: {{{0}}} with 7 gives {7}. A lone
  // brace is kept. The double 1e6 is written out without an exponent, the same as the integer.
  const std::vector<LookupCase> cases = {
      {"nat", "S02", "142", {}, "Lima pemain"},
      {"eng", "S02", "142", {}, "Five players"},
      {"ENG", "S02", "142", {}, "Lima pemain"},  // only "eng" exactly is English
      {"", "S02", "142", {}, "Lima pemain"},
      {"xyz", "S02", "142", {}, "Lima pemain"},
      {"eng", "S01", "142", {}, "Other sheet"},
      {"eng", "S02", "7", {}, "First line\nSecond line"},
      {"nat", "S02", "7", {}, "Baris satu\nBaris dua"},
      {"eng", "S02", "999", {5, "x"}, ""},
      {"eng", "S09", "142", {}, ""},
      {"eng", "S02", "", {}, ""},
      {"eng", "S0'2", "142", {}, ""},  // the id breaks the query: nothing found
      {"nat", "S02", "12", {}, ""},    // no national child
      {"eng", "S02", "9", {5}, "Win 5 chips"},
      {"eng", "S02", "9", {}, "Win {0} chips"},
      {"nat", "S02", "9", {1.5}, "Menang 1.5 chip"},
      {"eng", "S02", "9", {int64_t{1000000}}, "Win 1000000 chips"},
      {"eng", "S02", "9", {1e6}, "Win 1000000 chips"},
      {"eng", "S02", "9", {std::string("2.5K")}, "Win 2.5K chips"},
      {"eng", "S02", "10", {3}, "3 of {1} {"},
      {"eng", "S02", "10", {3, 4, 5}, "3 of 4 {"},
      {"eng", "S02", "11", {7}, "{7}"},
  };
  for (const LookupCase& c : cases) {
    // The manager is not told about the change; it has to take the language from the user data at
    // each lookup.
    UserData::Instance()->languageType = c.languageType;
    EXPECT_EQ(lang->LocalLanguage(c.sheet, c.element, c.args), c.expected)
        << c.languageType << " " << c.sheet << " " << c.element;
  }
}

TEST(LanguageManager, AnEmptySheetCodeDoesNotReadTheSheetSelectedBefore) {
  TableFixture table(kTable);
  zbtest::Harness h(table.options());
  LanguageManager* lang = LanguageManager::Instance();
  UserData::Instance()->languageType = "eng";
  EXPECT_EQ(lang->LocalLanguage("S01", "142"), "Other sheet");
  // The lookup just before selected S01, which also has a 142, so a leftover selection would
  // answer "Other sheet" here.
  EXPECT_EQ(lang->LocalLanguage("", "142"), "");
  com::qx::game::Language& l = *lang->language;
  ASSERT_TRUE(l.LoadScene("S01"));
  // Language itself ignores an empty code and keeps its sheet, so the manager cannot rely on it to
  // clear the selection.
  EXPECT_FALSE(l.LoadScene(""));
  EXPECT_EQ(l.GetElement("142", "eng"), "Other sheet");  // the selection stays
}

TEST(LanguageManager, KeptAnswersFollowTheLanguageAndANewTable) {
  TableFixture table("");
  zbtest::Harness h(table.options());
  LanguageManager* lang = LanguageManager::Instance();
  EXPECT_TRUE(lang->isLoadLanguage);  // a missing table still counts as loaded
  UserData::Instance()->languageType = "eng";
  EXPECT_EQ(lang->LocalLanguage("S02", "142"), "");
  // The same lookup came back empty just before. That miss must not be remembered once a table is
  // there.
  ASSERT_TRUE(lang->language->LoadXml(kTable));
  // Switching back and forth shows that an answer kept for one language is not given for the
  // other. The argument changes each round, so a filled-in text must not be kept either: "Menang 0
  // chip" is followed by "Menang 1 chip".
  for (int round = 0; round < 3; ++round) {
    UserData::Instance()->languageType = "eng";
    EXPECT_EQ(lang->LocalLanguage("S02", "142"), "Five players");
    UserData::Instance()->languageType = "nat";
    EXPECT_EQ(lang->LocalLanguage("S02", "142"), "Lima pemain");
    EXPECT_EQ(lang->LocalLanguage("S02", "9", {round}),
              "Menang " + std::to_string(round) + " chip");
  }
}

TEST(Language, KeepsTheFirstTableAndRefusesBadText) {
  zbtest::Harness h;
  auto* l = h.engine().CreateObject("Table")->AddComponent<com::qx::game::Language>();
  EXPECT_FALSE(l->LoadScene("S02"));  // no table yet
  EXPECT_EQ(l->GetElement("142", "eng"), "");
  EXPECT_FALSE(l->LoadXml(""));
  EXPECT_FALSE(l->LoadXml("<language><scene id='S02'>"));
  // A refused text leaves no document behind, so the good table can still be loaded next.
  EXPECT_EQ(l->m_xmlDoc, nullptr);
  ASSERT_TRUE(l->LoadXml(kTable));
  // This text is well-formed and is refused only because a table is already held; the lookups
  // below still read the first one.
  EXPECT_FALSE(
      l->LoadXml("<language><scene id='S02'><element id='142'><english>Second</english>"
                 "</element></scene></language>"));
  ASSERT_TRUE(l->LoadScene("S02"));
  EXPECT_EQ(l->GetElement("142", "eng"), "Five players");
  // The manager differs here: it treats "ENG" as the national language.
  EXPECT_EQ(l->GetElement("142", "EnG"), "Five players");  // letter case is ignored here
  EXPECT_EQ(l->GetElement("142", "nat"), "Lima pemain");
  EXPECT_EQ(l->GetElement("", "eng"), "");
  EXPECT_FALSE(l->LoadScene("S77"));
  EXPECT_EQ(l->GetElement("142", "eng"), "");  // an unknown sheet clears the selection
}

TEST(LanguageXml, QueriesAndInnerText) {
  using com::qx::game::LanguageXml;
  EXPECT_EQ(LanguageXml::GetSceneQuery("S02"), "//scene[@id='S02']");
  EXPECT_EQ(LanguageXml::GetSceneQuery(""), "");
  EXPECT_EQ(LanguageXml::GetElementQuery("40"), "element[@id='40']");
  EXPECT_EQ(LanguageXml::GetElementQuery(""), "");
  // The value joins the text of nested tags, the entity and the CDATA part, then trims the ends,
  // giving "a bold & <c>".
  auto doc = LanguageXml::LoadXml(
      "<l><x><scene id='A'><element id='1'><english> a <b>bold</b> &amp; <![CDATA[<c>]]>"
      "</english></element></scene></x></l>");
  ASSERT_NE(doc, nullptr);
  const pugi::xml_node scene = LanguageXml::LoadScene(doc.get(), "A");  // found at any depth
  ASSERT_TRUE(scene);
  EXPECT_EQ(LanguageXml::GetElementValue(scene, "1", "english"), "a bold & <c>");
  EXPECT_EQ(LanguageXml::GetElementValue(scene, "1", ""), "");
  // A null node is accepted, so a failed sheet lookup can be passed straight on.
  EXPECT_EQ(LanguageXml::GetElementValue(pugi::xml_node(), "1", "english"), "");
  EXPECT_FALSE(LanguageXml::LoadScene(nullptr, "A"));
  EXPECT_EQ(LanguageXml::LoadXml("<l>"), nullptr);
}

TEST(LanguageManager, OnClickLocalizationSetsTheNationalSwitch) {
  TableFixture table(kTable);
  zbtest::Harness h(table.options());
  LanguageManager* lang = LanguageManager::Instance();
  EXPECT_FALSE(lang->isNat);
  lang->OnClickLocalization("nat");
  EXPECT_TRUE(lang->isNat);
  lang->OnClickLocalization("eng");
  EXPECT_FALSE(lang->isNat);
  // The match is exact, as in the lookups: "ENG" turns the national switch on.
  lang->OnClickLocalization("ENG");
  EXPECT_TRUE(lang->isNat);
}

TEST(LanguageManager, TheHubAndTheLanguageServiceFindEachOther) {
  // Either object may be created first, and both orders must end in the same links.
  for (bool hubFirst : {false, true}) {
    TableFixture table(kTable);
    zbtest::Harness h(table.options());
    CommonFunction* hub = hubFirst ? CommonFunction::Instance() : nullptr;
    LanguageManager* lang = LanguageManager::Instance();
    if (!hubFirst) hub = CommonFunction::Instance();
    EXPECT_EQ(lang->common.get(), hub);
    EXPECT_EQ(hub->languageManager.get(), lang);
    EXPECT_EQ(hub->userData.get(), UserData::Instance());
    // Looking for each other must not create a second copy of either.
    EXPECT_EQ(h.engine().FindObjectsOfType<LanguageManager>().size(), 1u);
    EXPECT_EQ(h.engine().FindObjectsOfType<CommonFunction>().size(), 1u);
    EXPECT_EQ(lang->gameObject()->GetComponent<com::qx::game::Language>(), lang->language.get());
  }
}

}  // namespace
