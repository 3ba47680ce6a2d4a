/*
 * Draws smooth-edged shapes by signed distance. Each shape gives paint() a coverage function and a
 * colour function; paint() samples both at the pixel centres of the shape's box and blend() lays
 * the result over px_. Coverage is 0.5 minus the distance to the edge, so an edge fades over about
 * one pixel and a centre lying right on it is half covered. Shapes go over what is already there,
 * so the order of calls is the stacking order.
 */
#include "engine/draw/painter.h"

#include <algorithm>
#include <cmath>

namespace eng::draw {

namespace {

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Signed distance to a rounded box centred at (cx, cy) with half sizes hx, hy.
float roundBoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
  // Measures to the box shrunk by r, then takes r off again, which rounds the corners. With hx =
  // 10 and r = 4, a point 10 right of the centre has qx = 4 and a distance of 4 - 4 = 0: on the
  // edge. Inside, the result is negative.
  const float qx = std::fabs(px - cx) - (hx - r);
  const float qy = std::fabs(py - cy) - (hy - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = dx * dx + dy * dy;
  // Clamping t makes points past an end measure to that end, which gives line() its round ends. A
  // segment of no length keeps t at 0 and acts as a single point.
  const float t = len2 > 0 ? clamp01(((px - x0) * dx + (py - y0) * dy) / len2) : 0;
  const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
  // b - a is worked out as int, so it may be negative: mix(200, 100, 0.25) is 175.
  return static_cast<uint8_t>(std::lround(a + (b - a) * clamp01(t)));
}

}  // namespace

Rgba Shade(Rgba c, float k) {
  // Each channel moves towards white or black by |k|: 100 becomes 178 at k = 0.5 and 50 at k =
  // -0.5. Alpha is kept.
  const uint8_t to = k > 0 ? 255 : 0;
  const float t = std::fabs(k);
  return {mix(c.r, to, t), mix(c.g, to, t), mix(c.b, to, t), c.a};
}

Rgba WithAlpha(Rgba c, uint8_t a) {
  c.a = a;
  return c;
}

// px_ is sized from the members, not the arguments, so it relies on width_ and height_ being
// declared before it and already raised to at least 1.
Painter::Painter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

Rgba Painter::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint32_t p = px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + x];
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          static_cast<uint8_t>(p >> 24)};
}

// Does not check x and y; paint() has already cut its loops to the picture. Colours are not
// premultiplied, hence the division by oa: opaque white at half coverage over opaque black gives
// (255 * 0.5 + 0) / 1, rounded to 128.
void Painter::blend(int x, int y, Rgba c, float coverage) {
  const float sa = clamp01(coverage) * (static_cast<float>(c.a) / 255.0f);
  // Also keeps oa above zero for the division in channel().
  if (sa <= 0) return;
  uint32_t& p = px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + x];
  const float da = static_cast<float>(p >> 24) / 255.0f;
  const float oa = sa + da * (1 - sa);
  auto channel = [&](int shift, uint8_t s) {
    const float d = static_cast<float>((p >> shift) & 0xFF);
    const float v = (static_cast<float>(s) * sa + d * da * (1 - sa)) / oa;
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  };
  p = (static_cast<uint32_t>(std::lround(oa * 255)) << 24) | (channel(16, c.r) << 16) |
      (channel(8, c.g) << 8) | channel(0, c.b);
}

template <class Coverage, class ColourAt>
void Painter::paint(float x0, float y0, float x1, float y1, Coverage cover, ColourAt colour) {
  // The box grows by a pixel on each side so that the soft edge is not cut off, then is cut to the
  // picture. A box wholly outside leaves the loops empty.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1 + 1)));
  const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1 + 1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float c = cover(px, py);
      if (c > 0) blend(x, y, colour(px, py), c);
    }
}

// Replaces every pixel, alpha included, instead of blending.
void Painter::fill(Rgba c) {
  const uint32_t v = (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                     (static_cast<uint32_t>(c.g) << 8) | c.b;
  std::fill(px_.begin(), px_.end(), v);
}

void Painter::roundRect(float x0, float y0, float x1, float y1, float radius, Rgba c) {
  roundRectGradient(x0, y0, x1, y1, radius, c, c);
}

void Painter::roundRectGradient(float x0, float y0, float x1, float y1, float radius, Rgba top,
                                Rgba bottom) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  // The radius stops at half the shorter side: 50 on a 40 by 20 box becomes 10, giving fully round
  // ends.
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  paint(
      x0, y0, x1, y1,
      [&](float px, float py) {
        return clamp01(0.5f - roundBoxDistance(px, py, cx, cy, hx, hy, r));
      },
      [&](float, float py) {
        const float t = y1 > y0 ? clamp01((py - y0) / (y1 - y0)) : 0;
        return Rgba{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
                    mix(top.a, bottom.a, t)};
      });
}

void Painter::roundRectOutline(float x0, float y0, float x1, float y1, float radius, float width,
                               Rgba c) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  paint(
      x0, y0, x1, y1,
      [&](float px, float py) {
        const float d = roundBoxDistance(px, py, cx, cy, hx, hy, r);
        // The product of an outer edge at d = 0 and an inner one at d = -width, so the stroke lies
        // wholly inside the rectangle. With width 3, d = -1 gives 1, d = -3 gives 0.5 and d = -4
        // gives 0.
        return clamp01(0.5f - d) * clamp01(0.5f + d + width);
      },
      [&](float, float) { return c; });
}

void Painter::circle(float cx, float cy, float r, Rgba c) {
  ellipse(cx, cy, r, r, c);
}

// r is the outer radius; the band grows inwards from it by width.
void Painter::ring(float cx, float cy, float r, float width, Rgba c) {
  paint(
      cx - r, cy - r, cx + r, cy + r,
      [&](float px, float py) {
        const float d = std::hypot(px - cx, py - cy) - r;
        return clamp01(0.5f - d) * clamp01(0.5f + d + width);
      },
      [&](float, float) { return c; });
}

void Painter::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  const float k = std::min(rx, ry);
  paint(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [&](float px, float py) {
        const float nx = (px - cx) / rx, ny = (py - cy) / ry;
        // The distance is taken in units of the radii and scaled back by the smaller one. That is
        // exact for a circle and approximate for other ellipses.
        return clamp01(0.5f - (std::sqrt(nx * nx + ny * ny) - 1) * k);
      },
      [&](float, float) { return c; });
}

void Painter::line(float x0, float y0, float x1, float y1, float width, Rgba c) {
  const float h = width / 2;
  paint(
      std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
      [&](float px, float py) {
        return clamp01(0.5f - (segmentDistance(px, py, x0, y0, x1, y1) - h));
      },
      [&](float, float) { return c; });
}

void Painter::triangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c) {
  // Inside when on the same side of all three edges; the edge nearest gives the smoothing.
  const float area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
  // Three points on one line enclose nothing.
  if (area == 0) return;
  // Turns the signs round for the other winding, so inside is positive whichever way the corners
  // are given.
  const float s = area > 0 ? 1.0f : -1.0f;
  auto edge = [s](float ax, float ay, float bx, float by, float px, float py) {
    const float len = std::hypot(bx - ax, by - ay);
    return len > 0 ? s * ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / len : 0.0f;
  };
  paint(
      std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::max({x0, x1, x2}),
      std::max({y0, y1, y2}),
      [&](float px, float py) {
        const float d = std::min({edge(x0, y0, x1, y1, px, py), edge(x1, y1, x2, y2, px, py),
                                  edge(x2, y2, x0, y0, px, py)});
        return clamp01(d + 0.5f);
      },
      [&](float, float) { return c; });
}

}  // namespace eng::draw
