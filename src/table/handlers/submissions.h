#pragma once
// Arrangements handed in: the reply to the local player's own submission (1010), which shows
// his pair values or his special hand's badge, and another player's submission (event 1036).
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task SubMissionCardRecive(int32_t _code, std::string _parameter);
eng::Task AnotherSubmissionCard(int32_t _code, std::string _parameter);

// Fills the two handlers' slots.
void RegisterSubmissionHandlers(NetHandlers& handlers);
