#pragma once
// Bets at the table: the reply to the local player's own bet (1009) and the table event that
// reports any player's bet to everybody (1034). Both apply the bet to the bettor's seat and
// hand the turn on; chips fly only for other players' bets (the local player's flew when he
// sent his).
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task BettingRecive(int32_t _code, std::string _parameter);
eng::Task AnotherBetting(int32_t _code, std::string _parameter);

// Fills the two handlers' slots.
void RegisterBetHandlers(NetHandlers& handlers);
