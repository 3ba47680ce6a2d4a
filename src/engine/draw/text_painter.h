#pragma once
// Texts drawn with real fonts: rich-text runs (bold, italic, colour, size) laid out in
// lines, broken at "\n" and, when wrapping, at spaces that pass the box's width, each line
// aligned in the box. The block may be larger than the box: it then overflows it the way
// its alignment says.
#include <string>
#include <vector>

#include "engine/draw/fonts.h"
#include "engine/draw/sdl_handles.h"
#include "engine/transform.h"

namespace eng::draw {

struct TextRequest {
  std::string text;
  bool rich = true;
  int fontSize = 24;
  Color color;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;
  Vec2 box;  // the rectangle's size
};

struct TextBlock {
  SurfacePtr surface;  // nullptr: nothing to draw
  // The block's top-left corner from the box's top-left corner, y down.
  Vec2 offset;
  struct Piece {
    std::string text;
    size_t first = 0;                  // its first visible character
    float x = 0, y = 0, w = 0, h = 0;  // in the block, y down
    TTF_Font* font = nullptr;
    SDL_Color color{255, 255, 255, 255};
    int style = 0;  // underline, strike-through
  };
  std::vector<Piece> pieces;
};

class TextPainter {
 public:
  explicit TextPainter(FontBook& fonts) : fonts_(fonts) {}
  TextBlock Paint(const TextRequest& r);
  // The visible character under a point of the box (from its top-left, y down); -1 if none.
  static long CharacterAt(const TextBlock& block, Vec2 boxPoint);

 private:
  FontBook& fonts_;
};

}  // namespace eng::draw
