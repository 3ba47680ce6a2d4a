#pragma once
// The types the game-server connection of the server client works with.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/task.h"
#include "net/frame_queue.h"
#include "net/net_handlers.h"
#include "net/net_links.h"
#include "platform/websocket_client.h"
