#pragma once
// The bet bubble of a seat: its text and picture by the seat's bet status, after a bet and when
// the table is laid out again (after a sit-down, a stand-up or a rebuild), where it shows
// outside the hand's start and its arrangement stage.
#include <optional>
#include <string>

#include "engine/transform.h"

class PlayerData;

namespace betbubble {

// The tint of a folded player's picture, as the seat greys his face-down tiles.
inline constexpr eng::Color kFoldGrey{0.5f, 0.5f, 0.5f, 1};

// Pictures of the bubble, in the order of the seat's `playerBetStatusSprite`.
enum Picture { kFold = 0, kCall = 1, kRaise = 2, kAllIn = 3, kCheck = 4 };

struct Bubble {
  std::string text;
  int picture = kFold;
};
// The bubble of bet status `status` ("FOL", "CHE", "CAL", "RAI", "ALL"); none for any other.
// A raise that leaves the bettor no chips (`raiseLeftChips` false) looks like an all-in.
std::optional<Bubble> BubbleOf(const std::string& status, double stageBetAmt, bool raiseLeftChips);
// Writes the bubble's text and picture into the seat (not shown by this).
void SetBubble(PlayerData& seat, const Bubble& bubble);
void ShowBubble(PlayerData& seat);
// The seat's picture turns grey; the seat greys its face-down tiles.
void GreyFolded(PlayerData& seat);
// Whether bubbles show in `stage`: the hand's start and its arrangement show none.
bool ShownInStage(const std::string& stage);

// Laid out again for a seat whose player type is "PLY": a check or call only where bubbles
// show, a call only for a stake above 0; `stage` is the table's stage.
void RestoreBetBubble(PlayerData& seat, const std::string& stage);
// Laid out again after a rebuild: set for every bet status, shown where bubbles show.
void RebuildBetBubble(PlayerData& seat, const std::string& stage);

}  // namespace betbubble
