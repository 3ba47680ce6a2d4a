#pragma once
// Where objects are on the screen. Screens are laid out at the design resolution; the
// screen is the parent of every root object (a canvas stretches over all of it), and each
// object's rectangle follows from its parent's by its anchors, pivot, size and position.
// Screen space has its origin at the lower-left corner, x to the right and y up, in design
// units.
#include <optional>

#include "engine/transform.h"

namespace eng {

class GameObject;

inline constexpr float kDesignWidth = 1280;
inline constexpr float kDesignHeight = 720;

struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  Vec2 size() const { return {width(), height()}; }
  Vec2 center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  bool contains(Vec2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
  bool operator==(const Rect&) const = default;
};

// A plane map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This map after `inner`.
  Affine operator*(const Affine& inner) const;
  std::optional<Affine> inverse() const;
  // No turn or shear: the map keeps rectangles axis-aligned.
  bool axisAligned() const { return b == 0 && c == 0; }
  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // The turn and scale of a rectangle transform, seen straight on: turns about x and y
  // shorten the picture, a half turn about y mirrors it.
  static Affine TurnAndScale(const RectTransform& r);
};

// The object's rectangle in its own space (origin at its pivot) inside a parent of `parentSize`.
Rect LocalRect(const RectTransform& r, Vec2 parentSize);
// The point of the parent's rectangle that the object's anchors and pivot refer to, in the
// parent's own space: the object's pivot sits there plus its anchored position.
Vec2 AnchorReference(const RectTransform& r, const Rect& parentRect);

struct Placement {
  Rect rect;        // in the object's own space
  Affine toScreen;  // from the object's own space to the screen
};

// The whole screen, the parent of every root.
Placement ScreenPlacement();
Placement ChildPlacement(const Placement& parent, const RectTransform& child);
// The object's placement, from the screen down.
Placement PlaceObject(const GameObject& o);

// Anchors at the parent's corners and no size of its own: the object covers its parent.
void StretchToParent(RectTransform& r);

}  // namespace eng
