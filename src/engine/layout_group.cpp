#include "engine/layout_group.h"

#include <vector>

#include "engine/engine_local.h"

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
  const RectTransform& r = self->rect();
  // The padded area in the parent's local space: x grows right, y grows up.
  const float left = -r.sizeDelta.x * r.pivot.x + padding.left;
  const float right = r.sizeDelta.x * (1 - r.pivot.x) - padding.right;
  const float top = r.sizeDelta.y * (1 - r.pivot.y) - padding.top;
  const float bottom = -r.sizeDelta.y * r.pivot.y + padding.bottom;
  float total = 0;
  for (auto* k : kids) total += horizontal_ ? k->rect().sizeDelta.x : k->rect().sizeDelta.y;
  if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  const float ax = alignX(childAlignment), ay = alignY(childAlignment);
  float cursor =
      horizontal_ ? left + (right - left - total) * ax : top - (top - bottom - total) * ay;
  for (auto* k : kids) {
    RectTransform& c = k->rect();
    const float w = c.sizeDelta.x, h = c.sizeDelta.y;
    if (horizontal_) {
      c.localPosition.x = cursor + w * c.pivot.x;
      const float y0 = top - (top - bottom - h) * ay;  // the child's top edge
      c.localPosition.y = y0 - h * (1 - c.pivot.y);
      cursor += w + spacing;
    } else {
      c.localPosition.y = cursor - h * (1 - c.pivot.y);
      const float x0 = left + (right - left - w) * ax;  // the child's left edge
      c.localPosition.x = x0 + w * c.pivot.x;
      cursor -= h + spacing;
    }
  }
}

void LayoutRunner::Frame() {
  for (auto* g : engine_.FindObjectsOfType<HorizontalLayoutGroup>()) g->Place();
  for (auto* g : engine_.FindObjectsOfType<VerticalLayoutGroup>()) g->Place();
}

}  // namespace eng
