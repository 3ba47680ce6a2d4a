/*
 * Walks the object trees of the running scenes from the roots down and hands active objects that
 * are not awaiting destruction to a callback. Placement, clip and alpha pass from parent to child
 * in a DrawnObject, so a step needs just the parent's record and the object itself. The callback
 * sees an object before its children and decides whether the walk goes below it.
 */
#include "engine/draw_order.h"

#include <algorithm>

#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/page_view.h"
#include "engine/rect_mask.h"
#include "engine/scroll_rect.h"

namespace eng {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
         std::min(a.yMax, b.yMax)};
  // Rectangles that do not meet give an empty one: x 0..10 with 20..30 makes xMin 20 and xMax 10,
  // and xMax is then raised to 20.
  if (r.xMax < r.xMin) r.xMax = r.xMin;
  if (r.yMax < r.yMin) r.yMax = r.yMin;
  return r;
}

template <class T>
bool hasEnabled(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<const T*>(c.get()); t && t->enabled()) return true;
  return false;
}

float groupAlpha(const GameObject& o) {
  float a = 1;
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
      a *= std::clamp(g->alpha, 0.0f, 1.0f);
  return a;
}

bool walk(GameObject& o, const DrawnObject& parent,
          const std::function<bool(const DrawnObject&)>& visit) {
  if (!o.activeInHierarchy() || o.destroyRequested()) return true;
  DrawnObject d;
  d.object = &o;
  d.placement = ChildPlacement(parent.placement, o.rect());
  d.clip = parent.clip;
  d.alpha = parent.alpha * groupAlpha(o);
  if (!visit(d)) return true;
  // A mask narrows the clip for the children alone; the object itself keeps the clip it inherited.
  DrawnObject below = d;
  if (MasksChildren(o)) {
    const Rect own = ScreenBounds(d.placement);
    below.clip = d.clip ? intersect(*d.clip, own) : own;
  }
  // A copy: a visit may not change the tree, but a child list may be reordered meanwhile.
  for (GameObject* ch : std::vector<GameObject*>(o.children())) walk(*ch, below, visit);
  return true;
}

}  // namespace

Rect ScreenBounds(const Placement& p) {
  const Rect& r = p.rect;
  // All four corners are needed because the transform may turn the rectangle, and then two
  // opposite corners no longer span its box.
  const Vec2 c[4] = {p.toScreen.apply({r.xMin, r.yMin}), p.toScreen.apply({r.xMax, r.yMin}),
                     p.toScreen.apply({r.xMax, r.yMax}), p.toScreen.apply({r.xMin, r.yMax})};
  Rect b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& v : c) {
    b.xMin = std::min(b.xMin, v.x);
    b.yMin = std::min(b.yMin, v.y);
    b.xMax = std::max(b.xMax, v.x);
    b.yMax = std::max(b.yMax, v.y);
  }
  return b;
}

bool MasksChildren(const GameObject& o) {
  return hasEnabled<RectMask>(o) || hasEnabled<ScrollRect>(o) || hasEnabled<PageView>(o);
}

void WalkDrawOrder(Engine& e, const std::function<bool(const DrawnObject&)>& visit) {
  DrawnObject screen;
  screen.placement = ScreenPlacement();
  for (Scene* s : e.scenes().running())
    for (GameObject* root : std::vector<GameObject*>(s->roots())) walk(*root, screen, visit);
}

}  // namespace eng
