#pragma once
// What every table message handler shares: the table controller, the waits before a handler
// touches the table, seats by session, and the frame's parameter read without throwing.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/task.h"

class GameManager;
class PlayerData;

namespace tablehandler {

// The table controller, or none while no table screen exists.
GameManager* Table();
// Waits until a table controller exists (no wait when it already does), then until the table
// is loaded and open to table messages.
eng::Task WaitForTable();
// The seat (display order, 0 to size - 1) of the player with this session, or none.
PlayerData* SeatOf(GameManager& gm, int64_t sessionId);
// The parameter as a JSON object; anything else reads as an empty object.
nlohmann::json ParseParameter(const std::string& parameter);

}  // namespace tablehandler
