#pragma once
// Table events that change who is at the table: players entering (1025), leaving (1026), the
// room being deleted (1027), a player's connection lost and back (1029, 1030), an
// authentication error (1038), a player's type (1040), standing up (1042), sitting down
// (1043) and an automatic buy-in (1044). Stand-up and sit-down also come for the local player.
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "net/net_handlers.h"

eng::Task AnotherEnterRoom(int32_t _code, std::string _parameter);
eng::Task AnotherExitRoom(int32_t _code, std::string _parameter);
eng::Task AnotherDeleteRoom(int32_t _code, std::string _parameter);
eng::Task AnotherCloseSocket(int32_t _code, std::string _parameter);
eng::Task AnotherReconnect(int32_t _code, std::string _parameter);
eng::Task AnotherAuthError(int32_t _code, std::string _parameter);
eng::Task AnotherPlayerTypeChange(int32_t _code, std::string _parameter);
eng::Task AnotherStandUpChair(int32_t _code, std::string _parameter);
eng::Task AnotherSitChair(int32_t _code, std::string _parameter);
eng::Task AnotherAutoBuyIn(int32_t _code, std::string _parameter);

// Fills the ten handlers' slots.
void RegisterRoomEventsHandlers(NetHandlers& handlers);
