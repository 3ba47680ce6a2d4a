#pragma once
// Keeps real I/O in step with a virtual clock that runs as fast as it goes: before a frame it
// waits (real time, briefly) until the HTTP requests in flight have their results, every
// message the client sent has reached the local servers, everything they sent has reached
// the client, and a socket that is opening has had its first event. A wait that runs out (a
// message lost with a cut connection) takes the counts as they are and goes on.
#include <cstdint>
#include <memory>

#include "platform/counting_websocket.h"

namespace eng {
class Engine;
}
namespace platform {
class SettledHttpTransport;
}
namespace standin {
class LocalServers;
}
class NetworkManager;

class PacedIo {
 public:
  // Installs the counting socket factory on `nm`.
  PacedIo(eng::Engine& engine, NetworkManager& nm, platform::SettledHttpTransport* http,
          standin::LocalServers* servers);
  void Settle();

 private:
  bool quiet() const;
  eng::Engine& engine_;
  NetworkManager& nm_;
  platform::SettledHttpTransport* http_;
  standin::LocalServers* servers_;
  std::shared_ptr<platform::MessageCounter> counter_ = std::make_shared<platform::MessageCounter>();
  // Messages lost for good, taken out of the comparison.
  int64_t lostToServer_ = 0;
  int64_t lostToClient_ = 0;
};
