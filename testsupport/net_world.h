#pragma once
// A client and a stand-in game server on loopback for the connection's tests: the harness's
// engine on the virtual clock, the registered test scenes and fakes, the network manager with
// a recording socket factory, and helpers that step frames while real socket I/O happens.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "net/network_manager.h"
#include "standin/game_standin.h"
#include "testsupport/harness.h"
#include "testsupport/net_fakes.h"

namespace zbtest {

class NetWorld {
 public:
  explicit NetWorld(standin::GameStandinOptions serverOptions = {},
                    platform::WebSocketOptions socketOptions = {});
  ~NetWorld();

  Harness h;
  standin::GameStandin server;
  SocketRecorder sockets;
  FakeLoadingService loading;
  FakeSignOut signOut;
  NetworkManager* nm = nullptr;

  // Steps frames until `condition` holds. Before each frame it waits briefly (real time) for
  // the socket threads to hand something to the main thread, and while a socket is opening
  // until its first event, so that real I/O keeps pace with the virtual clock. Fails the test
  // after `maxFrames` frames.
  bool pump(const std::function<bool()>& condition, int maxFrames = 1000);
  // The same for any harness whose network manager talks to real sockets.
  static bool PumpSockets(Harness& h, NetworkManager* nm, const std::function<bool()>& condition,
                          int maxFrames = 1000);
  // Waits in real time, without stepping, until `condition` holds (read only what other
  // threads may be writing: queue counts, the stand-in's records).
  static bool waitReal(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Starts the connection the way the lobby does.
  void start(const std::string& address, int32_t port);
  void startToServer() { start(server.address(), server.port()); }
  // In the lobby scene: connects to the stand-in and waits until the socket is open.
  bool connectInLobby();
  // Moves to the table scene with the connection open: a loaded table as after a room entry.
  bool sitAtLoadedTable();
  FakeLobby* lobby();
  FakeTable* table();
  FakeLadder* ladder();

  // Stand-in connection `conn`: the frames received so far with their command.
  std::vector<int64_t> commandsOn(int conn) const;
};

}  // namespace zbtest
