/*
 * Wraps each socket made by another factory and counts the messages sent while it is open, passing
 * all calls on to the real socket. The sockets of one factory share a single counter, so its total
 * spans reconnections.
 */
#include "testsupport/counting_websocket.h"

#include <string>
#include <utility>

namespace zbtest {

namespace {

class CountingWebSocket : public platform::WebSocket {
 public:
  CountingWebSocket(std::unique_ptr<platform::WebSocket> inner,
                    std::shared_ptr<SentCounter> counter)
      : inner_(std::move(inner)), counter_(std::move(counter)) {}
  void Connect() override { inner_->Connect(); }
  void Send(std::string bytes) override {
    // The state is read before forwarding, as Send could change it. A message sent in another
    // state is still forwarded but not counted.
    if (inner_->state() == platform::WebSocketState::Open) ++counter_->sent;
    inner_->Send(std::move(bytes));
  }
  void Close(int code) override { inner_->Close(code); }
  platform::WebSocketState state() const override { return inner_->state(); }

 private:
  std::unique_ptr<platform::WebSocket> inner_;
  std::shared_ptr<SentCounter> counter_;
};

}  // namespace

platform::WebSocketFactory CountingWebSocketFactory(platform::WebSocketFactory inner,
                                                    std::shared_ptr<SentCounter> counter) {
  return [inner = std::move(inner), counter = std::move(counter)](
             const std::string& url,
             platform::WebSocketEvents events) -> std::unique_ptr<platform::WebSocket> {
    auto socket = inner(url, std::move(events));
    // A failed creation stays null for the caller instead of becoming a wrapper around nothing.
    if (!socket) return nullptr;
    return std::make_unique<CountingWebSocket>(std::move(socket), counter);
  };
}

}  // namespace zbtest
