/*
 * Turns a screen point into a click on an object. PickAt walks the drawn objects, letting each
 * later hit replace the earlier one, then climbs the parents to the first object that handles
 * clicks. ClickAt acts on that handler: a slider is dragged, another control is tapped, and a
 * plain click handler gets the point in text space.
 */
#include "engine/pointer_pick.h"

#include <algorithm>

#include "engine/draw_order.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/pointer.h"
#include "engine/slider.h"
#include "engine/tap_blocker.h"
#include "engine/widgets.h"

namespace eng {

namespace {

bool takesPointer(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    const Component* p = c.get();
    if (auto* img = dynamic_cast<const Image*>(p); img && img->raycastTarget) return true;
    if (auto* t = dynamic_cast<const Text*>(p); t && t->raycastTarget) return true;
    if (dynamic_cast<const Selectable*>(p) || dynamic_cast<const PointerClickHandler*>(p))
      return true;
  }
  return false;
}

// Narrower than takesPointer: a plain picture stops the pointer, but the climb in PickAt passes
// over it to reach, say, the button that holds it.
bool handlesClicks(const GameObject& o) {
  for (auto& c : o.components())
    if (c->isActiveAndEnabled() && (dynamic_cast<const Selectable*>(c.get()) ||
                                    dynamic_cast<const PointerClickHandler*>(c.get())))
      return true;
  return false;
}

}  // namespace

PointerHit PickAt(Engine& e, Vec2 screenPoint) {
  PointerHit hit;
  WalkDrawOrder(e, [&](const DrawnObject& d) {
    if (d.alpha <= 0) return false;
    if (d.clip && !d.clip->contains(screenPoint)) return true;
    if (!takesPointer(*d.object)) return true;
    const auto inv = d.placement.toScreen.inverse();
    // An object squashed flat has no inverse map and no area to hit.
    if (!inv) return true;
    const Vec2 local = inv->apply(screenPoint);
    if (d.placement.rect.contains(local)) {
      hit.target = d.object;
      hit.local = local;
    }
    return true;
  });
  for (GameObject* o = hit.target; o; o = o->parent())
    if (handlesClicks(*o)) {
      hit.handler = o;
      break;
    }
  if (hit.handler && IsBlockedByOverlay(*hit.handler)) {
    // The target stays set, so the caller can still see what lay under the point.
    hit.handler = nullptr;
    hit.blocked = true;
  }
  return hit;
}

PointerHit ClickAt(Engine& e, Vec2 screenPoint, const TextSpaceMap& textSpace) {
  PointerHit hit = PickAt(e, screenPoint);
  GameObject* h = hit.handler;
  if (!h) return hit;
  // A click on a slider moves its handle there, from the left end to the right.
  if (auto* sl = h->GetComponent<Slider>(); sl && sl->isActiveAndEnabled()) {
    const Placement p = PlaceObject(*h);
    const auto inv = p.toScreen.inverse();
    const float w = p.rect.width();
    if (inv && w > 0) {
      // With a rectangle from -100 to 100, a local x of -50 gives t = 0.25, so a range of 0 to 10
      // is set to 2.5.
      const float t = std::clamp((inv->apply(screenPoint).x - p.rect.xMin) / w, 0.0f, 1.0f);
      sl->Drag(sl->minValue() + t * (sl->maxValue() - sl->minValue()));
    }
    return hit;
  }
  if (auto* s = h->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
    s->TryTap();  // the scripted tap's own path, blockers and all
    return hit;
  }
  // A click handler of a text: the point in the text's own space, as the text lays it out.
  const Placement p = PlaceObject(*h);
  const auto inv = p.toScreen.inverse();
  const Vec2 local = inv ? inv->apply(screenPoint) : Vec2{};
  std::optional<Vec2> at;
  if (textSpace) at = textSpace(*h, local);
  // The y axis flips here: in a rectangle from (-50, -20) to (50, 20), the local point (-40, 15)
  // becomes (10, 5).
  if (!at) at = Vec2{local.x - p.rect.xMin, p.rect.yMax - local.y};
  SendPointerClick(h, PointerEventData{*at});
  return hit;
}

}  // namespace eng
