#pragma once
// How the entry and seat-change replies lay the seats out: the turn of the table that puts the
// local player at display seat 0, the snapshot of the occupied seats that a sit-down or
// stand-up writes back at new places, the seat's picture download, the seat's win and lose
// effects, and the waiting note.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sprite.h"

class GameManager;
class PlayerData;

namespace seatlayout {

// Display seat of server seat `serverSeat` when the reference player sits at server seat
// `ownSeat`: |serverSeat + size - ownSeat| mod size. -1 when `size` is not positive.
int DisplaySeat(int64_t serverSeat, int64_t ownSeat, int size);

// What a sit-down or stand-up keeps of an occupied seat.
struct SeatEntry {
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
std::vector<SeatEntry> TakeSnapshot(const GameManager& gm);
// Writes the kept fields into `seat`; the picture only when `withPicture`.
void WriteEntry(PlayerData& seat, const SeatEntry& entry, bool withPicture);
// The number of seats with a session id above 0.
int OccupiedSeats(const GameManager& gm);

// Stops the seat's running picture download and starts a new one of its `userImgLink` from
// the image host; `sessionId` names the picture.
void StartSeatPicture(PlayerData& seat, int displaySeat, int64_t sessionId);

// Shows the seat's face-down group with its first `count` tile backs.
void ShowTileBacks(PlayerData& seat, int count);

// Stops those of display seat `displaySeat`'s win and lose effects that are playing.
void StopSeatParticles(GameManager& gm, int displaySeat);

// The note for a local player who waits for the next hand: with `players` 3 or more the note
// that the hand is under way, otherwise the one that more players are needed.
void ShowWaitingNote(GameManager& gm, int players);

}  // namespace seatlayout
