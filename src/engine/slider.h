#pragma once
// A slider: a single-precision value within a range, set by dragging.
#include "engine/event.h"
#include "engine/widgets.h"

namespace eng {

class Slider : public Selectable {
 public:
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // The range; the value is clamped into it (and its listeners told when it moves).
  void setRange(float min, float max);
  float value() const { return value_; }
  // Clamps into the range; tells the listeners when the value changes.
  void setValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at the minimum, 1 at the maximum.
  float normalizedValue() const;
  // The user drags the handle to `v`; only on an interactable slider nothing covers.
  bool Drag(float v);

 protected:
  void OnTap() override {}

 private:
  float clamp(float v) const;
  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
};

}  // namespace eng
