#pragma once
// Emoticons played on the table's seats: the reply to the local player's own emoticon (1012)
// and another player's emoticon (table event 1041).
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task SendMyMessageRecive(int32_t _code, std::string _parameter);
eng::Task AnotherSendMessage(int32_t _code, std::string _parameter);

// Fills the two handlers' slots.
void RegisterEmotRelayHandlers(NetHandlers& handlers);
