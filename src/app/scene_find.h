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

// A panel reached through an interface: the component in `field`, or else (and then kept in
// `field`) the active scene's first component implementing Link. Nullptr when there is none.
template <class Link>
Link* LinkInScene(eng::Engine& e, eng::Ref<eng::Component>& field) {
  if (!field)
    if (auto* found = FindInActiveScene<Link>(e)) field = dynamic_cast<eng::Component*>(found);
  return dynamic_cast<Link*>(field.get());
}
