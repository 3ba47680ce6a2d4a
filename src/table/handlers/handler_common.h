#pragma once
// What every table message handler shares: the table controller, seats by session, the
// frame's parameter read without throwing, and whole chips of an amount.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class GameManager;
class PlayerData;

namespace tablehandler {

// The table controller, or none while no table screen exists.
GameManager* Table();
// The seat (display order, 0 to size - 1) of the player with this session, or none.
PlayerData* SeatOf(GameManager& gm, int64_t sessionId);
// The parameter as a JSON object; anything else reads as an empty object.
nlohmann::json ParseParameter(const std::string& parameter);

// An amount as whole chips (fractions dropped), kept within the 32-bit range a chip throw takes.
int32_t WholeChips(double amount);

}  // namespace tablehandler
