#pragma once
// The counting WebSocket factory of the platform layer, under the tests' names.
#include "platform/counting_websocket.h"

namespace zbtest {

using SentCounter = platform::MessageCounter;
using platform::CountingWebSocketFactory;

}  // namespace zbtest
