/*
 * Grades a hand and picks a bet from it, without any state. Chance enters only through the roll in
 * the view, so equal views give equal bets.
 */
#include "standin/computer_player.h"

#include <algorithm>

namespace standin {

double HandStrength(const std::vector<Tile>& tiles) {
  if (tiles.size() == 4) {
    const HandValue v = Evaluate({tiles[0], tiles[1], tiles[2], tiles[3]});
    if (v.rank != "HIC") return 1.0;
    // Pairs of 7 and 4 give 74 / 99, about 0.75.
    return (v.high * 10 + v.low) / 99.0;
  }
  int best = 0;
  for (size_t i = 0; i < tiles.size(); ++i)
    for (size_t j = i + 1; j < tiles.size(); ++j)
      best = std::max(best, PairValue(tiles[i], tiles[j]));
  return best / 9.0;
}

ComputerBet DecideBet(const ComputerView& v) {
  if (v.cash <= 0) return {"CHE", 0};
  if (v.callDiff <= 0) {
    // A roll of 0.1 gives one stake, 0.5 gives three; the roll limit below keeps it at three.
    const double amount = v.stake * (1 + static_cast<int>(v.roll * 3 / 0.7));
    if (v.opener && v.strength >= v.nerve && v.roll < 0.7 && amount < v.cash)
      return {"RAI", amount};
    return {"CHE", 0};
  }
  if (v.callDiff >= v.cash) return {"FOL", 0};
  if (v.strength < 0.3 && v.callDiff > v.stake * 2 && v.roll < 0.7) return {"FOL", 0};
  return {"CAL", v.callDiff};
}

}  // namespace standin
