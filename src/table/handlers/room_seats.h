#pragma once
// The seat work that the room entry, the room events and the table rebuild share: the player
// as the server describes him, where a newcomer is drawn, emptying a seat a player left and
// filling a seat a player took.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class GameManager;
class PlayerData;

namespace tablehandler {

// The player of a room event or reply as the server describes him.
struct SeatEntry {
  int32_t playerIndex = -1;
  std::string playerType;
  int64_t sessionId = 0;
  std::string userNic;
  std::string userImg;
  int32_t vipLevel = 0;
  double cashAmt = 0;
};
SeatEntry ReadSeatEntry(const nlohmann::json& p);
// Writes who the player is into the seat: his server seat, type, session, nickname, picture
// link and VIP level (his cash is left to the caller).
void WritePlayer(PlayerData& seat, const SeatEntry& e);

// Where a newcomer goes: rotated round the local player when he sits at seat 0, otherwise
// the server seat itself (spectator order); -1 for a seat the table does not have.
int TargetSeat(const GameManager& gm, int playerIndex);

// Empties display seat `idx` and shows its sit mark to a spectator or its invite mark to a
// seated local player.
void ClearSeat(GameManager& gm, int idx);
// Writes the player into display seat `idx`, downloads his picture and shows the seat; a
// spectator gets no emoticon button.
void FillSeat(GameManager& gm, int idx, const SeatEntry& e);

}  // namespace tablehandler
