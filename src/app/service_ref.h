#pragma once
// The hub's reference to one of the other services: taken from the service's accessor the
// first time it is used and kept (taken again only if the service has gone). Taking them on
// use rather than all at once keeps a text lookup, which reaches the hub, from bringing up
// the scene-change, toast and sound services as a side effect.
#include "engine/ref.h"

template <class T>
class ServiceRef {
 public:
  T* get() const {
    if (!ref_) ref_ = T::Instance();
    return ref_.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Takes the service now.
  void Take() const { get(); }

 private:
  mutable eng::Ref<T> ref_;
};
