/*
 * Converts between the content's local position and normalised scroll positions, and reports
 * movement. LateUpdate finds moves by comparing the position with last_, whoever made them;
 * UserScroll reports its own at once and updates last_, so the same move is not reported twice.
 */
#include "engine/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vec2 ScrollRect::scrollRange() const {
  if (!content || !gameObject()) return {};
  const Vec2 view = gameObject()->rect().sizeDelta;
  const Vec2 size = content->rect().sizeDelta;
  return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

Vec2 ScrollRect::offset() const {
  if (!content) return {};
  const Vec3 p = content->rect().localPosition;
  return {-p.x, p.y};
}

void ScrollRect::setOffset(Vec2 o) {
  if (!content) return;
  Vec3& p = content->rect().localPosition;
  if (horizontal) p.x = -o.x;
  if (vertical) p.y = o.y;
}

Vec2 ScrollRect::normalizedPosition() const {
  const Vec2 range = scrollRange(), o = offset();
  const float x = range.x > 0 ? std::clamp(o.x / range.x, 0.0f, 1.0f) : 0;
  // Vertical runs the other way: offset 50 of a range of 200 reads as 0.75. Content that fits the
  // view reads as top and left.
  const float y = range.y > 0 ? 1 - std::clamp(o.y / range.y, 0.0f, 1.0f) : 1;
  return {x, y};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  const Vec2 range = scrollRange();
  // std::clamp would let NaN through, so it is mapped to the left edge here and to the top below.
  const float nx = std::isnan(p.x) ? 0 : std::clamp(p.x, 0.0f, 1.0f);
  const float ny = std::isnan(p.y) ? 1 : std::clamp(p.y, 0.0f, 1.0f);
  setOffset({nx * range.x, (1 - ny) * range.y});
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
  setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
  setNormalizedPosition({x, normalizedPosition().y});
}

bool ScrollRect::UserScroll(Vec2 normalized) {
  if (!isActiveAndEnabled() || !content) return false;
  const Vec3 before = content->rect().localPosition;
  setNormalizedPosition(normalized);
  const Vec3 after = content->rect().localPosition;
  last_ = after;
  seen_ = true;
  if (!(after == before)) onValueChanged.Invoke(normalizedPosition());
  return true;
}

void ScrollRect::OnEnable() {
  // The first LateUpdate after enabling only records the position, so moves made while disabled
  // raise no event.
  seen_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const Vec3 p = content->rect().localPosition;
  if (seen_ && !(p == last_)) {
    // Stored before the event, so a move made by a listener is noticed next frame.
    last_ = p;
    onValueChanged.Invoke(normalizedPosition());
    return;
  }
  last_ = p;
  seen_ = true;
}

}  // namespace eng
