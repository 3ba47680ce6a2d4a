#include "table/handlers/stage_end_support.h"

namespace tablehandler {

eng::Task RunOn(eng::Ref<eng::Component> owner, eng::Task t) {
  if (!owner) co_return;
  eng::TaskHandle h = owner->StartCoroutine(std::move(t));
  co_await h;
}

}  // namespace tablehandler
