#pragma once
// The bet bubble of a playing seat laid out again (after a sit-down, a stand-up or a rebuild):
// its text and picture from the seat's last bet status, shown outside the hand's start and its
// arrangement stage.
#include <string>

#include "engine/transform.h"

class PlayerData;

namespace betbubble {

// The tint of a folded player's picture, as the seat greys his face-down tiles.
inline constexpr eng::Color kFoldGrey{0.5f, 0.5f, 0.5f, 1};

// Pictures of the bubble, in the order of the seat's `playerBetStatusSprite`.
enum Picture { kFold = 0, kCall = 1, kRaise = 2, kAllIn = 3, kCheck = 4 };

// Applies to a seat whose player type is "PLY"; `stage` is the table's stage.
void RestoreBetBubble(PlayerData& seat, const std::string& stage);

}  // namespace betbubble
