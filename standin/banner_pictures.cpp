/*
 * Paints a banner into an RGBA texture: a diagonal blend of two colours, then three domino tiles
 * over it. Every pixel goes through Canvas::Put, which clips, so the shapes may run past the
 * edges. Nothing is random: the same variant and size give the same picture.
 */
#include "standin/banner_pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace standin {

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Canvas {
 public:
  // Keeps a reference, so the texture must outlive the canvas. Its pixel buffer must already have
  // its full size, since Put checks the coordinates but not the buffer.
  Canvas(eng::Texture& t) : t_(t) {}

  void Put(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= t_.width || y >= t_.height) return;
    // Rows follow one another with four bytes per pixel: at width 100, pixel (2, 1) starts at byte
    // (100 + 2) * 4 = 408.
    uint8_t* p =
        &t_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(t_.width) + static_cast<size_t>(x)) *
                 4];
    // Clamped before scaling so that the value fits a byte; 0.5 becomes 127.
    p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
    p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
    p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
    p[3] = 255;
  }

  void Box(int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Put(x, y, c);
  }

  void Disc(int cx, int cy, int radius, Rgb c) {
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) Put(x, y, c);
  }

 private:
  eng::Texture& t_;
};

// Pip places of a half tile, in thirds of its width and height.
void Pips(Canvas& c, int x0, int y0, int side, int count) {
  static constexpr std::array<std::array<int, 2>, 7> kAt{
      {{1, 1}, {0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 1}, {2, 1}}};
  // Each row marks the places one pip count uses: 2 takes two opposite corners, 3 adds the centre,
  // 6 takes all but the centre. The count is used as an index unchecked and must be 0 to 6.
  static constexpr std::array<std::array<int, 7>, 7> kUse{{{0, 0, 0, 0, 0, 0, 0},
                                                           {1, 0, 0, 0, 0, 0, 0},
                                                           {0, 1, 1, 0, 0, 0, 0},
                                                           {1, 1, 1, 0, 0, 0, 0},
                                                           {0, 1, 1, 1, 1, 0, 0},
                                                           {1, 1, 1, 1, 1, 0, 0},
                                                           {0, 1, 1, 1, 1, 1, 1}}};
  // A side of 60 gives steps of 20, pip centres at 10, 30 and 50, and a radius of 5.
  const int step = side / 3;
  for (size_t k = 0; k < kAt.size(); ++k)
    if (kUse[static_cast<size_t>(count)][k])
      c.Disc(x0 + step / 2 + kAt[k][0] * step, y0 + step / 2 + kAt[k][1] * step, step / 4,
             count == 1 ? Rgb{0.8f, 0.1f, 0.1f} : Rgb{0.1f, 0.1f, 0.12f});
}

void Tile(Canvas& c, int x0, int y0, int side, int top, int bottom) {
  // The frame goes first, four pixels larger all round; the face then covers its middle.
  c.Box(x0 - 4, y0 - 4, side + 8, side * 2 + 8, {0.15f, 0.12f, 0.1f});
  c.Box(x0, y0, side, side * 2, {0.97f, 0.95f, 0.9f});
  c.Box(x0 + side / 8, y0 + side - 2, side - side / 4, 4, {0.3f, 0.3f, 0.3f});
  Pips(c, x0, y0, side, top);
  Pips(c, x0, y0 + side, side, bottom);
}

}  // namespace

eng::Texture BannerPicture(int variant, int width, int height) {
  eng::Texture t{"banner" + std::to_string(variant), width, height, {}};
  t.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  Canvas c(t);
  static constexpr std::array<std::array<Rgb, 2>, 2> kBackdrops{
      {{Rgb{0.05f, 0.35f, 0.3f}, Rgb{0.85f, 0.65f, 0.15f}},
       {Rgb{0.3f, 0.1f, 0.4f}, Rgb{0.9f, 0.4f, 0.2f}}}};
  // The colours repeat after two variants, while the pips below go on changing.
  const auto& colours = kBackdrops[static_cast<size_t>(variant) % kBackdrops.size()];
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      c.Put(x, y, Mix(colours[0], colours[1], (x + y) / static_cast<float>(width + height)));
  // At the minimum side of 9 the pip radius is 0, which still draws one pixel.
  const int side = std::max(height / 5, 9);
  for (int k = 0; k < 3; ++k) {
    // Tiles stand two sides apart around the middle: width 600 and side 40 give 200, 280 and 360.
    const int x0 = width / 2 + (k - 1) * side * 2 - side / 2;
    // Modulo 7 keeps both halves within the pip tables. Variant 0 gives [1|4], [3|0] and [5|3].
    const int pips = (variant * 3 + k * 2 + 1) % 7;
    Tile(c, x0, height / 2 - side, side, pips, (pips + 3 + k) % 7);
  }
  return t;
}

}  // namespace standin
