#pragma once
// The handlers of a hand's course: its start, the two deals, the bets and the submissions.
#include "net/net_handlers.h"

void RegisterHandHandlers(NetHandlers& handlers);
