#pragma once
// The order in which the screen is drawn and pointed at: the active scene's roots, then
// the service objects that outlive scenes on top, each object before its children and
// siblings in order, so that what comes later covers what came before. Drawing and the
// pointer's hit test walk the same order, so a click lands on what the player sees.
#include <functional>
#include <optional>

#include "engine/rect_geometry.h"

namespace eng {

class Engine;
class GameObject;

struct DrawnObject {
  GameObject* object = nullptr;
  Placement placement;
  // Where the masks above let the object show, on the screen; none: anywhere.
  std::optional<Rect> clip;
  // Product of the alphas of the canvas groups on the object and above it.
  float alpha = 1;
};

// The axis-aligned box around the object's rectangle on the screen.
Rect ScreenBounds(const Placement& p);
// Whether the object's children show only inside its own rectangle: a rectangle mask, a
// scroll view or a paging view on it.
bool MasksChildren(const GameObject& o);

// Visits every active object in drawing order. `visit` returns false to skip the object's
// children.
void WalkDrawOrder(Engine& e, const std::function<bool(const DrawnObject&)>& visit);

}  // namespace eng
