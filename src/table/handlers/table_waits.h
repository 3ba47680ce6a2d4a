#pragma once
// The waits a table message handler goes through before it touches the table, and the table
// queue's gate that a stage handler opens again as its last act.
#include "engine/ref.h"
#include "engine/task.h"

class GameManager;

namespace tablehandler {

// A table controller exists.
bool HasTable();
// The table is loaded and open to table messages.
bool TableLoaded();

// Waits until a table controller exists (no wait when it already does), then until the table
// is loaded and open to table messages.
eng::Task WaitForTable();
// The same with at least one frame between the two: the room events never act in the frame
// they are taken.
eng::Task WaitForTableNextFrame();

// The hand-stage handlers' waits before they apply a stage: a table loaded and open, then in
// turn no bet's chips being applied, no turn hand-over at work and no other stage change.
eng::Task WaitForStage();
// The countdown and result handlers' wait for their turn at table `gm`: no chips being
// applied, no turn hand-over and no other stage change, all at once. Ends early when the
// table goes away.
eng::Task WaitForStageTurn(eng::Ref<GameManager> gm);

// Opens the table queue's gate again.
void OpenStageGate();

}  // namespace tablehandler
