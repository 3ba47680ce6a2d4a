#pragma once
// A flag a handler holds set while it works: set when taken, cleared when released or when
// the handler ends in any other way (stopped, table gone), so that no wait on it stalls.
#include <utility>

#include "engine/ref.h"

namespace tablehandler {

template <class T>
class HeldFlag {
 public:
  // Holds `flag` at `held` (true unless told otherwise); releasing sets it to the other value.
  HeldFlag(eng::Ref<T> owner, bool T::*flag, bool held = true)
      : owner_(std::move(owner)), flag_(flag), held_(held) {
    if (T* o = owner_.get()) o->*flag_ = held_;
  }
  ~HeldFlag() { Release(); }
  HeldFlag(const HeldFlag&) = delete;
  HeldFlag& operator=(const HeldFlag&) = delete;

  void Release() {
    if (T* o = owner_.get()) o->*flag_ = !held_;
    owner_.reset();
  }

 private:
  eng::Ref<T> owner_;
  bool T::*flag_;
  bool held_;
};

}  // namespace tablehandler
