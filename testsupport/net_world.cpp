/*
 * Drives the network manager against a local server by alternating short real-time waits with
 * engine frames. Socket threads queue work for the main thread, and the next stepped frame lets
 * the client act on it. The connect helpers build on that loop: one starts the connection from the
 * lobby, the next takes the connected client to a table.
 */
#include "testsupport/net_world.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/user_data.h"

namespace zbtest {

NetWorld::NetWorld(standin::GameStandinOptions serverOptions,
                   platform::WebSocketOptions socketOptions)
    : server(std::move(serverOptions)),
      sockets(h.engine(), std::move(socketOptions)),
      loading(h.engine()) {
  RegisterNetScenes(h.engine());
  nm = NetworkManager::Instance();
  // Set before a connection can start, because a socket made by another factory would not be
  // recorded.
  nm->socketFactory = sockets.factory();
  UserData* u = UserData::Instance();
  u->sessionId = 4242;
  u->authCode = "auth-7";
}

NetWorld::~NetWorld() {
  // The sockets go before the server and the recorder they report to.
  if (nm) {
    nm->ws.reset();
  }
}

// The condition is tested before the deadline, so even a zero timeout checks it once.
bool NetWorld::waitReal(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

bool NetWorld::pump(const std::function<bool()>& condition, int maxFrames) {
  return PumpSockets(h, nm, condition, maxFrames);
}

bool NetWorld::PumpSockets(Harness& h, NetworkManager* nm, const std::function<bool()>& condition,
                           int maxFrames) {
  eng::Engine& e = h.engine();
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    // While a socket is opening, virtual time waits for its first event rather than running
    // towards the connect time-out.
    const bool opening = nm->ws && nm->ws->state() == platform::WebSocketState::Connecting;
    // The result is ignored: on a time-out the frame still runs. Without traffic a frame waits
    // about 3 ms, so 1000 idle frames take roughly 3 s.
    waitReal([&] { return e.mainQueue().pending() > 0; },
             std::chrono::milliseconds(opening ? 2000 : 3));
    e.Step();
  }
  // Catches a condition met by the last frame: with `maxFrames` 1 it is tested before and after
  // that frame.
  if (condition()) return true;
  ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
  return false;
}

void NetWorld::start(const std::string& address, int32_t port) {
  // Stops the earlier start coroutine, so that two attempts do not run on one manager.
  nm->StopCoroutine(nm->networkStartCor);
  nm->networkStartCor = nm->StartCoroutine(nm->networkStart(address, port));
}

bool NetWorld::connectInLobby() {
  h.loadScene("Lobby");
  h.step();
  startToServer();
  if (!pump([&] { return nm->_isConnecting; })) return false;
  // The client can read the handshake answer before the stand-in's own accept
  // handler has run: wait for both ends so checks on the server side hold.
  return waitReal([&] {
    // Checks the newest connection: with two made, that is index 1.
    const int n = server.connectionCount();
    return n > 0 && server.isOpen(n - 1);
  });
}

bool NetWorld::sitAtLoadedTable() {
  if (!connectInLobby()) return false;
  h.loadScene("InGame");
  h.step();
  // The links are set by hand, so the manager now reaches the table and no longer the lobby or
  // ladder.
  nm->gameManager = table();
  nm->lobbyManager = nullptr;
  nm->ladderGame = nullptr;
  nm->isInGameLoad = true;
  return table() != nullptr;
}

FakeLobby* NetWorld::lobby() {
  eng::GameObject* o = h.engine().Find("LobbyManager");
  return o ? o->GetComponent<FakeLobby>() : nullptr;
}

FakeTable* NetWorld::table() {
  eng::GameObject* o = h.engine().Find("GameManager");
  return o ? o->GetComponent<FakeTable>() : nullptr;
}

FakeLadder* NetWorld::ladder() {
  eng::GameObject* o = h.engine().Find("MiniGame");
  return o ? o->GetComponent<FakeLadder>() : nullptr;
}

std::vector<int64_t> NetWorld::commandsOn(int conn) const {
  std::vector<int64_t> out;
  // A frame without a command becomes -1, which keeps positions aligned with the frames: 5, none,
  // 7 gives {5, -1, 7}.
  for (const auto& f : server.frames(conn)) out.push_back(f.command.value_or(-1));
  return out;
}

}  // namespace zbtest
