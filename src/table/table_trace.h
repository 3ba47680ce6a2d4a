#pragma once
// The table's lines of the runner's trace ("table ..."), one per thing the player notices:
// the seats taken, his tiles as they are dealt, each bet, whose turn it is, his arrangement,
// the result with the winners and his new balance, and a rebuild after a reconnection.
// Amounts are written in full. Nothing is recorded unless the trace has a sink.
#include <string>

class GameManager;
class PlayerData;

namespace tabletrace {

// Every occupied seat (after a room entry or a rebuild), or one seat just taken.
void Seats(const GameManager& gm);
void SeatTaken(const GameManager& gm, const PlayerData& seat);
// The local player's tiles once `tiles` of them are dealt (3 or 4).
void Deal(const PlayerData& me, int tiles);
// Once per bet, though the local player's comes as a reply and as an event.
void Bet(const GameManager& gm, const PlayerData& seat);
// Once per turn, however often the turn is handed over.
void Turn(const GameManager& gm, const PlayerData& seat);
void Submitted(const PlayerData& me, const std::string& rank);
void Result(const GameManager& gm);
// With the local player's tiles when he plays the hand.
void Rebuild(const GameManager& gm);

}  // namespace tabletrace
