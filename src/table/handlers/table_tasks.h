#pragma once
// Tasks the countdown and the result handlers run on a table component, so that they end with
// the table.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"

namespace tablehandler {

// Starts `t` on `owner` and waits for it; nothing when the owner is gone.
eng::Task RunOn(eng::Ref<eng::Component> owner, eng::Task t);

}  // namespace tablehandler
