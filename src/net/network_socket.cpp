// The game-server connection: opening the socket, its events, closing, pause and resume.
#include <atomic>
#include <memory>

#include "app/user_data.h"
#include "net/loading_service.h"
#include "net/network_manager.h"

void NetworkManager::Awake() {
  for (size_t i = 0; i < inGameBg.size(); ++i)
    inGameBg[i] =
        eng::MakeSprite("Image/InGame/InGame_New/domino_table_0" + std::to_string(i), 0, 0);
  eng::Ref<NetworkManager> self(this);
  duplicateLoginHook = [self] {
    if (NetworkManager* nm = self.get()) nm->StartCoroutine(nm->Duplicate());
  };
}

void NetworkManager::OnDestroy() {
  ++socketGeneration_;
  ws.reset();
}

void NetworkManager::OnApplicationPause(bool paused) {
  if (paused) {
    _isPause = true;
    return;
  }
  if (!_isPause) return;
  _isPause = false;
  // A rejoin makes sense only for a table that is on screen.
  if (_isConnecting && SceneName() == "InGame")
    if (TableLink* t = table()) ReconnectRoom(t->RoomNo());
}

LobbyLink* NetworkManager::lobby() const {
  return dynamic_cast<LobbyLink*>(lobbyManager.get());
}
TableLink* NetworkManager::table() const {
  return dynamic_cast<TableLink*>(gameManager.get());
}
LadderLink* NetworkManager::ladder() const {
  return dynamic_cast<LadderLink*>(ladderGame.get());
}

void NetworkManager::Spinner(bool on) const {
  if (LoadingService* l = LoadingService::Current()) l->Loading(on);
}

std::string NetworkManager::SceneName() const {
  return engine().scenes().activeName();
}

uint64_t NetworkManager::OpenSocket(const std::string& address, int32_t port) {
  const uint64_t gen = ++socketGeneration_;
  reciveByte.Reset(gen);
  chatDataQueue.Reset(gen);
  eng::Engine* e = &engine();
  eng::Ref<NetworkManager> self(this);
  auto overflowed = std::make_shared<std::atomic<bool>>(false);
  platform::WebSocketEvents ev;
  // Socket thread. The queues are cleared here, before any message of this socket is queued.
  ev.onOpen = [this, e, self, gen, address, port] {
    reciveByte.ClearFor(gen);
    chatDataQueue.ClearFor(gen);
    e->mainQueue().post([self, gen, address, port] {
      if (NetworkManager* nm = self.get()) nm->SocketOpened(gen, address, port);
    });
  };
  ev.onMessage = [this, e, self, gen, overflowed](std::string bytes) {
    if (OnSocketMessage(gen, std::move(bytes)) || overflowed->exchange(true)) return;
    // A queue that is full ends the connection; the drop watch takes it from there.
    e->mainQueue().post([self, gen] {
      NetworkManager* nm = self.get();
      if (nm && gen == nm->socketGeneration_) nm->CloseSocket();
    });
  };
  auto ended = [e, self, gen] {
    e->mainQueue().post([self, gen] {
      if (NetworkManager* nm = self.get()) nm->SocketEnded(gen);
    });
  };
  ev.onError = [ended](std::string) { ended(); };
  ev.onClose = [ended](int) { ended(); };
  ws = socketFactory ? socketFactory(address + ":" + std::to_string(port), std::move(ev)) : nullptr;
  if (ws) ws->Connect();
  return gen;
}

void NetworkManager::SocketOpened(uint64_t generation, const std::string& address, int32_t port) {
  if (generation != socketGeneration_ || !ws) return;  // an older socket's
  if (!isMGStart) {
    curGsAddr = address;
    curGsPort = port;
  }
  isDataGet = true;
  _isConnecting = true;
  isNetworkStarting = false;
}

void NetworkManager::SocketEnded(uint64_t generation) {
  if (generation != socketGeneration_ || !ws) return;  // an older socket's
  _isConnecting = false;
  isNetworkStarting = false;
  if (TableLink* t = table()) t->KeepStageBeforeDrop();
  ws.reset();
}

void NetworkManager::AbandonSocket() {
  const uint64_t gen = ++socketGeneration_;
  reciveByte.Reset(gen);
  chatDataQueue.Reset(gen);
  if (ws) ws->Close(1000);
  _isConnecting = false;
  isNetworkStarting = false;
  if (TableLink* t = table()) t->KeepStageBeforeDrop();
  ws.reset();
}

void NetworkManager::CloseSocket() {
  if (!ws) return;
  const platform::WebSocketState s = ws->state();
  if (s == platform::WebSocketState::Connecting || s == platform::WebSocketState::Open)
    ws->Close(1000);
}

void NetworkManager::OnLobbyArrival() {
  CloseSocket();
  isNetworkCall = false;
  _isConnecting = false;
  isNetworkStarting = false;
  _isRoomExitProgress = false;
  isSocketConnecting = false;
}

// Releases networkStart's guard when the task ends in any way, a stop included, and stops the
// connect it waits for, which closes the socket that connect began.
struct NetworkStartGuard {
  NetworkManager& nm;
  eng::TaskHandle connect;
  ~NetworkStartGuard() {
    nm.StopCoroutine(connect);
    nm.isNetworkCall = false;
  }
};

// Releases WebSocketConnect's flag when the task ends in any way; a connect stopped before it
// settled closes the socket it began.
struct SocketConnectGuard {
  NetworkManager& nm;
  uint64_t generation = 0;
  bool settled = false;
  ~SocketConnectGuard() {
    nm.isSocketConnecting = false;
    if (!settled && generation != 0 && generation == nm.socketGeneration_) nm.CloseSocket();
  }
};

eng::Task NetworkManager::networkStart(std::string address, int32_t port) {
  if (_isConnecting) {
    if (SceneName() == "Lobby") CloseSocket();
    co_return;
  }
  if (address.empty() || port < 1) {
    Spinner(false);
    isNetworkCall = false;
    co_return;
  }
  if (isNetworkCall) {  // another start is under way
    isNetworkCall = false;
    co_return;
  }
  isNetworkStarting = true;
  isNetworkCall = true;
  Spinner(true);
  NetworkStartGuard guard{*this, {}};
  if (ws) {  // the old socket has not reported its end yet
    CloseSocket();
    isNetworkStarting = false;
    Spinner(false);
    co_return;
  }
  StopCoroutine(recieveMessageCor);
  StopCoroutine(heartbeatCor);
  StopCoroutine(disconnectCheckCor);
  if (!isSocketConnecting) {
    guard.connect = StartCoroutine(WebSocketConnect(address, port));
    co_await guard.connect;
  }
  if (_isConnecting) {
    StartCoroutine(RoutineStart());
    Spinner(false);
  } else {
    Spinner(false);
    StartCoroutine(CloseSocketProgress());  // back to the lobby
  }
}

eng::Task NetworkManager::WebSocketConnect(std::string address, int32_t port) {
  if (_isConnecting) co_return;
  isSocketConnecting = true;
  SocketConnectGuard guard{*this};
  guard.generation = OpenSocket(address, port);
  const double started = engine().time().unscaledTime();
  auto firstEvent = [this, started] {
    return _isConnecting || !isNetworkStarting ||
           engine().time().unscaledTime() - started >= kConnectTimeoutSeconds;
  };
  co_await eng::WaitUntil(firstEvent);
  if (!_isConnecting && isNetworkStarting) AbandonSocket();  // no first event in time
  guard.settled = true;
}
