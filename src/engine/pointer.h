#pragma once
// Pointer clicks on objects that want the point (text links).
#include "engine/transform.h"

namespace eng {

class GameObject;

struct PointerEventData {
  // Where the pointer went up, in the clicked object's text space: from the top-left
  // corner of its text, x to the right and y downwards, in layout units.
  Vec2 position;
};

// A component that reacts to a pointer click on its object.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Hands a click to every active handler on the object; false when none took it or a
// spinner or modal box covers the object (tap_blocker.h).
bool SendPointerClick(GameObject* o, const PointerEventData& eventData);

}  // namespace eng
