#pragma once
// A picture on an object: its sprite, tint and fill. The component's own enabled flag
// shows or hides the picture apart from the object's active flag.
#include <string>

#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/transform.h"

namespace eng {

class Image : public Component {
 public:
  SpritePtr sprite;
  Color color;
  bool preserveAspect = false;

  // Part of the picture drawn, 0..1 (bars, rings).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);
  // "" without a sprite.
  std::string spriteName() const { return sprite ? sprite->name : ""; }
  // The object's rectangle takes the sprite's own size.
  void SetNativeSize();

 private:
  float fillAmount_ = 1;
};

}  // namespace eng
