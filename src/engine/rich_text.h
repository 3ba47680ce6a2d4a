#pragma once
// Rich-text markup of text widgets: known tags (<b>, <color=...>, <size=...>, <link="id">
// and the like) are markup, anything else is text. Layout uses a simple fixed metric, the
// same on every device, so that sizes are stable in tests: a character one byte long in
// UTF-8 is half the font size wide, any other character the full font size; a line is
// 1.2 font sizes high; lines break at "\n" only. Tags take no room.
// "<noparse>...</noparse>" shows what it holds as text, tags included.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/transform.h"

namespace eng {

struct TextLink {
  std::string id;
  // Range of visible characters (code points of the text without markup), last exclusive.
  size_t first = 0;
  size_t last = 0;
};

struct RichTextLayout {
  std::string visible;  // the text without markup
  std::vector<TextLink> links;
};

// Splits markup from text. Unclosed links end at the end of the text.
RichTextLayout ParseRichText(const std::string& text);

// A run of visible text in one style, as the drawing needs it.
struct RichTextSpan {
  std::string text;
  size_t first = 0;  // index of its first visible character
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<Color> color;  // none: the text's own colour
  float sizeScale = 1;         // relative to the text's font size
  std::optional<float> size;   // an absolute size; wins over sizeScale
};
// The visible text cut into runs of one style (<b>, <i>, <u>, <s>, <color=...>, <size=...>
// nest; a closing tag ends the innermost open one of its name). Colours are "#RGB",
// "#RRGGBB", "#RRGGBBAA" or a known name; sizes are units or a percentage.
std::vector<RichTextSpan> ParseRichTextSpans(const std::string& text);
// A colour from markup ("#ff2525", "yellow"); none when it is not one.
std::optional<Color> ParseMarkupColor(const std::string& value);
std::string StripRichText(const std::string& text);

// Markup that shows exactly `text`, wherever in the client's markup it sits: the "<" of each
// tag the parsers here know (and of an unclosed one that the markup after it could complete)
// is put in a noparse span, so no tag of a nickname, a message or any other text from outside
// applies; any other "<" already shows as itself and stays. ParseRichText(result).visible
// equals `text` byte for byte, and ParseRichTextSpans(result) holds it in one plain run.
std::string EscapeRichText(std::string_view text);

// Size of plain (markup-free) text at a font size by the fixed metric.
Vec2 MeasureText(const std::string& visible, int fontSize);

// Box of visible character `index` (code points): top-left corner and size; {} past the end.
struct CharBox {
  Vec2 topLeft;
  Vec2 size;
  bool valid = false;
};
CharBox LocateCharacter(const std::string& visible, int fontSize, size_t index);

// The visible character under a point of the text space (origin top-left, y down); -1 if none.
long CharacterAt(const std::string& visible, int fontSize, Vec2 point);

}  // namespace eng
