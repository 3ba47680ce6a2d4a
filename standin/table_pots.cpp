/*
 * Turns what each player put into a hand into a main pot and side pots, and divides a pot among
 * its winners. An unmatched live bet is taken out first; each distinct live total then closes one
 * pot, lowest first. Folded chips count in the amounts but give no claim.
 */
#include "standin/table_pots.h"

#include <algorithm>
#include <cmath>

namespace standin {

PotSplit BuildPots(const std::vector<PotStake>& stakes) {
  PotSplit out;
  std::vector<double> totals;
  for (const PotStake& s : stakes) totals.push_back(s.total);

  // A live bet that nobody else matched goes back to its player.
  size_t top = stakes.size();
  for (size_t i = 0; i < stakes.size(); ++i)
    if (stakes[i].live && (top == stakes.size() || totals[i] > totals[top])) top = i;
  if (top < stakes.size()) {
    // Folded totals count too: live bets of 100 and 40 with a folded 60 return 40, not 60.
    double second = 0;
    for (size_t i = 0; i < stakes.size(); ++i)
      if (i != top) second = std::max(second, totals[i]);
    if (totals[top] > second) {
      out.backTo = stakes[top].sessionId;
      out.backAmt = totals[top] - second;
      totals[top] = second;
    }
  }

  std::vector<double> levels;
  for (size_t i = 0; i < stakes.size(); ++i)
    if (stakes[i].live && totals[i] > 0) levels.push_back(totals[i]);
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

  double prev = 0, inPots = 0;
  // Totals of 20, 50 and 50, all live, give a pot of 60 for three players and one of 60 for two.
  for (double level : levels) {
    Pot pot;
    for (size_t i = 0; i < stakes.size(); ++i) {
      pot.amount += std::min(totals[i], level) - std::min(totals[i], prev);
      if (stakes[i].live && totals[i] >= level) pot.eligible.push_back(stakes[i].sessionId);
    }
    inPots += pot.amount;
    out.pots.push_back(std::move(pot));
    prev = level;
  }
  // Folded chips above every live bet still belong to the last pot.
  double all = 0;
  for (double t : totals) all += t;
  if (!out.pots.empty()) out.pots.back().amount += all - inPots;
  return out;
}

std::vector<double> SplitShares(double amount, size_t winners) {
  std::vector<double> shares;
  if (winners == 0) return shares;
  const double whole = std::floor(amount);
  const double each = std::floor(whole / static_cast<double>(winners));
  // Splitting 101.5 between two gives 51 and 50.5.
  double odd = whole - each * static_cast<double>(winners) + (amount - whole);
  for (size_t i = 0; i < winners; ++i) {
    const double extra = std::min(odd, 1.0);
    odd -= extra;
    shares.push_back(each + extra);
  }
  if (odd > 0) shares.front() += odd;
  return shares;
}

}  // namespace standin
