#include "engine/layout_group.h"

#include <vector>

#include "engine/engine_local.h"
#include "engine/rect_geometry.h"

namespace eng {

namespace {

// 0 start, 0.5 middle, 1 end of the free room, along x (column of the anchor) or y (row).
float alignX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return 0;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    default:
      return 1;
  }
}

float alignY(TextAnchor a) {  // from the top
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 0;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    default:
      return 1;
  }
}

}  // namespace

void LayoutGroup::Awake() {
  EngineLocal<LayoutRunner>(engine());
}

void LayoutGroup::Place() {
  GameObject* self = gameObject();
  std::vector<GameObject*> kids;
  for (auto* ch : self->children())
    if (ch->activeSelf() && !ch->destroyRequested()) kids.push_back(ch);
  // The padded area in the object's own space: x grows right, y grows up.
  const Rect r = PlaceObject(*self).rect;
  const float left = r.xMin + padding.left;
  const float right = r.xMax - padding.right;
  const float top = r.yMax - padding.top;
  const float bottom = r.yMin + padding.bottom;
  auto sizeOf = [&r](const GameObject* k) { return LocalRect(k->rect(), r.size()).size(); };
  float total = 0;
  for (auto* k : kids) total += horizontal_ ? sizeOf(k).x : sizeOf(k).y;
  if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  const float ax = alignX(childAlignment), ay = alignY(childAlignment);
  float cursor =
      horizontal_ ? left + (right - left - total) * ax : top - (top - bottom - total) * ay;
  for (auto* k : kids) {
    RectTransform& c = k->rect();
    const Vec2 size = sizeOf(k);
    const float w = size.x, h = size.y;
    Vec2 at;  // where the child's pivot goes
    if (horizontal_) {
      at.x = cursor + w * c.pivot.x;
      const float y0 = top - (top - bottom - h) * ay;  // the child's top edge
      at.y = y0 - h * (1 - c.pivot.y);
      cursor += w + spacing;
    } else {
      at.y = cursor - h * (1 - c.pivot.y);
      const float x0 = left + (right - left - w) * ax;  // the child's left edge
      at.x = x0 + w * c.pivot.x;
      cursor -= h + spacing;
    }
    c.setAnchoredPosition(at - AnchorReference(c, r));
  }
}

void LayoutRunner::Frame() {
  for (auto* g : engine_.FindObjectsOfType<HorizontalLayoutGroup>()) g->Place();
  for (auto* g : engine_.FindObjectsOfType<VerticalLayoutGroup>()) g->Place();
}

}  // namespace eng
