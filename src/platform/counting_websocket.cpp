/*
 * Wraps the sockets another factory makes so that their traffic is tallied in one shared counter:
 * outgoing messages in the wrapper's Send, incoming ones in a replaced onMessage handler.
 * Everything else goes straight to the inner socket.
 */
#include "platform/counting_websocket.h"

#include <string>
#include <utility>

namespace platform {

namespace {

class CountingWebSocket : public WebSocket {
 public:
  CountingWebSocket(std::unique_ptr<WebSocket> inner, std::shared_ptr<MessageCounter> counter)
      : inner_(std::move(inner)), counter_(std::move(counter)) {}
  void Connect() override { inner_->Connect(); }
  void Send(std::string bytes) override {
    // The state is read before sending; a message given to a socket that is not open is still
    // passed on, but not counted.
    if (inner_->state() == WebSocketState::Open) ++counter_->sent;
    inner_->Send(std::move(bytes));
  }
  void Close(int code) override { inner_->Close(code); }
  WebSocketState state() const override { return inner_->state(); }

 private:
  std::unique_ptr<WebSocket> inner_;
  std::shared_ptr<MessageCounter> counter_;
};

}  // namespace

WebSocketFactory CountingWebSocketFactory(WebSocketFactory inner,
                                          std::shared_ptr<MessageCounter> counter) {
  return [inner = std::move(inner), counter = std::move(counter)](
             const std::string& url, WebSocketEvents events) -> std::unique_ptr<WebSocket> {
    // An empty handler is left as it is, since calling an empty std::function throws.
    if (events.onMessage)
      events.onMessage = [counter, onMessage = std::move(events.onMessage)](std::string bytes) {
        onMessage(std::move(bytes));
        ++counter->received;
      };
    auto socket = inner(url, std::move(events));
    // A failed creation stays null instead of becoming a wrapper around nothing.
    if (!socket) return nullptr;
    return std::make_unique<CountingWebSocket>(std::move(socket), counter);
  };
}

}  // namespace platform
