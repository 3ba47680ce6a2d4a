/*
 * Paints a picture for a sprite name out of simple shapes, with no image file involved. A request
 * goes through paintKnown, which cuts off the folders, lowers the case, reads the trailing number
 * and walks one chain of name tests; the first match hands the shared Painter to a small drawing
 * function. A name without a match gets a plain rounded plate coloured from a hash of the name.
 * The drawing functions size their shapes from the picture's width and height and depend on paint
 * order, later shapes covering earlier ones. Nothing is kept between calls here except constant
 * tables.
 */
#include "engine/draw/sprite_art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/draw/opener_marks.h"

namespace eng::draw {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{30, 30, 34, 255};
constexpr float kPi = 3.14159265f;

// Keeps what follows the last slash, so "Image/InGame/coin_02" gives "coin_02". A name without a
// slash comes back whole, and one that ends in a slash gives an empty string.
std::string baseName(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string lower(std::string s) {
  // std::tolower is only defined for unsigned char values and EOF, so the cast keeps bytes above
  // 127 from reaching it as negative numbers.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool startsWith(std::string_view s, std::string_view p) {
  // substr stops at the end of the view, so a name shorter than the prefix compares unequal and
  // needs no length check.
  return s.substr(0, p.size()) == p;
}

bool contains(std::string_view s, std::string_view p) {
  return s.find(p) != std::string_view::npos;
}

// The number at the end of a name ("chip_3" -> 3, "coin_02" -> 2); -1 without one.
int trailingNumber(const std::string& s) {
  // Steps back over the digits at the end; i stops at the first of them, or stays at the size when
  // the last character is no digit.
  size_t i = s.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
  // More than six digits count as no number. That keeps std::stoi within an int and leaves room
  // for the sums done on the result later: 999999 * 47 is still under 47 million.
  if (i == s.size() || s.size() - i > 6) return -1;
  return std::stoi(s.substr(i));
}

// Expects a hue in degrees from 0 up to but not including 360, with saturation and value from 0 to
// 1. The hue's 60-degree sector decides which channels get the full chroma c and the partial x,
// then m lifts all three. For (120, 0.5, 0.8), c = 0.4, x = 0 and m = 0.4, which gives 102, 204,
// 102.
Rgba hsv(float h, float s, float v) {
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60)
    r = c, g = x;
  else if (h < 120)
    r = x, g = c;
  else if (h < 180)
    g = c, b = x;
  else if (h < 240)
    g = x, b = c;
  else if (h < 300)
    r = x, b = c;
  else
    r = c, b = x;
  // Takes v2 without the lift; the sum stays within 0 to 1 for inputs in range, so the rounded
  // result fits a byte.
  auto to = [m](float v2) { return static_cast<uint8_t>(std::lround((v2 + m) * 255)); };
  return {to(r), to(g), to(b), 255};
}

// ---- domino tiles ----

// Pip places on a 3 by 3 grid for 0 to 6 pips.
const std::vector<std::pair<int, int>>& pips(int n) {
  // Each pair is column, then row, counted from the upper left. Six pips are therefore two upright
  // columns of three, and two pips run from the upper left to the lower right.
  static const std::array<std::vector<std::pair<int, int>>, 7> kPips = {{
      {},
      {{1, 1}},
      {{0, 0}, {2, 2}},
      {{0, 0}, {1, 1}, {2, 2}},
      {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
      {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}},
  }};
  // The clamp keeps the index inside the table for any n. The table is static, so the returned
  // reference stays valid after the call.
  return kPips[static_cast<size_t>(std::clamp(n, 0, 6))];
}

// Draws the pips of one half, centred in its box. Sizes come from the shorter side s, so the
// pattern stays square in an oblong box: outer pips sit 0.28 s from the centre and reach 0.375 s,
// inside the 0.5 s available.
void half(Painter& p, float x0, float y0, float x1, float y1, int n) {
  const float s = std::min(x1 - x0, y1 - y0);
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, step = s * 0.28f;
  // Ones and fours in red, the others in black, as on the classic sets.
  const Rgba colour = (n == 1 || n == 4) ? Rgba{200, 30, 40, 255} : kInk;
  // A single pip is drawn larger than the pips of the other counts.
  const float r = n == 1 ? s * 0.14f : s * 0.095f;
  for (auto [c, row] : pips(n))
    p.circle(cx + static_cast<float>(c - 1) * step, cy + static_cast<float>(row - 1) * step, r,
             colour);
}

// A tile face within the box (x0, y0)-(x1, y1).
void dominoFaceAt(Painter& p, float x0, float y0, float x1, float y1, int top, int bottom) {
  // The box's proportions choose the layout, so a caller turns a tile by swapping the box's width
  // and height. A square box counts as upright.
  const float w = x1 - x0, h = y1 - y0;
  const float r = std::min(w, h) * 0.12f;
  // This dark plate goes down first and stays visible as an edge 1.5 pixels wide around the
  // lighter face painted over it.
  p.roundRect(x0, y0, x1, y1, r, {90, 80, 60, 255});
  p.roundRectGradient(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, r - 1, {252, 248, 236, 255},
                      {226, 218, 196, 255});
  // The dividing line never gets thinner than 1.5 pixels, so small tiles keep it.
  const float t = std::max(1.5f, std::min(w, h) * 0.03f);
  if (h >= w) {  // upright: top half over bottom half
    p.line(x0 + w * 0.12f, y0 + h / 2, x0 + w * 0.88f, y0 + h / 2, t, {120, 108, 86, 255});
    half(p, x0, y0, x1, y0 + h / 2, top);
    half(p, x0, y0 + h / 2, x1, y1, bottom);
  } else {  // lying: left half, right half
    p.line(x0 + w / 2, y0 + h * 0.12f, x0 + w / 2, y0 + h * 0.88f, t, {120, 108, 86, 255});
    half(p, x0, y0, x0 + w / 2, y1, top);
    half(p, x0 + w / 2, y0, x1, y1, bottom);
  }
}

void dominoFace(Painter& p, int top, int bottom) {
  dominoFaceAt(p, 0, 0, static_cast<float>(p.width()), static_cast<float>(p.height()), top, bottom);
}

void dominoBack(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // The same corner radius as in dominoFaceAt, so the front and the back of a tile share one
  // outline.
  const float r = std::min(w, h) * 0.12f;
  p.roundRect(0, 0, w, h, r, {20, 30, 70, 255});
  p.roundRectGradient(1.5f, 1.5f, w - 1.5f, h - 1.5f, r - 1, {56, 80, 170, 255},
                      {30, 46, 120, 255});
  const float m = std::min(w, h) * 0.14f;
  p.roundRectOutline(m, m, w - m, h - m, r * 0.6f, std::max(1.5f, m * 0.2f), {200, 210, 255, 200});
  const float cx = w / 2, cy = h / 2, d = std::min(w, h) * 0.22f;
  // Two triangles joined along the horizontal middle line make the diamond.
  p.triangle(cx, cy - d, cx + d, cy, cx - d, cy, {220, 190, 90, 255});
  p.triangle(cx - d, cy, cx + d, cy, cx, cy + d, {220, 190, 90, 255});
}

// ---- chips, pots and coins ----

Rgba chipColour(int n) {
  static constexpr std::array<Rgba, 10> kChips = {{{235, 235, 235, 255},
                                                   {206, 40, 48, 255},
                                                   {40, 92, 200, 255},
                                                   {36, 150, 72, 255},
                                                   {40, 40, 44, 255},
                                                   {130, 60, 170, 255},
                                                   {236, 130, 30, 255},
                                                   {230, 200, 40, 255},
                                                   {230, 100, 160, 255},
                                                   {40, 180, 190, 255}}};
  return kChips[static_cast<size_t>(std::max(n, 0)) % kChips.size()];
}

// Draws one chip around (cx, cy), so callers can place several in one picture, as paintKnown does
// for a pot and rulesPage for the bets.
void chip(Painter& p, float cx, float cy, float r, Rgba c) {
  // White spots would vanish on a very light chip, so those get red ones. Of the chipColour
  // entries only the first passes: 3 * 235 = 705, while the yellow one sums to 470.
  const Rgba edge = c.r + c.g + c.b > 600 ? Rgba{200, 40, 48, 255} : kWhite;
  p.circle(cx, cy, r, Shade(c, -0.45f));
  p.circle(cx, cy, r - 1.5f, c);
  // Edge spots around the rim.
  for (int k = 0; k < 6; ++k) {
    // Six spots, 60 degrees apart.
    const float a = static_cast<float>(k) * kPi / 3;
    const float x = cx + std::cos(a) * r * 0.8f, y = cy + std::sin(a) * r * 0.8f;
    // Each spot is a short thick stroke across the radius: (-sin a, cos a) is the direction along
    // the rim, and the stroke runs a tenth of the chip's radius to either side.
    p.line(x - std::sin(a) * r * 0.1f, y + std::cos(a) * r * 0.1f, x + std::sin(a) * r * 0.1f,
           y - std::cos(a) * r * 0.1f, r * 0.16f, edge);
  }
  p.ring(cx, cy, r * 0.62f, std::max(1.0f, r * 0.06f), WithAlpha(edge, 200));
  p.circle(cx, cy, r * 0.5f, Shade(c, 0.15f));
}

void coin(Painter& p, Rgba tint) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // One pixel is left free around the disc on the shorter side.
  const float r = std::min(w, h) / 2 - 1;
  p.circle(w / 2, h / 2, r, Shade(tint, -0.45f));
  p.circle(w / 2, h / 2, r - 1.5f, tint);
  p.ring(w / 2, h / 2, r * 0.72f, std::max(1.0f, r * 0.08f), Shade(tint, -0.25f));
  // A translucent glint, moved a quarter of the radius up and to the left.
  p.circle(w / 2 - r * 0.25f, h / 2 - r * 0.25f, r * 0.22f, WithAlpha(kWhite, 90));
}

// ---- the table ----

void felt(Painter& p, int variant) {
  static constexpr std::array<Rgba, 3> kFelt = {
      {{28, 110, 64, 255}, {30, 78, 140, 255}, {130, 36, 48, 255}}};
  // Variants repeat after three. A table name without a number arrives as -1 and gets the first
  // colour.
  const Rgba f = kFelt[static_cast<size_t>(std::max(variant, 0)) % kFelt.size()];
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.fill({22, 18, 16, 255});
  const float rx = w * 0.46f, ry = h * 0.40f;
  // The ellipses go from the largest to the smallest: two of wood for the rim, then the cloth from
  // its darker border to the lighter middle. In another order the larger ones would hide the
  // smaller.
  p.ellipse(w / 2, h * 0.47f, rx + w * 0.03f, ry + h * 0.05f, {92, 56, 30, 255});
  p.ellipse(w / 2, h * 0.47f, rx + w * 0.015f, ry + h * 0.025f, {130, 82, 44, 255});
  p.ellipse(w / 2, h * 0.47f, rx, ry, Shade(f, -0.2f));
  p.ellipse(w / 2, h * 0.45f, rx * 0.9f, ry * 0.82f, f);
  p.ellipse(w / 2, h * 0.47f, rx * 0.5f, ry * 0.45f, Shade(f, 0.06f));
}

// ---- faces and figures ----

void silhouette(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h);
  p.roundRect(0, 0, w, h, s * 0.18f, {120, 134, 160, 255});
  p.circle(w / 2, h * 0.4f, s * 0.19f, {230, 234, 242, 255});
  // The shoulders reach past the bottom: on a square picture they extend to 1.22 of its height, so
  // only their upper part shows.
  p.ellipse(w / 2, h * 0.92f, s * 0.36f, s * 0.3f, {230, 234, 242, 255});
}

void lock(Painter& p, bool locked) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h);
  const float cx = w / 2, top = h / 2 - s * 0.42f;
  const Rgba metal = locked ? Rgba{230, 180, 50, 255} : Rgba{170, 176, 186, 255};
  // The open lock is the same drawing with its shackle moved sideways by 0.16 s, on top of the
  // change from gold to grey metal.
  const float sx = locked ? cx : cx + s * 0.16f;
  // The shackle is a whole ring painted before the body. Its centre is 0.16 s above the middle and
  // the body starts at 0.05 s above, so the body covers the ring's lower part and leaves an arch.
  p.ring(sx, top + s * 0.26f, s * 0.2f, s * 0.08f, Shade(metal, -0.3f));
  p.roundRect(cx - s * 0.3f, h / 2 - s * 0.05f, cx + s * 0.3f, h / 2 + s * 0.4f, s * 0.06f, metal);
  p.circle(cx, h / 2 + s * 0.15f, s * 0.06f, kInk);
}

void medal(Painter& p, int place) {
  static constexpr std::array<Rgba, 3> kMetal = {
      {{236, 190, 50, 255}, {196, 200, 210, 255}, {200, 124, 64, 255}}};
  // Places outside 1 to 3 take the nearest metal: a name without a number (-1) becomes gold, and
  // place 7 becomes bronze.
  const Rgba m = kMetal[static_cast<size_t>(std::clamp(place - 1, 0, 2))];
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h);
  // The two ribbons come first so that the disc hides the point where they meet.
  p.triangle(w / 2 - s * 0.3f, 0, w / 2 - s * 0.05f, 0, w / 2, h * 0.55f, {200, 50, 60, 255});
  p.triangle(w / 2 + s * 0.05f, 0, w / 2 + s * 0.3f, 0, w / 2, h * 0.55f, {50, 80, 190, 255});
  p.circle(w / 2, h * 0.62f, s * 0.34f, Shade(m, -0.35f));
  p.circle(w / 2, h * 0.62f, s * 0.3f, m);
  p.ring(w / 2, h * 0.62f, s * 0.22f, s * 0.03f, Shade(m, -0.2f));
}

void badge(Painter& p, Rgba c) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h);
  p.circle(w / 2, h / 2, s / 2 - 1, Shade(c, -0.45f));
  p.circle(w / 2, h / 2, s / 2 - 2.5f, c);
  p.ring(w / 2, h / 2, s * 0.38f, std::max(1.0f, s * 0.04f), WithAlpha(kWhite, 140));
}

void gem(Painter& p, Rgba c) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.triangle(w * 0.2f, h * 0.35f, w * 0.8f, h * 0.35f, w / 2, h * 0.92f, Shade(c, -0.2f));
  // These two triangles share a diagonal and together form the gem's lighter, flat-topped upper
  // part.
  p.triangle(w * 0.2f, h * 0.35f, w * 0.35f, h * 0.12f, w * 0.65f, h * 0.12f, Shade(c, 0.2f));
  p.triangle(w * 0.2f, h * 0.35f, w * 0.65f, h * 0.12f, w * 0.8f, h * 0.35f, Shade(c, 0.2f));
}

void frame(Painter& p, Rgba c) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h);
  // Only the ring is painted; the middle is left as it was.
  p.ring(w / 2, h / 2, s / 2 - 1, std::max(3.0f, s * 0.08f), c);
}

void face(Painter& p, int mood) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h), cx = w / 2, cy = h / 2;
  p.circle(cx, cy, s * 0.45f, {200, 140, 20, 255});
  p.circle(cx, cy, s * 0.42f, {250, 206, 60, 255});
  p.circle(cx - s * 0.14f, cy - s * 0.1f, s * 0.05f, kInk);
  p.circle(cx + s * 0.14f, cy - s * 0.1f, s * 0.05f, kInk);
  // The middle of the mouth moves while its corners stay. With y down, a positive lift makes a
  // smile (moods 0, 3, 6), a negative one a frown (1, 4, 7), and the rest are flat. A missing
  // number is -1, and -1 % 3 is -1 in C++, so it is flat too.
  const float lift = (mood % 3 == 0 ? 1.0f : mood % 3 == 1 ? -1.0f : 0.0f) * s * 0.08f;
  p.line(cx - s * 0.18f, cy + s * 0.14f, cx, cy + s * 0.14f + lift, s * 0.04f, kInk);
  p.line(cx, cy + s * 0.14f + lift, cx + s * 0.18f, cy + s * 0.14f, s * 0.04f, kInk);
}

// ---- the ladder ----

// Two rails from the top to the red (left) and blue (right) ends; with rungs > 0 as many rungs,
// and the path from the top of the left rail traced over them: an odd count ends on the right.
void ladder(Painter& p, int rungs) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h), t = std::max(3.0f, s * 0.035f);
  const float xl = w * 0.25f, xr = w * 0.75f, top = h * 0.1f, bottom = h * 0.86f;
  const Rgba rail{232, 220, 196, 255}, path{255, 206, 40, 255};
  p.line(xl, top, xl, bottom, t, rail);
  p.line(xr, top, xr, bottom, t, rail);
  p.circle(xl, h * 0.06f, s * 0.04f, path);
  p.circle(xl, h * 0.92f, s * 0.05f, {230, 60, 60, 255});
  p.circle(xr, h * 0.92f, s * 0.05f, {80, 150, 240, 255});
  // With no rungs the picture keeps its rails and coloured ends but shows no path.
  if (rungs <= 0) return;
  // Dividing by rungs + 1 keeps the rungs off both ends. Three rungs on rails from 0.1 to 0.86 of
  // the height are 0.19 apart, at 0.29, 0.48 and 0.67.
  const float step = (bottom - top) / static_cast<float>(rungs + 1);
  float x = xl, y = top;
  for (int k = 1; k <= rungs; ++k) {
    const float ry = top + step * static_cast<float>(k);
    p.line(xl, ry, xr, ry, t, rail);
    // The exact comparison of floats is sound because x is only ever set to xl or xr, never
    // calculated. Three rungs take the path right, left, right.
    const float nx = x == xl ? xr : xl;
    // The path is thicker than the rails and drawn after this rung, so it covers the rung instead
    // of being crossed by it.
    p.line(x, y, x, ry, t * 1.6f, path);
    p.line(x, ry, nx, ry, t * 1.6f, path);
    x = nx;
    y = ry;
  }
  // The last stretch, from the final rung down to the end the path arrives at.
  p.line(x, y, x, bottom, t * 1.6f, path);
}

// A treasure chest, shut or open with its gold showing.
void chest(Painter& p, bool open) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Rgba wood{150, 90, 40, 255}, band{236, 186, 52, 255};
  p.roundRect(w * 0.08f, h * 0.45f, w * 0.92f, h * 0.95f, w * 0.06f, wood);
  p.roundRect(w * 0.08f, h * 0.45f, w * 0.92f, h * 0.53f, 0, band);
  if (open) {
    p.roundRect(w * 0.12f, h * 0.05f, w * 0.88f, h * 0.3f, w * 0.06f, Shade(wood, -0.2f));
    // Four coins, centred at 0.26, 0.42, 0.58 and 0.74 of the width, painted after the body so
    // that they overlap its gold band.
    for (int k = 0; k < 4; ++k)
      p.circle(w * (0.26f + 0.16f * static_cast<float>(k)), h * 0.42f, w * 0.1f, band);
  } else {
    // The shut lid reaches slightly below the body's upper edge, which leaves no gap, and the
    // clasp is painted last to lie across both.
    p.roundRect(w * 0.08f, h * 0.18f, w * 0.92f, h * 0.47f, w * 0.12f, Shade(wood, 0.12f));
    p.roundRect(w * 0.42f, h * 0.38f, w * 0.58f, h * 0.62f, w * 0.03f, band);
  }
}

// A bomb with its lit fuse, or its burst.
void bomb(Painter& p, bool burst) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h), cx = w / 2, cy = h / 2;
  if (burst) {
    for (int k = 0; k < 8; ++k) {
      // Each ray has its point at angle a and its base corners 22.5 degrees to either side, so
      // neighbouring rays meet at their bases.
      const float a = static_cast<float>(k) * kPi / 4, b = a + kPi / 8;
      p.triangle(cx + std::cos(a) * s * 0.48f, cy + std::sin(a) * s * 0.48f,
                 cx + std::cos(b) * s * 0.18f, cy + std::sin(b) * s * 0.18f,
                 cx + std::cos(a - kPi / 8) * s * 0.18f, cy + std::sin(a - kPi / 8) * s * 0.18f,
                 {240, 120, 30, 255});
    }
    // The disc's radius of 0.22 s is larger than the 0.18 s of the ray bases, so it hides the hole
    // they leave in the middle.
    p.circle(cx, cy, s * 0.22f, {250, 210, 60, 255});
    return;
  }
  p.circle(cx, cy + s * 0.08f, s * 0.36f, {36, 36, 44, 255});
  p.circle(cx - s * 0.12f, cy - s * 0.04f, s * 0.08f, {110, 110, 124, 255});
  p.line(cx + s * 0.18f, cy - s * 0.2f, cx + s * 0.32f, cy - s * 0.36f, s * 0.06f,
         {170, 140, 100, 255});
  p.circle(cx + s * 0.34f, cy - s * 0.38f, s * 0.08f, {250, 170, 40, 255});
}

// ---- digits ----

void capital(Painter& p, char c, float l, float r, float top, float mid, float bot, float t,
             Rgba colour);

// A digit (0-9), or '+', '-', 'k', 'm', 'b', '.', or a capital of capital(), in strokes within
// a box.
void glyph(Painter& p, char c, float x0, float y0, float x1, float y1, Rgba colour) {
  // Strokes are at least 2 pixels thick, so the characters stay readable in small boxes.
  const float w = x1 - x0, h = y1 - y0, t = std::max(2.0f, w * 0.14f);
  const float l = x0 + w * 0.2f, r = x1 - w * 0.2f, top = y0 + h * 0.15f, mid = y0 + h / 2,
              bot = y1 - h * 0.15f;
  // Seven segments: a top, b upper right, c lower right, d bottom, e lower left, f upper
  // left, g middle.
  static const std::array<const char*, 10> kSegments = {
      "abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abfgcd"};
  // Draws one segment by its letter. The default case is g, so the strings in kSegments may hold
  // only the letters a to g. For '2', "abged" gives the top, upper right, middle, lower left and
  // bottom strokes.
  auto seg = [&](char s) {
    switch (s) {
      case 'a':
        return p.line(l, top, r, top, t, colour);
      case 'b':
        return p.line(r, top, r, mid, t, colour);
      case 'c':
        return p.line(r, mid, r, bot, t, colour);
      case 'd':
        return p.line(l, bot, r, bot, t, colour);
      case 'e':
        return p.line(l, mid, l, bot, t, colour);
      case 'f':
        return p.line(l, top, l, mid, t, colour);
      default:
        return p.line(l, mid, r, mid, t, colour);
    }
  };
  if (c >= '0' && c <= '9') {
    for (const char* s = kSegments[static_cast<size_t>(c - '0')]; *s; ++s) seg(*s);
  } else if (c == '+' || c == '-') {
    p.line(l, mid, r, mid, t, colour);
    // The upright is measured by the width, not the height: 0.3 w each way equals the horizontal
    // bar's 0.6 w, so the arms of the plus are equally long.
    if (c == '+') p.line((l + r) / 2, mid - w * 0.3f, (l + r) / 2, mid + w * 0.3f, t, colour);
  } else if (c == '.') {
    p.circle((l + r) / 2, bot, t, colour);
  } else if (c == 'k') {
    p.line(l, top, l, bot, t, colour);
    p.line(r, mid - h * 0.12f, l, mid + h * 0.05f, t, colour);
    p.line(l + w * 0.2f, mid, r, bot, t, colour);
  } else if (c == 'm') {
    p.line(l, mid - h * 0.1f, l, bot, t, colour);
    p.line(r, mid - h * 0.1f, r, bot, t, colour);
    p.line((l + r) / 2, mid - h * 0.1f, (l + r) / 2, bot, t, colour);
    p.line(l, mid - h * 0.1f, r, mid - h * 0.1f, t, colour);
  } else if (c == 'b') {
    p.line(l, top, l, bot, t, colour);
    p.line(l, mid, r, mid, t, colour);
    p.line(r, mid, r, bot, t, colour);
    p.line(l, bot, r, bot, t, colour);
  } else {
    capital(p, c, l, r, top, mid, bot, t, colour);
  }
}

// The capitals of the hand-rank names and of "WIN", in strokes.
void capital(Painter& p, char c, float l, float r, float top, float mid, float bot, float t,
             Rgba colour) {
  // The inset used for cut corners and narrow parts comes from the letter's width and serves both
  // directions, so the corners of a D are cut at 45 degrees.
  const float cx = (l + r) / 2, in = (r - l) * 0.3f;
  switch (c) {
    case 'O':
    case 'D':
      // O and D share this code; for a D the right side is shortened by the inset at both ends and
      // two diagonals close the corners.
      p.line(l, top, l, bot, t, colour);
      p.line(l, top, r - (c == 'D' ? in : 0), top, t, colour);
      p.line(l, bot, r - (c == 'D' ? in : 0), bot, t, colour);
      p.line(r, top + (c == 'D' ? in : 0), r, bot - (c == 'D' ? in : 0), t, colour);
      if (c == 'D') {
        p.line(r - in, top, r, top + in, t, colour);
        p.line(r - in, bot, r, bot - in, t, colour);
      }
      return;
    case 'S':
      p.line(l, top, r, top, t, colour);
      p.line(l, top, l, mid, t, colour);
      p.line(l, mid, r, mid, t, colour);
      p.line(r, mid, r, bot, t, colour);
      p.line(l, bot, r, bot, t, colour);
      return;
    case 'B':
      p.line(l, top, l, bot, t, colour);
      p.line(l, top, r - in, top, t, colour);
      p.line(r - in, top, r - in, mid, t, colour);
      p.line(l, mid, r, mid, t, colour);
      p.line(r, mid, r, bot, t, colour);
      p.line(l, bot, r, bot, t, colour);
      return;
    case 'I':
      p.line(cx, top, cx, bot, t, colour);
      p.line(l + in, top, r - in, top, t, colour);
      p.line(l + in, bot, r - in, bot, t, colour);
      return;
    case 'N':
      p.line(l, top, l, bot, t, colour);
      p.line(r, top, r, bot, t, colour);
      p.line(l, top, r, bot, t, colour);
      return;
    case 'T':
      p.line(l, top, r, top, t, colour);
      p.line(cx, top, cx, bot, t, colour);
      return;
    case 'M':
    case 'W': {
      // M and W have the same uprights. The inner strokes meet in the middle of the box and start
      // from the top for an M, from the bottom for a W.
      const float tip = c == 'M' ? top : bot;
      p.line(l, top, l, bot, t, colour);
      p.line(r, top, r, bot, t, colour);
      p.line(l, tip, cx, mid, t, colour);
      p.line(cx, mid, r, tip, t, colour);
      return;
    }
    // Other characters draw nothing but still take up their cell, so a new short name needs its
    // letters added above.
    default:
      return;
  }
}

// A hand-rank badge: the rank's short name on a plate, gold for the special hands.
void rankBadgeAt(Painter& p, float x0, float y0, float x1, float y1, const std::string& name) {
  const float w = x1 - x0, h = y1 - y0, r = std::min(w, h) * 0.3f;
  const Rgba plate = name == "DOS" ? Rgba{60, 78, 120, 255} : Rgba{200, 140, 30, 255};
  p.roundRect(x0, y0, x1, y1, r, Shade(plate, -0.45f));
  p.roundRectGradient(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, r - 1.5f, Shade(plate, 0.2f),
                      Shade(plate, -0.1f));
  // The letters share 80 percent of the plate's width, but no cell is wider than 0.6 of its
  // height. "DOS" on a 90 by 30 plate gives min(24, 18) = 18 per letter, and the 54 pixels of text
  // then start at 18, centred.
  const float n = static_cast<float>(name.size()), cw = std::min(w * 0.8f / n, h * 0.6f);
  const float x = x0 + (w - cw * n) / 2;
  for (size_t k = 0; k < name.size(); ++k)
    glyph(p, name[k], x + cw * static_cast<float>(k), y0 + h * 0.12f,
          x + cw * static_cast<float>(k + 1), y0 + h * 0.88f, kWhite);
}

void rankBadge(Painter& p, const std::string& name) {
  rankBadgeAt(p, 0, 0, static_cast<float>(p.width()), static_cast<float>(p.height()), name);
}

// The rules viewer's pages: 1 how a pair of tiles scores (its pips' sum, last digit), 2 the
// hands from the plain one to the highest, 3 a hand's deals (three tiles, a bet, the fourth, a
// bet).
void rulesPage(Painter& p, int page) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.roundRect(0, 0, w, h, std::min(w, h) * 0.05f, {24, 70, 44, 255});
  p.roundRectOutline(3, 3, w - 3, h - 3, std::min(w, h) * 0.05f - 3, 3, {236, 186, 52, 255});
  const float th = h * 0.22f, tw = th * 0.5f;  // an upright tile
  const Rgba gold{250, 210, 60, 255};
  if (page == 1) {
    struct Pair {
      int a, b, c, d;
    };
    // The sums are 14, 13 and 10, so the digits shown are 4, 3 and 0; the last pair shows that a
    // sum of ten counts as nothing.
    const Pair pairs[] = {{3, 4, 2, 5}, {6, 6, 0, 1}, {1, 4, 2, 3}};
    for (int k = 0; k < 3; ++k) {
      const Pair& e = pairs[k];
      const float y = h * (0.1f + 0.29f * static_cast<float>(k)), x = w * 0.25f;
      dominoFaceAt(p, x, y, x + tw, y + th, e.a, e.b);
      dominoFaceAt(p, x + tw * 1.3f, y, x + tw * 2.3f, y + th, e.c, e.d);
      const float gx = x + tw * 3, gw = th * 0.45f;
      // Two short bars make the equals sign.
      p.line(gx, y + th * 0.42f, gx + gw, y + th * 0.42f, th * 0.06f, gold);
      p.line(gx, y + th * 0.58f, gx + gw, y + th * 0.58f, th * 0.06f, gold);
      // The digit is worked out from the pips, so changing a pair above keeps its result right.
      const char digit = static_cast<char>('0' + (e.a + e.b + e.c + e.d) % 10);
      glyph(p, digit, gx + gw * 1.4f, y, gx + gw * 1.4f + th * 0.6f, y + th, gold);
    }
  } else if (page == 2) {
    const char* ranks[] = {"DOS", "BIS", "SMS", "TWS", "SDS"};
    for (int k = 0; k < 5; ++k) {
      const float y = h * (0.08f + 0.175f * static_cast<float>(k)), bh = h * 0.14f;
      const float x = (w - bh * 3) / 2;
      rankBadgeAt(p, x, y, x + bh * 3, y + bh, ranks[k]);
    }
  } else {
    const float y = (h - th) / 2;
    float x = w * 0.12f;
    // x moves on with each tile, and the chip and fourth tile after the loop are placed from where
    // it stops.
    for (int k = 0; k < 3; ++k, x += tw * 1.25f) dominoFaceAt(p, x, y, x + tw, y + th, 5, k + 1);
    const float r = th * 0.25f;
    chip(p, x + r * 1.4f, h / 2, r, chipColour(1));
    x += r * 3.2f;
    dominoFaceAt(p, x, y, x + tw, y + th, 6, 4);
    chip(p, x + tw + r * 1.6f, h / 2, r, chipColour(1));
  }
}

// Looks for colour words anywhere in the name and takes the first that fits, in the order tested
// here. The words are in small letters, so the name must be lowered beforehand; without a match
// the result is nearly white.
Rgba namedColour(const std::string& n) {
  if (contains(n, "red")) return {230, 60, 60, 255};
  if (contains(n, "green")) return {80, 210, 100, 255};
  if (contains(n, "blue")) return {80, 150, 240, 255};
  if (contains(n, "yellow") || contains(n, "gold")) return {250, 210, 60, 255};
  return {245, 245, 245, 255};
}

// ---- backdrops, panels and gauges ----

void backdrop(Painter& p, Rgba c) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.roundRectGradient(0, 0, w, h, 0, Shade(c, -0.55f), Shade(c, -0.8f));
  // A soft light from the upper middle.
  p.ellipse(w / 2, h * 0.3f, w * 0.45f, h * 0.45f, WithAlpha(Shade(c, -0.2f), 70));
  p.ellipse(w / 2, h * 0.3f, w * 0.25f, h * 0.25f, WithAlpha(Shade(c, -0.05f), 40));
}

void panel(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // The corner radius grows with the shorter side but stops at 18 pixels: 30 pixels high gives 9,
  // and 60 or more gives 18. Large panels therefore keep modest corners.
  const float r = std::min({w, h, 60.0f}) * 0.3f;
  p.roundRect(0, 0, w, h, r, {10, 14, 22, 235});
  p.roundRectGradient(2, 2, w - 2, h - 2, r - 2, {58, 68, 92, 245}, {36, 42, 60, 245});
  p.roundRectOutline(2, 2, w - 2, h - 2, r - 2, 1.5f, {130, 150, 190, 160});
}

void spinner(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h), r = s * 0.4f;
  for (int k = 0; k < 12; ++k) {
    const float a = static_cast<float>(k) * kPi / 6;
    // The spokes fade in around the circle, from alpha 40 to 40 + 11 * 18 = 238. A thirteenth
    // spoke would reach 256 and wrap to 0 in the byte, so more spokes need a smaller step.
    const auto alpha = static_cast<uint8_t>(40 + k * 18);
    p.line(w / 2 + std::cos(a) * r * 0.55f, h / 2 + std::sin(a) * r * 0.55f,
           w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r, s * 0.09f, {255, 255, 255, alpha});
  }
}

void gauge(Painter& p, Rgba c) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // Half the shorter side as the corner radius gives fully rounded ends.
  const float r = std::min(w, h) / 2;
  p.roundRect(0, 0, w, h, r, Shade(c, -0.4f));
  p.roundRectGradient(1.5f, 1.5f, w - 1.5f, h - 1.5f, r - 1.5f, Shade(c, 0.3f), Shade(c, -0.1f));
}

// The fallback plate. Its colour comes from the whole name, folders included, so sprites with the
// same file name in different folders can still be told apart.
void generic(Painter& p, const std::string& name) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Rgba c = NameColour(name);
  const float r = std::min(w, h) * 0.18f;
  p.roundRect(0, 0, w, h, r, Shade(c, -0.4f));
  p.roundRectGradient(1.5f, 1.5f, w - 1.5f, h - 1.5f, r - 1, Shade(c, 0.15f), Shade(c, -0.1f));
}

Rgba iconColour(const std::string& kind) {
  // The opener marks are asked first and their colour wins; opener is read only when the call
  // returns true.
  if (Rgba opener; OpenerMarkColour(kind, &opener)) return opener;
  if (kind == "ok" || kind == "friend_on" || kind == "chat") return {58, 160, 84, 255};
  if (kind == "no" || kind == "new") return {200, 64, 58, 255};
  if (kind == "friend_add" || kind == "share" || kind == "post") return {52, 112, 196, 255};
  // Arrows, the closing cross and kinds not listed here share this grey.
  return {96, 104, 120, 255};
}

// A round button with a mark: icon_close / icon_no (a cross), icon_ok (a tick), icon_prev,
// icon_next (arrows), icon_new (a dot badge), icon_edit, icon_search, icon_random (a die),
// icon_camera, icon_gallery, icon_info, icon_share, icon_chat (a bubble), icon_post (a page),
// icon_friend_add / _on / _wait (a person with the state's mark); the lobby's openers
// (opener_marks.h).
void icon(Painter& p, const std::string& kind) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float s = std::min(w, h), cx = w / 2, cy = h / 2, r = s / 2 - 1;
  const bool cross = kind == "close" || kind == "no";
  const Rgba base = iconColour(kind);
  p.circle(cx, cy, r, Shade(base, -0.45f));
  p.circle(cx, cy, r - 1.5f, base);
  p.ellipse(cx, cy - r * 0.45f, r * 0.7f, r * 0.35f, WithAlpha({255, 255, 255, 0}, 40));
  const float t = std::max(2.0f, s * 0.1f), k = s * 0.2f;
  const Rgba ink{255, 255, 255, 255};
  // The call itself paints the mark and reports whether it did, so the body is empty: a true
  // result only has to end the chain.
  if (PaintOpenerMark(p, kind, cx, cy, k, t, ink, base)) {
  } else if (cross) {
    // k is the half-size of the mark, a fifth of the picture's shorter side. The marks below are
    // laid out in multiples of it, which keeps them inside the round button.
    p.line(cx - k, cy - k, cx + k, cy + k, t, ink);
    p.line(cx - k, cy + k, cx + k, cy - k, t, ink);
  } else if (kind == "ok") {
    p.line(cx - k, cy, cx - k * 0.2f, cy + k * 0.8f, t, ink);
    p.line(cx - k * 0.2f, cy + k * 0.8f, cx + k * 1.1f, cy - k * 0.8f, t, ink);
  } else if (kind == "prev" || kind == "next") {
    const float d = kind == "next" ? 1.0f : -1.0f;
    p.triangle(cx + d * k * 1.1f, cy, cx - d * k * 0.7f, cy - k * 1.1f, cx - d * k * 0.7f,
               cy + k * 1.1f, ink);
  } else if (kind == "edit") {
    p.line(cx - k, cy + k, cx + k * 0.8f, cy - k * 0.8f, t * 1.4f, ink);
    p.triangle(cx - k * 1.3f, cy + k * 1.3f, cx - k * 1.2f, cy + k * 0.6f, cx - k * 0.6f,
               cy + k * 1.2f, ink);
  } else if (kind == "search") {
    p.ring(cx - k * 0.25f, cy - k * 0.25f, k * 0.8f, t, ink);
    p.line(cx + k * 0.35f, cy + k * 0.35f, cx + k * 1.1f, cy + k * 1.1f, t * 1.3f, ink);
  } else if (kind == "random") {  // a die
    p.roundRect(cx - k * 1.2f, cy - k * 1.2f, cx + k * 1.2f, cy + k * 1.2f, k * 0.3f, ink);
    // The same offset is used for x and y, which puts the three pips on a diagonal. They use the
    // button's own colour, so they look like holes in the white die.
    for (float dx : {-0.6f, 0.0f, 0.6f}) p.circle(cx + dx * k, cy + dx * k, k * 0.2f, base);
  } else if (kind == "camera") {
    p.roundRect(cx - k * 1.4f, cy - k * 0.8f, cx + k * 1.4f, cy + k, k * 0.25f, ink);
    p.roundRect(cx - k * 0.5f, cy - k * 1.2f, cx + k * 0.5f, cy - k * 0.6f, k * 0.1f, ink);
    // The lens is painted in the button's colour to look cut out of the white body.
    p.circle(cx, cy + k * 0.1f, k * 0.55f, base);
  } else if (kind == "gallery") {
    p.roundRectOutline(cx - k * 1.4f, cy - k, cx + k * 1.4f, cy + k, k * 0.15f, t * 0.8f, ink);
    p.triangle(cx - k * 1.1f, cy + k * 0.8f, cx - k * 0.2f, cy - k * 0.3f, cx + k * 0.6f,
               cy + k * 0.8f, ink);
    p.circle(cx + k * 0.7f, cy - k * 0.4f, k * 0.25f, ink);
  } else if (kind == "info") {
    p.circle(cx, cy - k * 1.0f, t * 0.75f, ink);
    p.line(cx, cy - k * 0.35f, cx, cy + k * 1.1f, t * 1.2f, ink);
  } else if (kind == "share") {  // three linked dots
    p.line(cx - k, cy, cx + k, cy - k, t * 0.6f, ink);
    p.line(cx - k, cy, cx + k, cy + k, t * 0.6f, ink);
    for (auto [dx, dy] : {std::pair{-1.0f, 0.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}})
      p.circle(cx + dx * k, cy + dy * k, k * 0.38f, ink);
  } else if (kind == "chat") {  // a speech bubble
    p.ellipse(cx, cy - k * 0.1f, k * 1.2f, k * 0.9f, ink);
    p.triangle(cx - k * 0.9f, cy + k * 1.3f, cx - k * 0.6f, cy + k * 0.4f, cx, cy + k * 0.6f, ink);
  } else if (kind == "post") {  // a page with lines
    p.roundRect(cx - k * 0.9f, cy - k * 1.2f, cx + k * 0.9f, cy + k * 1.2f, k * 0.2f, ink);
    for (float dy : {-0.6f, 0.0f, 0.6f})
      p.line(cx - k * 0.5f, cy + dy * k, cx + k * 0.5f, cy + dy * k, t * 0.5f, base);
  } else if (startsWith(kind, "friend_")) {  // a head and shoulders with the state's mark
    p.circle(cx - k * 0.3f, cy - k * 0.5f, k * 0.5f, ink);
    p.ellipse(cx - k * 0.3f, cy + k * 0.8f, k * 0.95f, k * 0.6f, ink);
    const float mx = cx + k * 0.95f, my = cy - k * 0.3f, m = k * 0.45f;
    if (kind == "friend_add") {
      p.line(mx - m, my, mx + m, my, t, ink);
      p.line(mx, my - m, mx, my + m, t, ink);
    } else if (kind == "friend_on") {
      p.line(mx - m, my, mx - m * 0.2f, my + m * 0.8f, t, ink);
      p.line(mx - m * 0.2f, my + m * 0.8f, mx + m, my - m * 0.8f, t, ink);
    } else {
      // Friend states other than add and on end up here and show three dots for waiting.
      for (float dx : {-0.8f, 0.0f, 0.8f}) p.circle(mx + dx * m, my, t * 0.6f, ink);
    }
  }
}
}  // namespace

// Turns a name into a fixed colour by a 32-bit FNV-1a hash, whose unsigned overflow is intended.
// Different parts of the hash give hue, saturation (0.45 to 0.64) and value (0.62 to 0.81), so
// colours vary but stay neither pale nor very dark. The bytes are hashed as they come, so case and
// folders change the colour, and changing the calculation recolours every sprite that relies on
// it.
Rgba NameColour(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  const float hue = static_cast<float>(h % 360);
  const float sat = 0.45f + static_cast<float>((h >> 9) % 20) / 100.0f;
  const float val = 0.62f + static_cast<float>((h >> 17) % 20) / 100.0f;
  return hsv(hue, sat, val);
}

// Counts through the tiles with top <= bottom, in order: 0 is 0-0, 6 is 0-6, 7 is 1-1 and 27 is
// 6-6. The rows hold 7, 6, 5, 4, 3, 2 and 1 tiles, 28 in all. Any other index, negative ones
// included, returns false and leaves both outputs untouched.
bool DominoHalves(int index, int* top, int* bottom) {
  int k = 0;
  for (int a = 0; a <= 6; ++a)
    for (int b = a; b <= 6; ++b, ++k)
      if (k == index) {
        *top = a;
        *bottom = b;
        return true;
      }
  return false;
}

namespace {

// Paints the sprite by its own painter; false when the name has none.
bool paintKnown(Painter& p, const std::string& name) {
  // Most tests use this lowered file name without folders. The few that use name itself need the
  // folder or the original case.
  const std::string base = lower(baseName(name));
  const int n = trailingNumber(base);
  int top = 0, bottom = 0;
  // The order of the tests is part of the rules: narrow prefixes stand before the loose substring
  // tests further down, so a name containing both "coin" and "bg" is painted as a coin. A new test
  // has to go ahead of any broader one that would catch its names.
  if (startsWith(base, "icon_")) {
    // Every icon_ name counts as known, even when its kind has no mark; it then shows the bare
    // button.
    icon(p, base.substr(5));
  } else if (startsWith(base, "domino_table")) {
    felt(p, n);
  } else if (startsWith(base, "domino_") && n == 28) {
    dominoBack(p);
  } else if (startsWith(base, "domino_") && DominoHalves(n, &top, &bottom)) {
    dominoFace(p, top, bottom);
  } else if (startsWith(base, "ladder_") && n >= 0) {
    ladder(p, n);
  } else if (startsWith(base, "chip_") && n >= 0) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    chip(p, w / 2, h / 2, std::min(w, h) / 2 - 1, chipColour(n));
  } else if (startsWith(base, "pot_") && n >= 0) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float r = std::min(w, h) * 0.28f;
    // Three overlapping chips with neighbouring colours, the middle one raised: pot_2 uses colours
    // 2, 3 and 4.
    for (int k = 0; k < 3; ++k)
      chip(p, w / 2 + static_cast<float>(k - 1) * r * 0.9f, h / 2 + (k == 1 ? -r * 0.5f : r * 0.3f),
           r, chipColour(n + k));
  } else if (startsWith(base, "reword_")) {  // an event reward's kind: A gold, B silver
    coin(p, base == "reword_b" ? Rgba{196, 204, 216, 255} : Rgba{236, 186, 52, 255});
  } else if (contains(base, "coin") || contains(base, "chip")) {
    // The number darkens the gold in four steps of 0.08: coin_02 is shaded by -0.16, and coin_04
    // is back to plain gold.
    coin(p, n >= 0 ? Shade({236, 186, 52, 255}, static_cast<float>(n % 4) * -0.08f)
                   : Rgba{236, 186, 52, 255});
  } else if (contains(base, "default") || base == "defaultimage") {
    silhouette(p);
  } else if (base == "lockon" || base == "lockoff") {
    lock(p, base == "lockon");
  } else if (startsWith(base, "medal_") || (startsWith(base, "rank_0") && n >= 1 && n <= 3)) {
    medal(p, n);
  } else if (startsWith(name, "Image/InGame/rank_") && name.size() == 21) {
    rankBadge(p, name.substr(18));
  } else if ((startsWith(base, "rules_eng_") || startsWith(base, "rules_nat_")) && n >= 1) {
    rulesPage(p, n);
  } else if (startsWith(base, "rp_mission_win")) {
    rankBadge(p, "WIN");
  } else if (startsWith(base, "game_room_0") && n >= 0) {
    // The room number runs against the medal places: 0 gives 3 (bronze), 1 gives 2 (silver), and 2
    // or more gives 1 (gold).
    medal(p, 3 - std::min(n, 2));
  } else if (contains(base, "chest")) {
    chest(p, contains(base, "open"));
  } else if (contains(base, "bomb")) {
    bomb(p, contains(base, "burst") || contains(base, "explod"));
  } else if (base == "his_left" || base == "his_right") {
    badge(p, base == "his_left" ? Rgba{200, 60, 60, 255} : Rgba{47, 111, 214, 255});
  } else if (contains(base, "vip_frame")) {
    // Each grade moves the hue on by 47 degrees, so neighbours differ clearly: grade 1 is at 47,
    // grade 8 at 376 % 360 = 16. The gem below uses the same formula, so the frame and gem of one
    // grade match.
    frame(p, hsv(static_cast<float>((std::max(n, 0) * 47) % 360), 0.6f, 0.9f));
  } else if (contains(base, "vip_grade") || contains(base, "coconut")) {
    gem(p, hsv(static_cast<float>((std::max(n, 0) * 47) % 360), 0.6f, 0.9f));
  } else if (startsWith(base, "sum_badge")) {
    badge(p, contains(base, "nine") ? Rgba{226, 170, 40, 255} : Rgba{40, 60, 120, 255});
  } else if (startsWith(base, "emot_")) {
    face(p, n);
  } else if (contains(base, "spinner") || contains(base, "loading_ring")) {
    spinner(p);
  } else if (contains(base, "bg") || contains(base, "background")) {
    backdrop(p, NameColour(name));
  } else if (contains(base, "panel") || contains(base, "box") || contains(base, "popup") ||
             contains(base, "dialog") || contains(base, "alert")) {
    panel(p);
  } else if (contains(base, "bar") || contains(base, "gauge")) {
    gauge(p, {236, 180, 60, 255});
  } else if (startsWith(base, "result_numbers_")) {
    // One picture holds all ten digits in a column of equal cells, 0 at the top and 9 at the
    // bottom.
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height()) / 10;
    for (int d = 0; d < 10; ++d)
      glyph(p, static_cast<char>('0' + d), 0, h * static_cast<float>(d), w,
            h * static_cast<float>(d + 1), namedColour(base));
  } else if (startsWith(base, "result_")) {
    // result_<colour>_<k|m|b|dot> names its symbol last; only the signs are "plus"/"minus".
    const char c = contains(base, "dot")                                   ? '.'
                   : base == "result_plus_sign" || base == "result_plus"   ? '+'
                   : base == "result_minus_sign" || base == "result_minus" ? '-'
                                                                           : base.back();
    glyph(p, c, 0, 0, static_cast<float>(p.width()), static_cast<float>(p.height()),
          namedColour(base));
  } else {
    // Reached before anything is painted, so PaintSprite can go on to the fallback with an
    // untouched picture.
    return false;
  }
  return true;
}

}  // namespace

// Runs the real painting on a throwaway 1x1 picture, so the answer cannot drift from what
// paintKnown accepts. The price is a full paint per call, and every painter must cope with that
// size, where a radius such as half the side less 1 comes out as -0.5.
bool HasOwnArt(const std::string& name) {
  Painter probe(1, 1);
  return paintKnown(probe, name);
}

// Paints at the size asked for and hands the finished Painter to the caller. There is always a
// picture to return, because names that paintKnown turns down get the generic plate.
Painter PaintSprite(const std::string& name, int width, int height) {
  Painter p(width, height);
  if (!paintKnown(p, name)) generic(p, name);
  return p;
}

}  // namespace eng::draw
