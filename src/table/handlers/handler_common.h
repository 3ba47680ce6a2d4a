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

// The hand-stage handlers' waits before they apply a stage: a table loaded and open, no bet's
// chips being applied, no turn hand-over at work and no other stage change in progress.
eng::Task WaitForStage();

// An amount as whole chips (fractions dropped), kept within the 32-bit range a chip throw takes.
int32_t WholeChips(double amount);

// Seat pictures (hand start, seating, rebuild): the picture kept for display seat `seatIdx`
// when it is named after the seat's player, else a fresh download from the image host, held in
// the seat's `imageLoader` (a running one is stopped first).
void ShowSeatPicture(GameManager& gm, PlayerData& seat, int seatIdx);
void DownloadSeatPicture(PlayerData& seat, int seatIdx);

}  // namespace tablehandler
