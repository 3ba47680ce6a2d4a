#pragma once
// The tiles of a hand: the picture of a tile on the tile sheet, the hand-rank badges and
// names, the six-devil animation at the result, the deal of one tile to a seat, and the
// submission of the local player's arrangement (request 1010).
#include <string>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"

class GameManager;

namespace tiles {
constexpr int kBackIdx = 28;  // the tile back on the sheet
constexpr int kBadIdx = 29;   // no sprite: a tile value outside the set
constexpr float kDealSeconds = 0.15f;
constexpr float kSixDevilSeconds = 7.0f;
}  // namespace tiles

// Index of a tile's face on the tile sheet; 29 for pips outside 0 to 6. The halves may come
// in either order: [3|1] is the tile [1|3].
int ConvertCardIdx(int _top, int _bottom);
// The sheet's sprite of a tile; the back for a tile outside the set; nullptr without a sheet.
eng::SpritePtr CardSprite(const GameManager& gm, int _top, int _bottom);
// The rank's name, "" for codes that are no special rank.
std::string ConvertShotRank(const std::string& _rank);
// The rank's badge (nullptr when the badge is missing). At the result a six devil also
// starts its animation on screen seat `_playerIdx`.
eng::SpritePtr ConvertRank(GameManager& gm, const std::string& _rank, int _playerIdx,
                           bool isResult);
// Shows the six-devil animation with the seat drawn inside it for about 7 s.
eng::Task SixDevilAnimation(eng::Ref<GameManager> gm, int _playerIdx);
// Deals tile `_cardIdx` (0 to 3) to screen seat `_chairIdx`: the flight from the dealer.
eng::Task ShuffleCardCor(eng::Ref<GameManager> gm, int _chairIdx, int _cardIdx);
// Sends the local seat's four tiles in their order (request 1010). Returns whether it went.
bool SubMissionCard(GameManager& gm);
