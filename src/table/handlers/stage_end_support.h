#pragma once
// What the countdown and the result handlers share: the wait for their turn at the table and
// tasks run on a table component, so that they end with the table.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"

class GameManager;

namespace tablehandler {

// Waits until no bet chips are being applied, no turn is being handed over and no other
// stage is being applied. Ends early when the table goes away.
eng::Task WaitForStageTurn(eng::Ref<GameManager> gm);
// Starts `t` on `owner` and waits for it; nothing when the owner is gone.
eng::Task RunOn(eng::Ref<eng::Component> owner, eng::Task t);
// Opens the table queue's gate again.
void OpenStageGate();

}  // namespace tablehandler
