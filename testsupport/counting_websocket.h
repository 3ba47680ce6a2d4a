#pragma once
// A WebSocket factory that counts the messages handed to open sockets, so that a test can wait
// until a loopback peer has received everything the client sent instead of guessing a number
// of frames.
#include <atomic>
#include <memory>

#include "platform/websocket_client.h"

namespace zbtest {

struct SentCounter {
  std::atomic<size_t> sent{0};
};

// Wraps `inner`: every message sent on an open socket adds one to `counter`.
platform::WebSocketFactory CountingWebSocketFactory(platform::WebSocketFactory inner,
                                                    std::shared_ptr<SentCounter> counter);

}  // namespace zbtest
