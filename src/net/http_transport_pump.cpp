#include "net/http_transport_pump.h"

#include "engine/engine.h"
#include "net/network_manager.h"

void HttpTransportPump::Awake() {
  systemId_ = engine().AddSystem(eng::Phase::Poll, [] {
    // A copy: a result handler may install another transport.
    if (std::shared_ptr<platform::HttpTransport> t = NetworkManager::Transport()) t->Pump();
  });
}

void HttpTransportPump::OnDestroy() {
  if (systemId_) engine().RemoveSystem(systemId_);
  systemId_ = 0;
}
