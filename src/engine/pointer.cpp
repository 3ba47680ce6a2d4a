/*
 * Delivers a click to the active handlers of one object.
 */
#include "engine/pointer.h"

#include <vector>

#include "engine/object.h"
#include "engine/tap_blocker.h"

namespace eng {

bool SendPointerClick(GameObject* o, const PointerEventData& eventData) {
  if (!o || !o->activeInHierarchy() || IsBlockedByOverlay(*o)) return false;
  std::vector<PointerClickHandler*> handlers;
  for (auto& c : o->components())
    if (c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<PointerClickHandler*>(c.get())) handlers.push_back(h);
  // Called after the walk over the components has ended, so a handler that adds a component does
  // not disturb that loop.
  for (auto* h : handlers) h->OnPointerClick(eventData);
  return !handlers.empty();
}

}  // namespace eng
