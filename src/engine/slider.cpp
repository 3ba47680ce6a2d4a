/*
 * Keeps a value inside a range and tells listeners when setValue, setRange or an admitted Drag
 * changes it.
 */
#include "engine/slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::clamp(float v) const {
  // NaN becomes the minimum, since std::clamp would pass it on.
  return std::isnan(v) ? min_ : std::clamp(v, min_, max_);
}

void Slider::setRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return;
  // Swapped bounds are put in order, as std::clamp requires.
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  setValue(value_);
}

void Slider::setValue(float v) {
  const float c = clamp(v);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = clamp(v);
}

float Slider::normalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

bool Slider::Drag(float v) {
  if (Admit() != TapResult::Taken) return false;
  setValue(v);
  return true;
}

}  // namespace eng
