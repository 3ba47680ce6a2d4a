#pragma once
// The two deals of a hand: the three-tile stage (table event 1032) and the four-tile stage
// (event 1033). Each starts a fresh betting round, deals the tiles seat by seat and hands the
// first turn of the round on.
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task GameThreeStage(int32_t _code, std::string _parameter);
eng::Task GameFourStage(int32_t _code, std::string _parameter);

// Fills the two handlers' slots.
void RegisterHandDealHandlers(NetHandlers& handlers);
