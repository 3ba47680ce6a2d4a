#pragma once
// A socket for the fuzz targets: open at once, sending nowhere; the target raises its events.
#include <string>

#include "platform/websocket_client.h"

namespace fuzzsupport {

class QuietSocket : public platform::WebSocket {
 public:
  void Connect() override {}
  void Send(std::string) override {}
  void Close(int) override {}
  platform::WebSocketState state() const override { return platform::WebSocketState::Open; }
};

}  // namespace fuzzsupport
