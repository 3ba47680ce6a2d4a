/*
 * Keeps the fill amount within 0..1, taking NaN as 0 since std::clamp would let it through, and
 * sizes the object to its sprite.
 */
#include "engine/image.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::setFillAmount(float f) {
  fillAmount_ = std::isnan(f) ? 0 : std::clamp(f, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite || !gameObject()) return;
  gameObject()->rect().sizeDelta = {static_cast<float>(sprite->width),
                                    static_cast<float>(sprite->height)};
}

}  // namespace eng
