#pragma once
// A small software painter for pictures drawn by code: smooth-edged shapes on an RGBA
// picture. Coordinates are pixels from the top-left corner, y down.
#include <cstdint>
#include <vector>

namespace eng::draw {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// A colour made lighter (k > 0) or darker (k < 0), -1..1.
Rgba Shade(Rgba c, float k);
Rgba WithAlpha(Rgba c, uint8_t a);

class Painter {
 public:
  Painter(int width, int height);  // transparent
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels as 0xAARRGGBB words, rows top to bottom.
  const std::vector<uint32_t>& pixels() const { return px_; }
  Rgba at(int x, int y) const;

  void fill(Rgba c);
  void roundRect(float x0, float y0, float x1, float y1, float radius, Rgba c);
  // Top to bottom from `top` to `bottom`.
  void roundRectGradient(float x0, float y0, float x1, float y1, float radius, Rgba top,
                         Rgba bottom);
  void roundRectOutline(float x0, float y0, float x1, float y1, float radius, float width, Rgba c);
  void circle(float cx, float cy, float r, Rgba c);
  void ring(float cx, float cy, float r, float width, Rgba c);
  void ellipse(float cx, float cy, float rx, float ry, Rgba c);
  // A stroke with round ends.
  void line(float x0, float y0, float x1, float y1, float width, Rgba c);
  // A filled triangle.
  void triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c);

 private:
  // Covers each pixel of the box by coverage(x, y) in 0..1 of colour c(x, y).
  template <class Coverage, class ColourAt>
  void paint(float x0, float y0, float x1, float y1, Coverage cover, ColourAt colour);
  void blend(int x, int y, Rgba c, float coverage);
  int width_, height_;
  std::vector<uint32_t> px_;
};

}  // namespace eng::draw
