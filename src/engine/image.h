#pragma once
// A picture on an object: its sprite, tint and fill. The component's own enabled flag
// shows or hides the picture apart from the object's active flag.
#include <string>

#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/transform.h"

namespace eng {

// How a partly filled picture is cut: from one edge across (origin 0 left, 1 right), from
// one edge up or down (0 bottom, 1 top), or round its middle (origin 0 bottom, 1 right,
// 2 top, 3 left), clockwise unless told otherwise.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  SpritePtr sprite;
  Color color;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Takes the pointer (pointer_pick.h): on by default, so that a panel covers what is under it.
  bool raycastTarget = true;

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
