// Keeping the connection alive: the heartbeat and the drop watch.
#include "app/user_data.h"
#include "net/loading_service.h"
#include "net/network_manager.h"

eng::Task NetworkManager::HeartBeatSend() {
  for (;;) {
    if (!_isConnecting) co_return;
    nlohmann::ordered_json p;
    p["sessionId"] = UserData::Instance()->sessionId;
    dataSerialize(2001, p);
    co_await eng::WaitForSeconds(3);
  }
}

eng::Task NetworkManager::HeartBeatRecive(int32_t code, std::string) {
  if (code == -1) CloseSocket();  // the server has dropped the session
  co_return;
}

namespace {
bool SceneChangeDone() {
  LoadingService* l = LoadingService::Current();
  return !l || l->IsSceneChangeDone();
}
}  // namespace

eng::Task NetworkManager::DisconnectCheck() {
  while (_isRoomExitProgress || _isConnecting) co_await eng::NextFrame();
  // A drop while a room entry is still bringing up the table is a drop at that table: the
  // scene is judged once the change has ended, so that the table does not load on a dead
  // connection.
  co_await eng::WaitUntil(SceneChangeDone);
  if (SceneName() == "InGame") {
    auto loaded = [this] { return isInGameLoad; };
    co_await eng::WaitUntil(loaded);
    StopCoroutine(networkStartCor);
    reciveByte.Clear();
    chatDataQueue.Clear();
    networkStartCor = StartCoroutine(networkStart(curGsAddr, curGsPort));
  } else {
    Spinner(false);
  }
}
