#pragma once
// Seat work every seating handler shares (room entry, own seat, room events, rebuild): where a
// server seat is drawn, a seat's emoticon button and win and lose effects, the invite marks,
// and whether a player type change waits for the hand's end.
#include <cstdint>
#include <string>

class GameManager;
class PlayerData;

namespace tablehandler {

// The display seat of server seat `serverSeat` when the reference player sits at server seat
// `ownSeat`: |serverSeat + size - ownSeat| mod size, so that he is drawn at seat 0 and the
// others keep their order round the table. -1 when either seat is not one of the table's
// 0 to size - 1.
int RotatedSeat(int64_t serverSeat, int64_t ownSeat, int size);

// Hides the seat's emoticon button and drops its taps.
void HideEmotButton(PlayerData& seat);
// Stops the win and lose effects of display seat `idx` that are playing.
void StopSeatParticles(GameManager& gm, int idx);
// Shows the invite mark of every empty seat.
void ShowInviteMarks(GameManager& gm);

// A player in a running hand keeps playing it: his new player type waits.
bool KeepsPlayingHand(const PlayerData& seat, const std::string& stage);

}  // namespace tablehandler
