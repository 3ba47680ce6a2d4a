#pragma once
// The hand's end: the arrangement countdown with the automatic submission (table event 1035)
// and the result (table event 1037). Both are stage events: each reopens the table queue's
// gate as its last act.
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task GamePreEnd(int32_t _code, std::string _parameter);
eng::Task GameEnd(int32_t _code, std::string _parameter);

// Fills the two handlers' slots.
void RegisterStageEndHandlers(NetHandlers& handlers);
