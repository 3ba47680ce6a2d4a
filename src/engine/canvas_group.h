#pragma once
// A group setting over an object and everything under it: its alpha, and whether the
// controls inside take taps.
#include "engine/object.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  // False: no control under the group takes taps.
  bool interactable = true;

  // False when an enabled group on `o` or one of its parents is not interactable.
  static bool GroupsAllowInteraction(const GameObject* o);
};

}  // namespace eng
