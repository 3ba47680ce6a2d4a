/*
 * Ties a task's life to a scope: OwnedStep starts it on its owner and stops it when destroyed, and
 * RunOn holds one across its wait.
 */
#include "table/handlers/table_tasks.h"

namespace tablehandler {

OwnedStep::OwnedStep(eng::Ref<eng::Component> owner, eng::Task t) : owner_(std::move(owner)) {
  if (eng::Component* o = owner_.get()) handle_ = o->StartCoroutine(std::move(t));
}

OwnedStep::~OwnedStep() {
  if (eng::Component* o = owner_.get()) o->StopCoroutine(handle_);
}

eng::Task RunOn(eng::Ref<eng::Component> owner, eng::Task t) {
  if (!owner) co_return;
  OwnedStep step(std::move(owner), std::move(t));
  co_await step.handle();
}

}  // namespace tablehandler
