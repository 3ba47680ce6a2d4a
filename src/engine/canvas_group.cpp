/*
 * Walks from an object up through its parents and refuses at the first enabled, non-interactable
 * group.
 */
#include "engine/canvas_group.h"

namespace eng {

bool CanvasGroup::GroupsAllowInteraction(const GameObject* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
          g && g->enabled() && !g->interactable)
        return false;
  return true;
}

}  // namespace eng
