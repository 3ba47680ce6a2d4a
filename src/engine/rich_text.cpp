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
  for (auto& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// What stands between "<" and ">": "/"? name ("=" value)?. The parser and the escape both
// read tags through this, so that the escape neutralises exactly what the parser applies.
struct TagHead {
  std::string name;  // lower case
  bool closing = false;
  std::string_view value;  // after "="; empty without one
  bool hasValue = false;
};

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
  while (len < want && i + len < s.size() &&
         (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80)
    ++len;
  return len;
}

constexpr std::string_view kNoparseEnd = "</noparse>";

// Where the "</noparse>" at or after `from` starts (any letter case); npos if none.
size_t noparseEnd(std::string_view text, size_t from) {
  for (size_t at = text.find("</", from); at != std::string_view::npos;
       at = text.find("</", at + 1))
    if (lower(text.substr(at, kNoparseEnd.size())) == kNoparseEnd) return at;
  return std::string_view::npos;
}

std::string unquote(std::string_view v) {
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

}  // namespace

RichTextLayout ParseRichText(const std::string& text) {
  RichTextLayout out;
  size_t visibleCount = 0;
  bool linkOpen = false;
  // Appends the characters of [from, to) as text.
  auto takeText = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++visibleCount) {
      const size_t len = std::min(characterLength(text, i), to - i);
      out.visible.append(text, i, len);
      i += len;
    }
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string::npos) {
        const TagHead tag = readTagHead(std::string_view(text).substr(i + 1, close - i - 1));
        if (tag.name == "noparse" && !tag.closing) {
          const size_t end = noparseEnd(text, close + 1);
          takeText(close + 1, std::min(end, text.size()));
          i = end == std::string::npos ? text.size() : end + kNoparseEnd.size();
          continue;
        }
        if (isTag(tag)) {
          if (tag.name == "link") {
            if (tag.closing && linkOpen) {
              out.links.back().last = visibleCount;
              linkOpen = false;
            } else if (!tag.closing) {
              if (linkOpen) out.links.back().last = visibleCount;
              out.links.push_back({unquote(tag.value), visibleCount, visibleCount});
              linkOpen = true;
            }
          }
          i = close + 1;
          continue;
        }
      }
    }
    const size_t len = characterLength(text, i);
    takeText(i, i + len);
    i += len;
  }
  if (linkOpen) out.links.back().last = visibleCount;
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
    const std::string_view inner = text.substr(i + 1, close - i - 1);
    const bool tag =
        close == std::string_view::npos ? mayBecomeTag(inner) : isTag(readTagHead(inner));
    out += tag ? "<noparse><</noparse>" : "<";
  }
  return out;
}

std::string StripRichText(const std::string& text) {
  return ParseRichText(text).visible;
}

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
