/*
 * Lays out styled text, draws it onto one surface, and later maps points back to characters. Runs
 * are cut into words that carry their font, colour and style; the words are measured and gathered
 * into lines; then, with the widest line and the total height known, the surface is made and the
 * pieces are placed and blitted. Those placed pieces stay in the block, and CharacterAt walks
 * them, so hit testing uses the positions that were drawn. Pieces hold plain font pointers, which
 * must still be valid when CharacterAt measures with them.
 */
#include "engine/draw/text_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/rich_text.h"

namespace eng::draw {

namespace {

uint8_t channel(float v) {
  // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
size_t utf8Count(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Relies on the anchors being numbered row by row, three to a row: value 5 is column 2, which
// gives 1.0, the right edge.
float alignX(TextAnchor a) {
  const int i = static_cast<int>(a) % 3;
  return static_cast<float>(i) * 0.5f;
}

// The same numbering read by row: value 5 is row 1, which gives 0.5, the middle.
float alignY(TextAnchor a) {  // from the top
  const int i = static_cast<int>(a) / 3;
  return static_cast<float>(i) * 0.5f;
}

struct Word {
  std::string text;
  // Counted in visible characters, not bytes; CharacterAt builds its answer from it.
  size_t first;
  TTF_Font* font;
  SDL_Color color;
  int style;
  bool newline;  // a line break comes before this word
};

int styleOf(const RichTextSpan& s) {
  return (s.underline ? TTF_STYLE_UNDERLINE : 0) | (s.strike ? TTF_STYLE_STRIKETHROUGH : 0);
}

// Cuts runs into words: a word keeps the spaces after it, so that lines break after spaces.
std::vector<Word> words(const std::vector<RichTextSpan>& spans, const TextRequest& r,
                        FontBook& fonts) {
  std::vector<Word> out;
  // Lives across runs, so a line break that ends one run still applies to the first word of the
  // next.
  bool breakNext = false;
  for (const auto& s : spans) {
    // A size set on the run replaces the request's size; otherwise the scale applies, so 24 at 0.5
    // gives 12.
    const float size = s.size ? *s.size : static_cast<float>(r.fontSize) * s.sizeScale;
    TTF_Font* font = fonts.get(static_cast<int>(std::lround(size)), s.bold, s.italic);
    if (!font) continue;
    const Color c = s.color ? *s.color : r.color;
    const SDL_Color colour{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    size_t index = s.first;
    std::string cur;
    size_t curFirst = index;
    // The pending break is cleared only once a word has carried it; flushing nothing leaves it
    // waiting.
    auto flush = [&] {
      if (!cur.empty()) out.push_back({cur, curFirst, font, colour, styleOf(s), breakNext});
      if (!cur.empty()) breakNext = false;
      cur.clear();
    };
    for (size_t i = 0; i < s.text.size();) {
      const unsigned char lead = static_cast<unsigned char>(s.text[i]);
      // The lead byte tells the character's length, so a multi-byte character is never split
      // between words.
      const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      const std::string ch = s.text.substr(i, len);
      i += len;
      if (ch == "\n") {
        flush();
        // In "a\n\nb" the second break finds the first still pending and emits an empty word for
        // the blank line; "b" then opens the third. A single break at the very end adds no line.
        if (breakNext) out.push_back({"", index, font, colour, 0, true});  // an empty line
        breakNext = true;
        // The line break itself takes up one character index.
        curFirst = ++index;
        continue;
      }
      if (cur.empty()) curFirst = index;
      const bool space = ch == " ";
      // A word ends where a non-space follows a space: "a  b" gives "a  " and "b".
      if (!space && !cur.empty() && cur.back() == ' ') {
        flush();
        curFirst = index;
      }
      cur += ch;
      ++index;
    }
    // A word cannot span two runs, since it has one font, colour and style.
    flush();
  }
  return out;
}

}  // namespace

TextBlock TextPainter::Paint(const TextRequest& r) {
  TextBlock block;
  const std::vector<RichTextSpan> spans =
      r.rich ? ParseRichTextSpans(r.text)
             : std::vector<RichTextSpan>{RichTextSpan{r.text, 0, false, false, false, false,
                                                      std::nullopt, 1, std::nullopt}};
  const std::vector<Word> ws = words(spans, r, fonts_);
  TTF_Font* base = fonts_.get(std::max(1, r.fontSize), false, false);
  if (!base) return block;

  struct Line {
    std::vector<TextBlock::Piece> pieces;
    float width = 0, ascent = 0, height = 0;
  };
  // Starting with one line keeps lines.back() valid and gives an empty text the height of one
  // line.
  std::vector<Line> lines(1);
  auto measure = [](TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  for (const Word& w : ws) {
    if (w.newline) lines.emplace_back();
    if (w.text.empty()) continue;
    const float width = measure(w.font, w.text);
    std::string trimmed = w.text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    const float inkWidth = measure(w.font, trimmed);
    // Only the ink has to fit: in a box 100 wide, a line at 60 takes a word of 45 whose ink is 38,
    // as 98 fits. A word wider than the box stays whole and overflows, because an empty line never
    // wraps.
    if (r.wrap && !lines.back().pieces.empty() && lines.back().width + inkWidth > r.box.x)
      lines.emplace_back();
    Line& line = lines.back();
    // x is relative to the line's start and y is a placeholder; both become final once every line
    // is measured.
    TextBlock::Piece p{w.text, w.first, line.width,
                       0,      width,   static_cast<float>(TTF_FontLineSkip(w.font)),
                       w.font, w.color, w.style};
    line.pieces.push_back(p);
    line.width += width;
    line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(w.font)));
    line.height = std::max(line.height, static_cast<float>(TTF_FontLineSkip(w.font)));
  }
  float blockW = 0, blockH = 0;
  for (Line& l : lines) {
    // Zero height means the line got no pieces, so the base font gives it its size.
    if (l.height == 0) {
      l.height = static_cast<float>(TTF_FontLineSkip(base));
      l.ascent = static_cast<float>(TTF_FontAscent(base));
    }
    // Spaces at a line's end take no room in its alignment.
    float trail = 0;
    if (!l.pieces.empty()) {
      const auto& last = l.pieces.back();
      std::string t = last.text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      trail = last.w - measure(last.font, t);
    }
    l.width -= trail;
    blockW = std::max(blockW, l.width);
    blockH += l.height;
  }
  const float ax = alignX(r.alignment), ay = alignY(r.alignment);
  // The surface is never narrower than the box, so short lines can be aligned inside it.
  const float surfaceW = std::ceil(std::max(blockW, r.box.x));
  // A block 40 wider than the box starts at -20 when centred, spilling evenly on both sides.
  // Vertically, a block 60 high in a box of 100 starts at 20 in the middle and at 40 at the
  // bottom.
  block.offset = {-(surfaceW - r.box.x) * ax, (r.box.y - blockH) * ay};
  block.surface = NewSurface(static_cast<int>(surfaceW), static_cast<int>(std::ceil(blockH)));
  if (!block.surface) return block;
  SDL_FillRect(block.surface.get(), nullptr, 0);
  float y = 0;
  for (Line& l : lines) {
    const float x0 = (surfaceW - l.width) * ax;
    for (auto& p : l.pieces) {
      p.x += x0;
      // Puts all fonts of a line on one baseline: with a line ascent of 30, a font with ascent 20
      // starts 10 lower.
      p.y = y + l.ascent - static_cast<float>(TTF_FontAscent(p.font));
      std::string shown = p.text;
      while (!shown.empty() && shown.back() == ' ') shown.pop_back();
      if (!shown.empty()) {
        // The style is set on a font object that other pieces may share, so it is put back right
        // after rendering.
        TTF_SetFontStyle(p.font, p.style);
        SurfacePtr glyphs(TTF_RenderUTF8_Blended(p.font, shown.c_str(), p.color));
        TTF_SetFontStyle(p.font, TTF_STYLE_NORMAL);
        if (glyphs) {
          // Copies the glyph pixels with their alpha instead of blending them into the empty
          // surface, which keeps the soft edges intact.
          SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
          SDL_Rect at{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), 0, 0};
          SDL_BlitSurface(glyphs.get(), nullptr, block.surface.get(), &at);
        }
      }
      // Pieces of spaces alone are kept too, so a point on them still finds a character.
      block.pieces.push_back(p);
    }
    y += l.height;
  }
  return block;
}

// Moves the point into block coordinates, finds the piece whose rectangle holds it, and measures
// growing prefixes with that piece's font. Right and bottom edges are exclusive, so touching
// pieces do not both claim a point.
long TextPainter::CharacterAt(const TextBlock& block, Vec2 boxPoint) {
  const Vec2 p{boxPoint.x - block.offset.x, boxPoint.y - block.offset.y};
  for (const auto& piece : block.pieces) {
    if (p.y < piece.y || p.y >= piece.y + piece.h || p.x < piece.x || p.x >= piece.x + piece.w)
      continue;
    // Walk the piece's characters until the point's x is passed.
    size_t index = piece.first;
    std::string prefix;
    for (size_t i = 0; i < piece.text.size();) {
      const unsigned char lead = static_cast<unsigned char>(piece.text[i]);
      const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      // The whole prefix is measured, not single characters, so kerning between them is counted.
      prefix += piece.text.substr(i, len);
      int w = 0, h = 0;
      TTF_SizeUTF8(piece.font, prefix.c_str(), &w, &h);
      if (p.x < piece.x + static_cast<float>(w)) return static_cast<long>(index);
      i += len;
      ++index;
    }
    // Falls back to the piece's last character: first 5 with 3 characters gives 7.
    return static_cast<long>(piece.first + utf8Count(piece.text)) - 1;
  }
  return -1;
}

}  // namespace eng::draw
