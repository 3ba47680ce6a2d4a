#include "engine/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace eng {

namespace {

constexpr float kLineHeight = 1.2f;

// The tag names the text renderer knows; any other "<...>" is shown as it stands.
bool knownTag(std::string_view name) {
  static constexpr std::array<std::string_view, 13> kTags = {
      "b",        "i",    "u",   "s",   "size", "color", "link",
      "material", "quad", "sup", "sub", "mark", "font"};
  return std::find(kTags.begin(), kTags.end(), name) != kTags.end();
}

size_t utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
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
    const unsigned char lead = static_cast<unsigned char>(visible[i]);
    const size_t len = std::min(utf8Length(lead), visible.size() - i);
    if (lead == '\n') {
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
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string::npos) {
        std::string_view inner(text.data() + i + 1, close - i - 1);
        const bool closing = !inner.empty() && inner.front() == '/';
        if (closing) inner.remove_prefix(1);
        const size_t eq = inner.find('=');
        const std::string name = lower(inner.substr(0, eq));
        if (knownTag(name) && !(closing && eq != std::string_view::npos)) {
          if (name == "link") {
            if (closing && linkOpen) {
              out.links.back().last = visibleCount;
              linkOpen = false;
            } else if (!closing) {
              if (linkOpen) out.links.back().last = visibleCount;
              const std::string id =
                  eq == std::string_view::npos ? "" : unquote(inner.substr(eq + 1));
              out.links.push_back({id, visibleCount, visibleCount});
              linkOpen = true;
            }
          }
          i = close + 1;
          continue;
        }
      }
    }
    const size_t len = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    out.visible.append(text, i, len);
    i += len;
    ++visibleCount;
  }
  if (linkOpen) out.links.back().last = visibleCount;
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
