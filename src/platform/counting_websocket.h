#pragma once
// A WebSocket factory that counts the messages sent on open sockets and the messages
// received, so that a caller on a virtual clock can wait until a loopback peer has everything
// in flight instead of guessing a number of frames.
#include <atomic>
#include <memory>

#include "platform/websocket_client.h"

namespace platform {

struct MessageCounter {
  std::atomic<size_t> sent{0};
  std::atomic<size_t> received{0};  // counted once the client's message event has run
};

// Wraps `inner`: every message sent on an open socket adds one to `counter.sent`, every
// message received one to `counter.received`.
WebSocketFactory CountingWebSocketFactory(WebSocketFactory inner,
                                          std::shared_ptr<MessageCounter> counter);

}  // namespace platform
