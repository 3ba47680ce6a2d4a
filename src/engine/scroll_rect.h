#pragma once
// A scroll view: a content object moved inside the view's own rectangle.
//
// Content offsets: vertically the content's local y is how far it is scrolled down from
// the top (0 at the top); horizontally its local x is minus how far it is scrolled right.
// Normalised positions follow the usual sense: vertical 1 at the top and 0 at the bottom,
// horizontal 0 at the left and 1 at the right. The change event fires at the end of a
// frame in which the content moved, whoever moved it.
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace eng {

class ScrollRect : public Component {
 public:
  Ref<GameObject> content;
  bool horizontal = false;
  bool vertical = true;
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float x);

  // The user drags the content to a normalised position; only while the view is active.
  // The change event fires at once.
  bool UserScroll(Vec2 normalized);

  // How far the content is scrolled (units) along each axis, and how far it can go.
  Vec2 offset() const;
  Vec2 scrollRange() const;
  void setOffset(Vec2 o);

 protected:
  void LateUpdate() override;
  void OnEnable() override;

 private:
  Vec3 last_;
  bool seen_ = false;
};

}  // namespace eng
