#pragma once
// A socket that is open at once and sends nowhere; its owner raises its events. Header-only,
// for programs that do not link the test harness (the fuzz targets).
#include <string>

#include "platform/websocket_client.h"

namespace livetable {

class QuietSocket : public platform::WebSocket {
 public:
  void Connect() override {}
  void Send(std::string) override {}
  void Close(int) override {}
  platform::WebSocketState state() const override { return platform::WebSocketState::Open; }
};

}  // namespace livetable
