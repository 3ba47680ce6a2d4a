#include "engine/tap_blocker.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"

namespace eng {

namespace {

// The object's place in the draw walk: its scene's rank, then its root's index, then a
// sibling index per level. Empty when the object is in no running scene.
std::vector<size_t> drawKey(const GameObject& o) {
  std::vector<size_t> key;
  const GameObject* at = &o;
  for (; at->parent(); at = at->parent()) key.push_back(static_cast<size_t>(at->GetSiblingIndex()));
  const std::vector<Scene*> scenes = o.engine().scenes().running();
  for (size_t s = 0; s < scenes.size(); ++s) {
    const auto& roots = scenes[s]->roots();
    const auto it = std::find(roots.begin(), roots.end(), at);
    if (it == roots.end()) continue;
    key.push_back(static_cast<size_t>(it - roots.begin()));
    key.push_back(s);
    std::reverse(key.begin(), key.end());
    return key;
  }
  return {};
}

}  // namespace

bool DrawnBefore(const GameObject& a, const GameObject& b) {
  if (&a == &b) return false;
  const std::vector<size_t> ka = drawKey(a);
  const std::vector<size_t> kb = drawKey(b);
  if (ka.empty() || kb.empty()) return ka.empty() && !kb.empty();
  // A prefix is an ancestor, drawn before its descendants.
  return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end());
}

bool IsBlockedByOverlay(const GameObject& o) {
  for (const TapBlocker* b : o.engine().FindObjectsOfType<TapBlocker>())
    if (DrawnBefore(o, *b->gameObject())) return true;
  return false;
}

}  // namespace eng
