#pragma once
// The table rebuilt after the connection came back: the answer to the rejoin request (1011)
// lays out the room, the seats, the bets, the local player's tiles, the room pot and the turn
// again, runs the arrangement countdown of a hand in its last stage, and asks for the local
// player's bet (1015), whose answer restores his bet bubble.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ref.h"
#include "engine/task.h"
#include "net/net_handlers.h"

class GameManager;

eng::Task ReconnectRoomRecive(int32_t _code, std::string _parameter);
eng::Task ReconnectRoomDataRecieve(int32_t _code, std::string _parameter);

// Fills the two handlers' slots.
void RegisterTableRebuildHandlers(NetHandlers& handlers);

namespace tablehandler {
// The last stage of a hand rejoined: the countdown when the stage began long enough ago,
// then the local player's arrangement put in order and submitted (a folded player submits
// nothing). `p` is the rejoin answer.
eng::Task RebuildArrangement(eng::Ref<GameManager> gm, nlohmann::json p);
}  // namespace tablehandler
