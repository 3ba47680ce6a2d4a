/*
 * Coroutine helpers that order stage work by flags on NetworkManager and GameManager.
 */
#include "table/handlers/stage_end_support.h"

#include "net/network_manager.h"
#include "table/game_manager.h"

namespace tablehandler {

eng::Task WaitForStageTurn(eng::Ref<GameManager> gm) {
  NetworkManager* net = NetworkManager::Instance();
  auto busy = [gm, net] {
    // A lost table makes this false, so callers must check their own reference after the wait.
    return gm && (net->_isChipAnime || net->_isTurnProgress || gm->isStageChange);
  };
  co_await eng::WaitWhile(busy);
}

eng::Task RunOn(eng::Ref<eng::Component> owner, eng::Task t) {
  if (!owner) co_return;
  eng::TaskHandle h = owner->StartCoroutine(std::move(t));
  co_await h;
}

void OpenStageGate() {
  NetworkManager::Instance()->isDataGet = true;
}

}  // namespace tablehandler
