/*
 * Works out where an object's rectangle lands on the screen from its own transform and those of
 * its ancestors. PlaceObject recurses up to the root, and ChildPlacement then runs once per level
 * on the way down, taking the size from the parent's rectangle and the map from the parent's map.
 * Nothing is cached, so each call walks the whole chain of parents.
 */
#include "engine/rect_geometry.h"

#include <array>
#include <cmath>

#include "engine/object.h"

namespace eng {

namespace {

using Mat3 = std::array<std::array<float, 3>, 3>;

Mat3 multiply(const Mat3& x, const Mat3& y) {
  Mat3 out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) out[i][j] += x[i][k] * y[k][j];
  return out;
}

constexpr float kRadians = 3.14159265358979f / 180.0f;

// Exact values at whole quarter turns, so that a mirrored or upright picture stays
// axis-aligned.
void sinCos(float degrees, float* s, float* c) {
  const float d = NormalizeDegrees(degrees);
  // The sine of a rounded pi is not quite zero, and axisAligned() compares with exact zero, so
  // quarter turns avoid the library functions.
  if (d == 0) return void((*s = 0, *c = 1));
  if (d == 90) return void((*s = 1, *c = 0));
  if (d == 180) return void((*s = 0, *c = -1));
  if (d == 270) return void((*s = -1, *c = 0));
  *s = std::sin(d * kRadians);
  *c = std::cos(d * kRadians);
}

}  // namespace

Affine Affine::operator*(const Affine& in) const {
  return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
          b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

std::optional<Affine> Affine::inverse() const {
  const float det = a * d - b * c;
  // A zero scale, or a quarter turn about x or y, flattens the plane to a line, and no point can
  // be mapped back.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::TurnAndScale(const RectTransform& r) {
  float sz, cz, sx, cx, sy, cy;
  sinCos(r.rotationZ, &sz, &cz);
  sinCos(r.rotationX, &sx, &cx);
  sinCos(r.rotationY, &sy, &cy);
  const Mat3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
  const Mat3 rx{{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
  const Mat3 ry{{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
  // Points are turned about z first, then x, then y. Keeping only the upper-left two by two block
  // below drops the depth; a half turn about y leaves a = -1, the mirror.
  const Mat3 m = multiply(ry, multiply(rx, rz));
  const Vec3 s = r.localScale;
  return {m[0][0] * s.x, m[1][0] * s.x, m[0][1] * s.y, m[1][1] * s.y, 0, 0};
}

Rect LocalRect(const RectTransform& r, Vec2 parentSize) {
  // In a parent 1280 wide, anchors 0 and 1 with a sizeDelta of -80 give a width of 1200; a pivot
  // of 0.5 then puts the edges at -600 and 600.
  const float w = parentSize.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x;
  const float h = parentSize.y * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y;
  return {-w * r.pivot.x, -h * r.pivot.y, w * (1 - r.pivot.x), h * (1 - r.pivot.y)};
}

Vec2 AnchorReference(const RectTransform& r, const Rect& parentRect) {
  const float ax = r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x;
  const float ay = r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y;
  return {parentRect.xMin + parentRect.width() * ax, parentRect.yMin + parentRect.height() * ay};
}

Placement ScreenPlacement() {
  return {{0, 0, kDesignWidth, kDesignHeight}, {}};
}

Placement ChildPlacement(const Placement& parent, const RectTransform& child) {
  Placement p;
  p.rect = LocalRect(child, parent.rect.size());
  const Vec2 at = AnchorReference(child, parent.rect) + child.anchoredPosition();
  // Read from right to left: turn and scale about the pivot, move into the parent's space, then
  // apply the parent's map. Swapping the first two would turn and scale the offset as well.
  p.toScreen = parent.toScreen * Affine::Translate(at) * Affine::TurnAndScale(child);
  return p;
}

Placement PlaceObject(const GameObject& o) {
  const GameObject* parent = o.parent();
  return ChildPlacement(parent ? PlaceObject(*parent) : ScreenPlacement(), o.rect());
}

void StretchToParent(RectTransform& r) {
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  r.setAnchoredPosition({0, 0});
}

}  // namespace eng
