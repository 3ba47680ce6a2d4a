#pragma once
// How the entry and seat-change replies lay the seats out: the snapshot of the occupied seats
// that a sit-down or stand-up writes back at new places, a seat's tile backs, and the waiting
// note.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sprite.h"

class GameManager;
class PlayerData;

namespace seatlayout {

// What a sit-down or stand-up keeps of an occupied seat.
struct KeptSeat {
  int32_t playerIndex = -1;
  std::string playerType;
  int64_t sessionId = 0;
  std::string userNic;
  eng::SpritePtr picture;
  double cashAmt = 0;
  int32_t vipLevel = 0;
  bool isUser = false;
  std::string playerBetStatus;
  double playerStageBetAmt = 0;
};

// The occupied seats (session id above 0) in display order.
std::vector<KeptSeat> TakeSnapshot(const GameManager& gm);
// Writes the kept fields into `seat`; the picture only when `withPicture`.
void WriteEntry(PlayerData& seat, const KeptSeat& entry, bool withPicture);
// The number of seats with a session id above 0.
int OccupiedSeats(const GameManager& gm);

// Shows the seat's face-down group with its first `count` tile backs.
void ShowTileBacks(PlayerData& seat, int count);

// The note for a local player who waits for the next hand: with `players` 3 or more the note
// that the hand is under way, otherwise the one that more players are needed.
void ShowWaitingNote(GameManager& gm, int players);

}  // namespace seatlayout
