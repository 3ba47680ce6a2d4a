#pragma once
// Tasks a handler runs on a table component, so that they end with the table: a handler's own
// task belongs to the network service, which outlives every table, and a task it awaits
// directly would run under that owner and touch the component after it is gone.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"

namespace tablehandler {

// Task `t` started on `owner`; stopped when this goes, so that a step of a handler that is
// stopped (or ends early) stops with it.
class OwnedStep {
 public:
  OwnedStep(eng::Ref<eng::Component> owner, eng::Task t);
  ~OwnedStep();
  OwnedStep(const OwnedStep&) = delete;
  OwnedStep& operator=(const OwnedStep&) = delete;

  // co_await it to wait for the step; it reads as done when the owner was gone.
  eng::TaskHandle& handle() { return handle_; }

 private:
  eng::Ref<eng::Component> owner_;
  eng::TaskHandle handle_;
};

// Starts `t` on `owner` and waits for it; nothing when the owner is gone. Stopping the waiting
// task stops `t` too.
eng::Task RunOn(eng::Ref<eng::Component> owner, eng::Task t);

}  // namespace tablehandler
