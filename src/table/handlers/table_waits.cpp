/*
 * Suspends table handlers on flags kept by the network manager and the table, and opens the stage
 * gate again. WaitForStage passes its conditions one after another, so an earlier one may have
 * changed by the end, while WaitForStageTurn needs them all clear at the same moment.
 */
#include "table/handlers/table_waits.h"

#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"

namespace tablehandler {

namespace {
bool NoChipFlight() {
  return !NetworkManager::Instance()->_isChipAnime;
}
bool NoTurnHandOver() {
  return !NetworkManager::Instance()->_isTurnProgress;
}
// Without a table this counts as no stage change, so a wait on it cannot hang once the table is
// gone.
bool NoStageChange() {
  GameManager* gm = Table();
  return !gm || !gm->isStageChange;
}
}  // namespace

bool HasTable() {
  return Table() != nullptr;
}

bool TableLoaded() {
  return NetworkManager::Instance()->isInGameLoad;
}

eng::Task WaitForTable() {
  co_await eng::WaitUntil(HasTable);
  co_await eng::WaitUntil(TableLoaded);
}

eng::Task WaitForTableNextFrame() {
  co_await eng::WaitUntil(HasTable);
  co_await eng::NextFrame();
  co_await eng::WaitUntil(TableLoaded);
}

eng::Task WaitForStage() {
  co_await WaitForTable();
  co_await eng::WaitUntil(NoChipFlight);
  co_await eng::WaitUntil(NoTurnHandOver);
  co_await eng::WaitUntil(NoStageChange);
}

eng::Task WaitForStageTurn(eng::Ref<GameManager> gm) {
  // The table is tested first, which ends the wait before a table that is gone would be read.
  auto busy = [gm] { return gm && (!NoChipFlight() || !NoTurnHandOver() || gm->isStageChange); };
  co_await eng::WaitWhile(busy);
}

void OpenStageGate() {
  NetworkManager::Instance()->isDataGet = true;
}

StageGate::StageGate() : net_(NetworkManager::Instance()), frame_(ThisFrame()) {
  frame_.roomNo.clear();  // the gate is the connection's, whatever the room
}

StageGate::~StageGate() {
  if (NetworkManager* nm = net_.get(); nm && nm->IsCurrent(frame_)) nm->isDataGet = true;
}

}  // namespace tablehandler
