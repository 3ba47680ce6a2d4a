#pragma once
// The pots of a hand from what each player put in: the main pot that every player still in the
// hand can win, a side pot for each higher all-in level, and the unmatched top of the largest
// bet, which goes back to its player.
#include <cstdint>
#include <functional>
#include <vector>

namespace standin {

struct PotStake {
  int64_t sessionId = 0;
  double total = 0;   // everything he put in this hand, ante included
  bool live = false;  // has not folded
};

struct Pot {
  double amount = 0;
  std::vector<int64_t> eligible;  // live players who can win it, in the order given
};

struct PotSplit {
  std::vector<Pot> pots;  // the main pot first
  int64_t backTo = 0;     // the player whose unmatched chips go back; 0 none
  double backAmt = 0;
};

// `stakes` in the table's order of play; folded players' chips stay in the pots they reached.
PotSplit BuildPots(const std::vector<PotStake>& stakes);

// Shares of `amount` among `winners` in whole chips; the odd chips go to the first winners.
std::vector<double> SplitShares(double amount, size_t winners);

}  // namespace standin
