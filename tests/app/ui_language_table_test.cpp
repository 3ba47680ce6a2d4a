// Checks on the shipped language table: every text present in both languages, and every
// sheet/element pair that the client's code names is in the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/language_xml.h"
#include "testsupport/harness.h"

namespace {

using com::qx::game::LanguageXml;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The result is null when the file is missing or malformed. The caller owns the document and must
// keep it while using its nodes, which point into it.
std::unique_ptr<pugi::xml_document> ShippedTable() {
  return LanguageXml::LoadXml(ReadFile(zbtest::ResourceRoot() / "Xml" / "language.xml"));
}

// The "{n}" places of a text.
std::set<std::string> Placeholders(const std::string& text) {
  // The pattern is static because it is used twice for each element and is costly to build. The
  // set ignores order and repeats, so a translation may move its places around.
  static const std::regex place(R"(\{[0-9]+\})");
  std::set<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), place), end; it != end; ++it)
    out.insert(it->str());
  return out;
}

TEST(LanguageTable, EveryElementHasBothTextsAndTheSamePlaces) {
  auto doc = ShippedTable();
  ASSERT_NE(doc, nullptr) << "the language table is missing or not well-formed";
  int elements = 0;
  std::set<std::string> sheets;
  for (pugi::xml_node scene : doc->document_element().children("scene")) {
    const std::string sheet = scene.attribute("id").value();
    EXPECT_FALSE(sheet.empty()) << "a sheet without id";
    // The insertion reports false for an id already seen. Element ids are collected per sheet, so
    // two sheets may share one.
    EXPECT_TRUE(sheets.insert(sheet).second) << "sheet " << sheet << " appears twice";
    std::set<std::string> ids;
    for (pugi::xml_node element : scene.children("element")) {
      const std::string id = element.attribute("id").value();
      ++elements;
      EXPECT_FALSE(id.empty()) << sheet << ": an element without id";
      EXPECT_TRUE(ids.insert(id).second) << sheet << " " << id << " appears twice";
      const std::string eng = LanguageXml::GetElementValue(scene, id, "english");
      const std::string nat = LanguageXml::GetElementValue(scene, id, "nation");
      EXPECT_FALSE(eng.empty()) << sheet << " " << id << ": no English text";
      EXPECT_FALSE(nat.empty()) << sheet << " " << id << ": no national text";
      // "Win {0} chips" beside a translation without {0} fails here, since the number would be
      // lost in that language.
      EXPECT_EQ(Placeholders(eng), Placeholders(nat)) << sheet << " " << id;
    }
  }
  // A table without elements would pass the loop unchecked.
  EXPECT_GT(elements, 0);
  for (const char* s : {"S01", "S02", "S03"}) EXPECT_TRUE(sheets.count(s)) << s;
}

// Sheet/element pairs named in the client's sources: calls that pass both as literals
// (LocalLanguage("S02", "40"), ScrollMsg("S02", "31"), AddComponent<Localization>("S02",
// "18")) and label fields set one after the other.
std::map<std::pair<std::string, std::string>, std::string> CitedPairs() {
  // This matches any two neighbouring literals of this shape, whatever function they are passed
  // to, even across a line break.
  static const std::regex call(R"re("(S0[0-9])"\s*,\s*"([0-9]+)")re");
  // Up to 200 characters may lie between the two fields, and the lazy match takes the nearest
  // element id.
  static const std::regex fields(
      R"re(sceneCode\s*=\s*"(S0[0-9])"[\s\S]{0,200}?sceneElementId\s*=\s*"([0-9]+)")re");
  std::map<std::pair<std::string, std::string>, std::string> out;
  // The sources are expected in a src folder beside the resource folder; the iterator throws if it
  // is not there.
  const auto src = zbtest::ResourceRoot().parent_path() / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string text = ReadFile(entry.path());
    // Both patterns put the sheet in group 1 and the element in group 2. A pair found again keeps
    // the file recorded first.
    for (const std::regex* re : {&call, &fields})
      for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it)
        out.emplace(std::make_pair((*it)[1].str(), (*it)[2].str()),
                    std::filesystem::relative(entry.path(), src).string());
  }
  return out;
}

TEST(LanguageTable, EveryPairNamedInTheCodeIsInTheTable) {
  auto doc = ShippedTable();
  ASSERT_NE(doc, nullptr);
  const auto cited = CitedPairs();
  // The lobby's renderers name their elements this way: the scan must see them.
  ASSERT_TRUE(cited.count({"S02", "142"})) << "the source scan found nothing";
  for (const auto& [pair, file] : cited) {
    // An unknown sheet gives an empty node, whose value is empty, so it fails the same check as an
    // unknown element. The English text is enough here because the other test requires both.
    const pugi::xml_node scene = LanguageXml::LoadScene(doc.get(), pair.first);
    EXPECT_FALSE(LanguageXml::GetElementValue(scene, pair.second, "english").empty())
        << pair.first << " " << pair.second << " (named in " << file << ") is not in the table";
  }
}

}  // namespace
