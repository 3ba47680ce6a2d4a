#pragma once
// The WebSocket client as the server client sees it: connect to "scheme://host:port", send
// binary messages, close with a code, ask the state. The open, message, error and close
// events are raised on the socket's own I/O thread; after Connect exactly one of error or
// close ends the socket's life, and nothing is raised after that or once the object is gone.
// The object must not be destroyed from inside one of its own events.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class WebSocketState { Idle, Connecting, Open, Closing, Closed };

struct WebSocketEvents {
  std::function<void()> onOpen;
  // One whole message, binary or text, as received.
  std::function<void(std::string bytes)> onMessage;
  // The connection failed, or ended without a close handshake.
  std::function<void(std::string message)> onError;
  // The close handshake finished; the close code the peer sent (1005 when it sent none).
  std::function<void(int code)> onClose;
};

struct WebSocketOptions {
  // Larger incoming messages end the connection.
  size_t maxMessageBytes = 1u << 20;
  // Resolving, connecting and both opening handshakes together.
  double openTimeoutSeconds = 30;
  // How long a close waits for the peer's answer before the connection is cut.
  double closeTimeoutSeconds = 5;
  // PEM certificates trusted for wss besides the system's store.
  std::string extraCaPem;
};

class WebSocket {
 public:
  virtual ~WebSocket() = default;
  // Starts connecting (the state is Connecting on return); the first event tells how it went.
  virtual void Connect() = 0;
  // Queues one binary message; dropped unless the socket is open.
  virtual void Send(std::string bytes) = 0;
  // Closes with `code`: a close handshake when open, the connection cut while connecting.
  virtual void Close(int code) = 0;
  virtual WebSocketState state() const = 0;
};

using WebSocketFactory =
    std::function<std::unique_ptr<WebSocket>(const std::string& url, WebSocketEvents events)>;

// The Boost.Beast client, with an I/O thread of its own. "wss" verifies the server's
// certificate chain and host name and sends SNI; plain "ws" is refused unless the host is
// this machine (a loopback address, or "localhost" resolving to one).
std::unique_ptr<WebSocket> MakeBeastWebSocket(const std::string& url, WebSocketEvents events,
                                              WebSocketOptions options = {});
WebSocketFactory BeastWebSocketFactory(WebSocketOptions options = {});

}  // namespace platform
