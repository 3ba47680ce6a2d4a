/*
 * Splits marked-up text into tags and visible characters, and measures plain text by a fixed
 * metric. ParseRichText and ParseRichTextSpans both run walkMarkup and differ only in what they do
 * with the tags, so they agree on what is visible and how it is counted. EscapeRichText reads tags
 * through the same helpers as that walker, and a change to tag recognition must keep the two in
 * step. MeasureText, LocateCharacter and CharacterAt share walkCharacters in the same way, so
 * sizes, boxes and hits match. Character indices count UTF-8 sequences, not bytes.
 */
#include "engine/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace eng {

namespace {

constexpr float kLineHeight = 1.2f;

// The tag names the text renderer knows; any other "<...>" is shown as it stands.
constexpr std::array<std::string_view, 14> kTags = {"b",     "i",    "u",        "s",      "size",
                                                    "color", "link", "material", "quad",   "sup",
                                                    "sub",   "mark", "font",     "noparse"};

bool knownTag(std::string_view name) {
  return std::find(kTags.begin(), kTags.end(), name) != kTags.end();
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char keeps bytes from 0x80 up within the range std::tolower accepts.
  for (auto& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// What stands between "<" and ">": "/"? name ("=" value)?. The markup walker and the escape
// both read tags through this, so that the escape neutralises exactly what the walker applies.
struct TagHead {
  std::string name;  // lower case
  bool closing = false;
  std::string_view value;  // after "="; empty without one
  bool hasValue = false;
};

// Splits without trimming, so a space stays part of the name and makes it unknown. "/Color" gives
// closing and the name "color"; "size=20" gives the name "size" and the value "20". The value is a
// view into `inner`, so the text behind it has to outlive the head.
TagHead readTagHead(std::string_view inner) {
  TagHead head;
  head.closing = !inner.empty() && inner.front() == '/';
  if (head.closing) inner.remove_prefix(1);
  const size_t eq = inner.find('=');
  head.name = lower(inner.substr(0, eq));
  head.hasValue = eq != std::string_view::npos;
  if (head.hasValue) head.value = inner.substr(eq + 1);
  return head;
}

// A known name; an end tag takes no value.
bool isTag(const TagHead& head) {
  return knownTag(head.name) && !(head.closing && head.hasValue);
}

// Whether some text after `inner` (which holds no ">") could make it a tag.
bool mayBecomeTag(std::string_view inner) {
  const TagHead head = readTagHead(inner);
  // Once a "=" is there the name is complete and must be known. Before that a prefix is enough:
  // "si" can still grow into "size", and an empty name into any tag.
  if (head.hasValue) return isTag(head);
  return std::any_of(kTags.begin(), kTags.end(),
                     [&](std::string_view tag) { return tag.starts_with(head.name); });
}

// Bytes of the character at `i`: its lead byte's length, cut short at the first byte that
// is no continuation byte, so that a broken character never swallows a "<" after it.
size_t characterLength(std::string_view s, size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const size_t want = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  size_t len = 1;
  // For the bytes 0xC3 "<" the lead asks for two, but "<" is no continuation byte, so the length
  // is 1 and the "<" is read on its own.
  while (len < want && i + len < s.size() &&
         (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80)
    ++len;
  return len;
}

constexpr std::string_view kNoparseEnd = "</noparse>";

// Where the "</noparse>" at or after `from` starts (any letter case); npos if none.
size_t noparseEnd(std::string_view text, size_t from) {
  // A candidate cut short by the end of the text is simply shorter than the end tag and fails the
  // comparison.
  for (size_t at = text.find("</", from); at != std::string_view::npos;
       at = text.find("</", at + 1))
    if (lower(text.substr(at, kNoparseEnd.size())) == kNoparseEnd) return at;
  return std::string_view::npos;
}

std::string unquote(std::string_view v) {
  // The size check keeps a lone quote mark from counting as both opening and closing quote. Quotes
  // that do not match stay in the value.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// Walks the characters of plain text, handing each one's box to `f`; stops when f says so.
template <class F>
void walkCharacters(const std::string& visible, int fontSize, F&& f) {
  const float em = static_cast<float>(std::max(fontSize, 0));
  float x = 0, y = 0;
  size_t index = 0;
  for (size_t i = 0; i < visible.size();) {
    const size_t len = characterLength(visible, i);
    if (visible[i] == '\n') {
      // A line break takes an index like any other character, but its box has no width.
      // MeasureText recognises it by that, and no point can fall inside it.
      if (!f(index, CharBox{{x, y}, {0, em * kLineHeight}, true})) return;
      x = 0;
      y += em * kLineHeight;
    } else {
      const float w = len == 1 ? em * 0.5f : em;
      if (!f(index, CharBox{{x, y}, {w, em * kLineHeight}, true})) return;
      x += w;
    }
    i += len;
    ++index;
  }
}

// Walks marked-up text: each recognised tag goes to onTag(name, value, closing), each visible
// character (one UTF-8 sequence) to onChar. What a noparse span holds is visible characters.
template <class OnTag, class OnChar>
void walkMarkup(const std::string& text, OnTag&& onTag, OnChar&& onChar) {
  const std::string_view all(text);
  // Hands the characters of [from, to) to onChar.
  auto characters = [&](size_t from, size_t to) {
    for (size_t i = from; i < to;) {
      const size_t len = std::min(characterLength(all, i), to - i);
      onChar(all.substr(i, len));
      i += len;
    }
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string::npos) {
        const TagHead tag = readTagHead(all.substr(i + 1, close - i - 1));
        // Handled ahead of the other tags because nothing inside the span may be read as markup.
        // The opening tag and its matching end are consumed here and do not reach onTag.
        if (tag.name == "noparse" && !tag.closing) {
          const size_t end = noparseEnd(all, close + 1);
          // Without an end tag `end` is npos; the minimum turns that into the end of the text, so
          // the whole rest is shown as characters.
          characters(close + 1, std::min(end, text.size()));
          i = end == std::string::npos ? text.size() : end + kNoparseEnd.size();
          continue;
        }
        if (isTag(tag)) {
          onTag(tag.name, unquote(tag.value), tag.closing);
          i = close + 1;
          continue;
        }
      }
    }
    // Of an unrecognised tag only the "<" is consumed, so a tag further in is still found: in
    // "<x<b>" the characters "<" and "x" are shown and "<b>" applies.
    const size_t len = characterLength(all, i);
    onChar(all.substr(i, len));
    i += len;
  }
}

}  // namespace

RichTextLayout ParseRichText(const std::string& text) {
  RichTextLayout out;
  size_t visibleCount = 0;
  bool linkOpen = false;
  walkMarkup(
      text,
      [&](const std::string& name, const std::string& value, bool closing) {
        if (name != "link") return;
        if (closing && linkOpen) {
          out.links.back().last = visibleCount;
          linkOpen = false;
        } else if (!closing) {
          // Links do not nest; a new one ends the one before it. "<link=a>xy<link=b>z</link>"
          // gives the ranges 0 to 2 and 2 to 3.
          if (linkOpen) out.links.back().last = visibleCount;
          out.links.push_back({value, visibleCount, visibleCount});
          linkOpen = true;
        }
      },
      [&](std::string_view ch) {
        out.visible.append(ch);
        ++visibleCount;
      });
  if (linkOpen) out.links.back().last = visibleCount;
  return out;
}

std::optional<Color> ParseMarkupColor(const std::string& value) {
  static const std::array<std::pair<std::string_view, Color>, 12> kNames = {{
      {"black", {0, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
  }};
  const std::string v = lower(value);
  for (const auto& [n, c] : kNames)
    if (v == n) return c;
  if (v.size() < 2 || v[0] != '#') return std::nullopt;
  std::string hex = v.substr(1);
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    // Short forms double each digit: "#f80" becomes "ff8800".
    for (char ch : hex) wide += std::string(2, ch);
    hex = wide;
  }
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // With only hex digits left, std::stoi below cannot throw.
  if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
  auto byte = [&](size_t k) {
    return static_cast<float>(std::stoi(hex.substr(k, 2), nullptr, 16)) / 255.0f;
  };
  return Color{byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
}

std::vector<RichTextSpan> ParseRichTextSpans(const std::string& text) {
  struct Open {
    std::string name;
    RichTextSpan style;  // the style before the tag opened
  };
  std::vector<RichTextSpan> out;
  std::vector<Open> open;
  RichTextSpan style;
  size_t visibleCount = 0;
  walkMarkup(
      text,
      [&](const std::string& name, const std::string& value, bool closing) {
        if (closing) {
          // Searches from the innermost tag outwards and returns to the style from before the
          // match, which also drops the tags opened inside it: in "<b><i>x</b>y" the "y" is plain.
          // An end tag without a match changes nothing.
          for (size_t k = open.size(); k-- > 0;)
            if (open[k].name == name) {
              style = open[k].style;
              open.erase(open.begin() + static_cast<long>(k), open.end());
              break;
            }
          return;
        }
        // Every opening tag is pushed, even one that changes no style or has a bad value, so that
        // its end tag finds its own entry and not an outer one of the same name.
        open.push_back({name, style});
        if (name == "b") style.bold = true;
        if (name == "i") style.italic = true;
        if (name == "u") style.underline = true;
        if (name == "s") style.strike = true;
        if (name == "color")
          if (auto c = ParseMarkupColor(value)) style.color = c;
        if (name == "size" && !value.empty()) {
          try {
            size_t used = 0;
            const float n = std::stof(value, &used);
            if (used < value.size() && value[used] == '%') {
              // Percentages multiply when nested: 50% inside 150% gives a scale of 0.75. An
              // absolute size already in force is scaled too, so 20 at 50% becomes 10.
              style.sizeScale *= n / 100.0f;
              if (style.size) style.size = *style.size * n / 100.0f;
            } else if (n > 0) {
              style.size = n;
            }
          } catch (...) {
          }
        }
      },
      [&](std::string_view ch) {
        // A run is opened only when a character arrives in a style unlike the last run's. Tags
        // around nothing therefore leave no empty run, and "a<b></b>c" stays in one piece.
        const bool same = !out.empty() && out.back().bold == style.bold &&
                          out.back().italic == style.italic &&
                          out.back().underline == style.underline &&
                          out.back().strike == style.strike && out.back().color == style.color &&
                          out.back().sizeScale == style.sizeScale && out.back().size == style.size;
        if (!same) {
          RichTextSpan span = style;
          span.text.clear();
          span.first = visibleCount;
          out.push_back(std::move(span));
        }
        out.back().text.append(ch);
        ++visibleCount;
      });
  return out;
}

std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') {
      out += text[i];
      continue;
    }
    // A "<" with no ">" after it may still become a tag with the markup that follows.
    const size_t close = text.find('>', i + 1);
    // When `close` is npos the count is still larger than what remains, so `inner` reaches to the
    // end of the text.
    const std::string_view inner = text.substr(i + 1, close - i - 1);
    const bool tag =
        close == std::string_view::npos ? mayBecomeTag(inner) : isTag(readTagHead(inner));
    // Wrapping the "<" alone is enough, since the rest is no tag without it: "<b>" becomes
    // "<noparse><</noparse>b>" and shows as "<b>".
    out += tag ? "<noparse><</noparse>" : "<";
  }
  return out;
}

std::string StripRichText(const std::string& text) {
  return ParseRichText(text).visible;
}

// Takes the widest line and counts one line more than there are breaks. At size 10 "ab\nc" is 10
// wide and 24 high; empty text has no height at all.
Vec2 MeasureText(const std::string& visible, int fontSize) {
  if (visible.empty()) return {};
  float width = 0, lineWidth = 0;
  int lines = 1;
  walkCharacters(visible, fontSize, [&](size_t, const CharBox& b) {
    if (b.size.x == 0) {  // line break
      ++lines;
      lineWidth = 0;
    } else {
      lineWidth = b.topLeft.x + b.size.x;
    }
    width = std::max(width, lineWidth);
    return true;
  });
  return {width,
          static_cast<float>(lines) * static_cast<float>(std::max(fontSize, 0)) * kLineHeight};
}

CharBox LocateCharacter(const std::string& visible, int fontSize, size_t index) {
  CharBox found;
  walkCharacters(visible, fontSize, [&](size_t i, const CharBox& b) {
    if (i != index) return true;
    found = b;
    return false;
  });
  return found;
}

long CharacterAt(const std::string& visible, int fontSize, Vec2 point) {
  long hit = -1;
  walkCharacters(visible, fontSize, [&](size_t i, const CharBox& b) {
    // Boxes include their left and top edges but not the right and bottom ones, so neighbours
    // never both match. At size 10, x = 5 between two one-byte characters hits the second.
    if (point.x >= b.topLeft.x && point.x < b.topLeft.x + b.size.x && point.y >= b.topLeft.y &&
        point.y < b.topLeft.y + b.size.y) {
      hit = static_cast<long>(i);
      return false;
    }
    return true;
  });
  return hit;
}

}  // namespace eng
