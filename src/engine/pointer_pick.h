#pragma once
// Where a click on the screen goes. The top-most thing under the pointer that takes the
// pointer (a picture or a text that is a pointer target, a control, a click handler) gets
// it, in drawing order (draw_order.h); the click then goes to the nearest object at or above
// it that handles clicks: a control is tapped through the same path as a scripted tap
// (Selectable::Tap), a click handler gets the point in its text space. A click that lands on
// something that handles nothing (a panel's background) is swallowed, and so is one on a
// control that a spinner or modal box covers (tap_blocker.h, the tap path's own rule).
// Subtrees faded out by a canvas group to alpha 0 take no clicks.
#include <functional>
#include <optional>

#include "engine/transform.h"

namespace eng {

class Engine;
class GameObject;

struct PointerHit {
  GameObject* target = nullptr;   // the top-most pointer target under the point
  GameObject* handler = nullptr;  // the object the click goes to; nullptr: swallowed
  bool blocked = false;           // swallowed by a spinner or modal box over the handler
  Vec2 local;                     // the point in the target's own space
};

// Turns a point of a text object's own space into its text space (pointer.h); the renderer
// gives the one of its real glyphs. Without one the fixed metric of rich_text.h is laid from
// the rectangle's top-left corner.
using TextSpaceMap = std::function<std::optional<Vec2>(const GameObject& text, Vec2 local)>;

// What is under a screen point (screen space, y up).
PointerHit PickAt(Engine& e, Vec2 screenPoint);

// A click at a screen point; returns what it reached.
PointerHit ClickAt(Engine& e, Vec2 screenPoint, const TextSpaceMap& textSpace = {});

}  // namespace eng
