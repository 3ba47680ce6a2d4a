#pragma once
// The game server's answers to the local player's own seat requests: stand up (1002), sit
// down (1003), leave the room (1007) and his player type (1008). A sit-down turns the table
// so that he is drawn at display seat 0; a stand-up lays it out in spectator order, where
// display seat = server seat.
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task StandChairRecive(int32_t _code, std::string _parameter);
eng::Task SitChairRecive(int32_t _code, std::string _parameter);
eng::Task ExitRoomRecive(int32_t _code, std::string _parameter);
eng::Task PlayerTypeChangeRecive(int32_t _code, std::string _parameter);

// Fills the four handlers' slots.
void RegisterOwnSeatHandlers(NetHandlers& handlers);
