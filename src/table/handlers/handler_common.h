#pragma once
// What every table message handler shares: the table controller, seats by session, the
// frame's parameter read without throwing, and whole chips of an amount.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "net/frame_tag.h"

class GameManager;
class PlayerData;

namespace tablehandler {

// The table controller, or none while no table screen exists.
GameManager* Table();
// The frame the handler was started for: a handler takes it before its first wait.
FrameTag ThisFrame();
// The table controller while `frame` still belongs to the current connection and the table's
// room; none otherwise, so that a handler that waited drops a frame of a stay that has ended.
GameManager* TableFor(const FrameTag& frame);
// The seat (display order, 0 to size - 1) of the player with this session, or none. A session
// id of 0 or less names nobody (empty seats hold 0).
PlayerData* SeatOf(GameManager& gm, int64_t sessionId);
// The parameter as a JSON object; anything else reads as an empty object.
nlohmann::json ParseParameter(const std::string& parameter);

// An amount as whole chips (fractions dropped), kept within the 32-bit range a chip throw takes.
int32_t WholeChips(double amount);

}  // namespace tablehandler
