#pragma once
// The seat work that the room events and the table rebuild share: where a player of a server
// seat is drawn, emptying a seat a player left, filling a seat a player took, the seat's
// picture download, and stopping a seat's win and lose effects.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/task.h"

class GameManager;
class PlayerData;

namespace tablehandler {

// Waits until a table controller exists (no wait when it does), then at least one frame and
// until the table is loaded: the room events never act in the frame they are taken.
eng::Task WaitForTableNextFrame();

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

// The display seat of server seat `playerIndex` when the local player's own server seat is
// `ownIndex`: he is drawn at seat 0 and the others keep their order round the table.
// -1 for a table without seats.
int RotatedSeat(int playerIndex, int ownIndex, int size);
// Where a newcomer goes: rotated round the local player when he sits at seat 0, otherwise
// the server seat itself (spectator order).
int TargetSeat(const GameManager& gm, int playerIndex);

// Empties display seat `idx` and shows its sit mark to a spectator or its invite mark to a
// seated local player.
void ClearSeat(GameManager& gm, int idx);
// Writes the player into display seat `idx`, downloads his picture and shows the seat; a
// spectator gets no emoticon button.
void FillSeat(GameManager& gm, int idx, const SeatEntry& e);

// Stops the seat's running picture download and starts the picture of its `userImgLink`,
// named with the player's session id.
void LoadSeatPicture(GameManager& gm, int idx);
// Hides the seat's emoticon button and drops its taps.
void HideEmotButton(PlayerData& seat);
// Stops the win and lose effects of display seat `idx` that are playing.
void StopSeatParticles(GameManager& gm, int idx);

}  // namespace tablehandler
