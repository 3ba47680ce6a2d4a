#pragma once
// The first component of type T in the active scene, on an active object or not, in the order
// of the scene's root objects and then depth first; nullptr when there is none. Panels that
// start hidden are found this way.
#include "engine/engine.h"
#include "engine/object.h"

template <class T>
T* FindInActiveScene(eng::Engine& e) {
  for (eng::GameObject* root : e.scenes().active().roots())
    if (auto* found = root->GetComponentInChildren<T>(true)) return found;
  return nullptr;
}
