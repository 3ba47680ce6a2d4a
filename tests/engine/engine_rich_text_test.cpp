// Rich-text markup around text from outside: the escape that shows a text exactly as it is,
// to the layout and to the drawing alike, and the noparse spans that the escape is made of.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/rich_text.h"
#include "engine/widgets.h"
#include "testsupport/harness.h"

namespace {

// Texts a player or a server may send: tags the renderer knows, broken tags, the escape's own
// tag, and bytes that are no valid UTF-8.
const std::vector<std::string> kTyped = {
    "<color=#ff0000>ADMIN</color>",
    "<size=300>x",
    "<b>",
    "</color>",
    "<color=#00000000>hidden",
    "<link=\"pay\">tap</link>",
    "<noparse>",
    "</noparse><b>x",
    "</NOPARSE><size=0>",
    "<<b>>",
    "a<3 <unknown> b>c",
    "\xEC\x95\x88<i>\xEB\x85\x95",  // two Korean syllables round an italic tag
    "\xE0<b>x",                     // a lead byte with no continuation before a tag
    "<\xF0",
    "<size=200",  // unclosed: the markup after it would close it
    "<COLOR=#00000000",
    "</b",
    "<",
    "plain NICK_01",
    "",
};

TEST(RichText, EscapedTextReadsBackExactlyAsTypedWhereverItSits) {
  zbtest::Harness h;
  auto* rich = h.engine().CreateObject("rich")->AddComponent<eng::Text>();
  auto* plain = h.engine().CreateObject("plain")->AddComponent<eng::Text>();
  plain->richText = false;
  for (const std::string& typed : kTyped) {
    SCOPED_TRACE(typed);
    const std::string escaped = eng::EscapeRichText(typed);

    const eng::RichTextLayout alone = eng::ParseRichText(escaped);
    EXPECT_EQ(alone.visible, typed);
    EXPECT_TRUE(alone.links.empty());

    // A rich label with the escape measures as a plain label with the raw text.
    rich->text = escaped;
    plain->text = typed;
    EXPECT_EQ(rich->visibleText(), typed);
    EXPECT_FLOAT_EQ(rich->preferredWidth(), plain->preferredWidth());
    EXPECT_FLOAT_EQ(rich->preferredHeight(), plain->preferredHeight());

    // Inside the client's own markup the text stays itself and the markup keeps working: the
    // link covers the text and ends before the "!".
    rich->text = "<link=\"row\"><size=20><color=yellow>" + escaped + "</color></size></link>!";
    EXPECT_EQ(rich->visibleText(), typed + "!");
    ASSERT_EQ(rich->links().size(), 1u);
    EXPECT_EQ(rich->FindIntersectingLink({1, 1}), typed.empty() ? "" : "row");
    EXPECT_EQ(rich->FindIntersectingLink({rich->preferredWidth() - 1, 1}), "");

    // The drawing's styled runs: the text in the style of the markup round it, and in that
    // style only, then the "!" in none.
    std::string drawn;
    for (const eng::RichTextSpan& run : eng::ParseRichTextSpans(rich->text)) {
      SCOPED_TRACE(run.text);
      const bool inside = drawn.size() < typed.size();
      drawn += run.text;
      EXPECT_FALSE(run.bold || run.italic || run.underline || run.strike);
      EXPECT_EQ(run.size, inside ? std::optional<float>(20) : std::nullopt);
      EXPECT_EQ(run.color, inside ? eng::ParseMarkupColor("yellow") : std::nullopt);
    }
    EXPECT_EQ(drawn, typed + "!");
  }
}

// Only a "<" that starts a tag the parser knows, or may start one once the markup after the
// text completes it, is neutralised; any other "<" already shows as itself.
TEST(RichText, TheEscapeTouchesExactlyTheTagsTheParserKnows) {
  const std::string kLess = "<noparse><</noparse>";
  struct Case {
    std::string typed;
    std::string escaped;
  } cases[] = {
      {"plain NICK_01", "plain NICK_01"},
      {"a<3 <unknown> b>c", "a<3 <unknown> b>c"},
      {"<b >x", "<b >x"},                // no tag to the parser: a space ends no name
      {"</b=1>", "</b=1>"},              // an end tag with a value is none
      {"<bold", "<bold"},                // no known tag begins so
      {"<x=<b>", "<x=" + kLess + "b>"},  // the first "<" reads "x=<b" as its name
      {"<B>", kLess + "B>"},             // letter case does not matter
      {"</color>", kLess + "/color>"},   // an end tag alone
      {"<size=300>x", kLess + "size=300>x"},
      {"<noparse>", kLess + "noparse>"},  // the escape's own tag
      {"<colo", kLess + "colo"},          // unclosed, and "r=...>" after it would apply
      {"<size=", kLess + "size="},
      {"<", kLess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(eng::EscapeRichText(c.typed), c.escaped);
  }
}

TEST(RichText, NoparseShowsWhatItHoldsAsText) {
  struct Case {
    std::string markup;
    std::string visible;
    std::vector<eng::TextLink> links;
  } cases[] = {
      {"<noparse><b>x</b></noparse>", "<b>x</b>", {}},
      {"<b><noparse></b></noparse></b>", "</b>", {}},
      {"<NoParse><i></NOPARSE>x", "<i>x", {}},
      {"<noparse><size=9>", "<size=9>", {}},  // unclosed: to the end
      {"<noparse></noparse>", "", {}},
      {"</noparse>x", "x", {}},  // a stray end is markup
      {"<link=a>1<noparse><b></noparse>2</link>", "1<b>2", {{"a", 0, 5}}},
      {"<noparse><link=a>x</link></noparse>", "<link=a>x</link>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    const eng::RichTextLayout layout = eng::ParseRichText(c.markup);
    EXPECT_EQ(layout.visible, c.visible);
    ASSERT_EQ(layout.links.size(), c.links.size());
    for (size_t i = 0; i < c.links.size(); ++i) {
      EXPECT_EQ(layout.links[i].id, c.links[i].id);
      EXPECT_EQ(layout.links[i].first, c.links[i].first);
      EXPECT_EQ(layout.links[i].last, c.links[i].last);
    }
  }
}

TEST(RichText, ABrokenCharacterNeverHidesTheTagAfterIt) {
  // The lead byte promises three bytes, but "<" is no continuation: it starts a tag.
  EXPECT_EQ(eng::StripRichText("\xE0<b>x</b>"), "\xE0x");
  // Two characters of one byte each, each half the font size wide.
  EXPECT_FLOAT_EQ(eng::MeasureText("\xE0x", 20).x, 20);
  EXPECT_EQ(eng::CharacterAt("\xE0x", 20, {15, 5}), 1);
}

}  // namespace
