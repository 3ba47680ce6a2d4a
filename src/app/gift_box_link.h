#pragma once
// What the lobby's tutorial needs of the gift box: opening it. The gift box's controller
// implements this on a component of the lobby scene; FindGiftBox reads none while there is
// no such component, and the tutorial then opens without it.
#include "app/scene_find.h"

class GiftBoxLink {
 public:
  virtual ~GiftBoxLink() = default;
  // Opens the gift box (its panel may be hidden until then).
  virtual void OnClickOpenGiftBox() = 0;
};

// The gift box of the active scene, on an active object or not; nullptr when there is none.
inline GiftBoxLink* FindGiftBox(eng::Engine& e) {
  return FindInActiveScene<GiftBoxLink>(e);
}
