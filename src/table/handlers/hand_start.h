#pragma once
// The start of a hand (table event 1031): the room pot, the antes, the players of the hand in
// their seats and the local player's tiles; and the server's answer to the table's
// acknowledgement of it (reply 1014).
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task GameStart(int32_t _code, std::string _parameter);
eng::Task ReciveGameStartMessageRecive(int32_t _code, std::string _parameter);

// Fills the two handlers' slots.
void RegisterHandStartHandlers(NetHandlers& handlers);
