/*
 * Checks how TextFilter cleans chat messages and accepts or refuses nicknames, first with small
 * word lists written for the test, then with none, then with the lists the client ships. Chat
 * words are masked only as whole tokens, while a nickname is refused for a listed word anywhere
 * inside it, so the two kinds of case expect different results from similar input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/text_filter.h"
#include "app/toast_service.h"
#include "testsupport/harness.h"

namespace {

// Records the toasts asked for.
class RecordingToast : public ToastService {
 public:
  RecordingToast() { Register(this); }
  // Without this a later test would find a destroyed object as the current service; one test
  // asserts that there is none.
  ~RecordingToast() override { Unregister(this); }
  // The nickname test reads the list right after the call, with no frame stepped, so this body has
  // to run as soon as it is asked for.
  eng::Task ScrollMsg(std::string sceneCode, std::string sceneElementId, LangArgs) override {
    shown.push_back(sceneCode + " " + sceneElementId);
    co_return;
  }
  eng::Task ScrollMsg(std::string contentTxt) override {
    shown.push_back(contentTxt);
    co_return;
  }
  std::vector<std::string> shown;
};

// An engine whose resources hold the two word lists.
struct FilterFixture {
  FilterFixture(const std::string& chat, const std::string& nick) {
    std::filesystem::create_directories(dir.path() / "Xml");
    // The stream is a temporary, closed at the end of the statement, so the words are on disk
    // before the harness starts.
    std::ofstream(dir.path() / "Xml" / "chatFilter.txt") << chat;
    std::ofstream(dir.path() / "Xml" / "Nickfliter.txt") << nick;
    zbtest::HarnessOptions o;
    o.resourceRoot = dir.path();
    harness = std::make_unique<zbtest::Harness>(o);
    filter = harness->engine().CreateObject("Filter")->AddComponent<TextFilter>();
  }
  // Declared before the harness so that it is destroyed after it: the engine's resource root stays
  // in place while the engine lives.
  zbtest::TempDir dir;
  std::unique_ptr<zbtest::Harness> harness;
  TextFilter* filter = nullptr;
};

TEST(TextFilter, MessageCases) {
  FilterFixture f("bad\n\n  ugly \r\nx_y\n", "BAD\n");
  struct Case {
    const char* in;
    const char* out;
  };
  // Characters outside the allowed set become spaces, the text is split at spaces, and each token
  // is written back with a space after it. So " " is two empty tokens and gives two spaces, while
  // "" gives nothing. "bad!" is not the token "bad" and stays. Some literals are split because a
  // hex escape would swallow a following digit or a letter from a to f.
  const std::vector<Case> cases = {
      {"hello world", "hello world "},
      {"A-B", "A B "},
      {"a_b", "a_b "},
      {"a  b", "a  b "},  // the empty token stays
      {"so bad!", "so bad! "},
      {"so bad", "so *** "},
      {"badly", "badly "},
      {"Bad", "Bad "},  // case matters
      {"ugly bad ugly", "**** *** **** "},
      {"x_y", "*** "},
      {"caf\xC3\xA9", "caf  "},       // one national letter, one space
      {"\xC3\xA9t\xC3\xA9", " t  "},  // two of them
      {"\xE2\x82\xAC"
       "5",
       " 5 "},                       // a three-byte character
      {"\xF0\x9F\x98\x80!", " ! "},  // a four-byte character
      {"\xFF"
       "a",
       " a "},  // a broken byte is one character too
      {"@user #1 \"hi\"", " user  1  hi  "},
      {"[a]\\^`", "[a]\\^` "},
      {"(1+2),3.4:?", "(1+2),3.4:? "},
      {"a\tb\nc", "a b c "},
      {" ", "  "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(f.filter->Messagefilter(c.in), c.out) << c.in;
  EXPECT_EQ(f.filter->badText, (std::vector<std::string>{"bad", "ugly", "x_y"}));  // blank lines go
}

TEST(TextFilter, TheMessageCharacterClassOverEveryAsciiCharacter) {
  FilterFixture f("", "");
  // The letters form one run from A to z, which takes in the six signs between Z and a; @ and {
  // lie just outside it.
  const std::string allowed =
      "0123456789"
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"
      "!?^:()+,.";
  for (int c = 0; c < 128; ++c) {
    const bool expected = allowed.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(TextFilter::IsAllowedInMessage(static_cast<char32_t>(c)), expected) << c;
    const std::string one(1, static_cast<char>(c));
    // A refused character turns into a space, which splits into two empty tokens, hence two
    // spaces.
    EXPECT_EQ(f.filter->Messagefilter(one), expected ? one + " " : "  ") << c;
  }
  EXPECT_FALSE(TextFilter::IsAllowedInMessage(U'\u00E9'));
}

TEST(TextFilter, NicknameCases) {
  // Blank lines must go, since an empty word would be found in every nickname, and the spaces
  // around ADMIN must go for MYADMIN to match.
  FilterFixture f("", "\nBAD\n ADMIN \n");
  RecordingToast toast;
  struct Case {
    const char* nick;
    bool usable;
  };
  const std::vector<Case> cases = {
      {"GOODNAME", true},
      {"XBADX", false},
      {"BAD", false},
      {"bad", true},
      {"MYADMIN", false},
      {"B A D", true},
      {"A****B", false},
      {"", true},
      {"\xC3\x89"
       "BAD",
       false},
      {"\xC3\x89L\xC3\x89", true},
  };
  size_t refusals = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(f.filter->Nickfilter(c.nick), c.usable) << c.nick;
    if (!c.usable) ++refusals;
    // Compared after each case, so a toast for a usable name or a missing one fails at its own
    // row.
    EXPECT_EQ(toast.shown.size(), refusals) << c.nick;
  }
  for (const std::string& s : toast.shown) EXPECT_EQ(s, "S02 31");
}

TEST(TextFilter, WithoutWordListsOnlyTheCharactersAreCleaned) {
  zbtest::TempDir empty;
  zbtest::HarnessOptions o;
  o.resourceRoot = empty.path();
  zbtest::Harness h(o);
  auto* filter = h.engine().CreateObject("Filter")->AddComponent<TextFilter>();
  EXPECT_EQ(filter->Messagefilter("bad-word"), "bad word ");
  EXPECT_TRUE(filter->Nickfilter("A****B"));  // no word, no refusal
}

TEST(TextFilter, WithoutAToastServiceTheRefusalStillHolds) {
  FilterFixture f("", "BAD");
  ASSERT_EQ(ToastService::Current(), nullptr);
  EXPECT_FALSE(f.filter->Nickfilter("XBADX"));
}

// The lists the client ships, against ordinary names and chat and a few real offensive words.
struct ShippedFilter {
  ShippedFilter() { filter = h.engine().CreateObject("Filter")->AddComponent<TextFilter>(); }
  zbtest::Harness h;
  TextFilter* filter = nullptr;
};

// The ordinary names the lists were chosen against (the nickname comes in upper case).
std::vector<std::string> OrdinaryNames() {
  std::ifstream in(zbtest::ResourceRoot().parent_path() / "tools" / "word_lists" /
                   "ordinary_names.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

TEST(TextFilter, TheShippedNicknameListLetOrdinaryNamesPass) {
  ShippedFilter f;
  std::vector<std::string> names = OrdinaryNames();
  // A missing file gives an empty list, and the loop below would then pass without testing much.
  ASSERT_GT(names.size(), 100u);
  // CLASSIC holds ASS and ESSEX holds SEX: as a match counts anywhere in the name, the shipped
  // list cannot carry such short words.
  for (const char* more : {"PLAYER7", "ABADI", "SIGMA", "CLASSIC", "BADRU", "BADMINTON", "KING_99",
                           "DEWI_SARI", "SANTAI", "PANTAI", "MASUK", "ASUS", "TITAN", "GRAPE",
                           "ESSEX", "HANCOCK", "SCATTER", "COLIN", "XXL"})
    names.push_back(more);
  for (const std::string& name : names) EXPECT_TRUE(f.filter->Nickfilter(name)) << name;
}

TEST(TextFilter, TheShippedListsRefuseRealWords) {
  ShippedFilter f;
  for (const char* nick : {"FUCK", "XSHITX", "BITCH99", "MOTHERFUCKER", "CUNT", "KONTOL", "ANJING",
                           "BANGSAT", "XXWHOREXX", "GAMEMASTER", "THE_OPERATOR"})
    EXPECT_FALSE(f.filter->Nickfilter(nick)) << nick;

  struct Case {
    const char* in;
    const char* out;
  };
  // Matching heeds case, so "Shit" and "BITCH" are masked only if the list carries those spellings
  // as well.
  const std::vector<Case> chat = {
      {"you fucking bastard", "you ******* ******* "},
      {"Shit happens", "**** happens "},
      {"BITCH", "***** "},
      {"dasar anjing", "dasar ****** "},
      {"good game, nice hand", "good game, nice hand "},
      {"semen gresik santai di pantai", "semen gresik santai di pantai "},
      {"admin help xx", "admin help xx "},
      {"so bad", "so bad "},
  };
  for (const Case& c : chat) EXPECT_EQ(f.filter->Messagefilter(c.in), c.out) << c.in;
}

}  // namespace
