#pragma once
// The game server's answers to a room entry: 1006 (from the lobby, or the new table after a
// change of table) and 1004 (the room of an invitation). Either lays the table out for the
// room, seats the players round the local player and opens the table to table messages.
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task EnterRoomRecive(int32_t _code, std::string _parameter);
eng::Task InviteEnterRoomRecive(int32_t _code, std::string _parameter);

// Fills the two handlers' slots.
void RegisterRoomEntryHandlers(NetHandlers& handlers);
