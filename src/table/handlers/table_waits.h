#pragma once
// The waits a table message handler goes through before it touches the table, and the table
// queue's gate that a stage handler opens again as its last act.
#include "engine/ref.h"
#include "engine/task.h"
#include "net/frame_tag.h"

class GameManager;
class NetworkManager;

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

// Held by a hand-stage handler from its first act: whichever way the handler ends (it
// finishes, ignores its event, finds no table, is stopped or throws) the gate opens once, when
// the guard goes. A socket opened since has opened the gate itself, and a newer stage may hold
// it: then the guard leaves it alone.
class StageGate {
 public:
  StageGate();
  ~StageGate();
  StageGate(const StageGate&) = delete;
  StageGate& operator=(const StageGate&) = delete;

 private:
  eng::Ref<NetworkManager> net_;
  FrameTag frame_;
};

}  // namespace tablehandler
