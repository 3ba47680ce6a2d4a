#pragma once
// The ladder server's replies and events, started by the dispatcher in mini-game mode. Each
// reaches the controller only through NetworkManager::ladderGame and does nothing without one.
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

// Reply to 1001: the channel was joined.
eng::Task EnterMGChannelRecive(int32_t code, std::string parameter);
// Reply to 1002: a bet was taken.
eng::Task BettingMGRecive(int32_t code, std::string parameter);
// Reply to 1003: the channel was left.
eng::Task ExitMGChannelRecive(int32_t code, std::string parameter);
// Command 1020: bet totals (1021), a new round (1022), a result (1023).
eng::Task MiniGameRecive(int32_t code, std::string parameter);

// Fills the ladder's slots of the dispatcher's handler table.
void RegisterLadderHandlers(NetHandlers& handlers);
