#pragma once
// How the local tables' computer players bet: a simple rule on the strength of the tiles they
// see. Only the first to act in a betting round ever raises (by one to three stakes, with a
// strong enough hand); everyone else checks or calls, and folds a weak hand against a big bet
// or a bet he cannot pay without going all-in. A computer player never goes all-in, so a
// player who only checks and calls acts exactly once in each betting round.
#include <string>
#include <vector>

#include "standin/domino_rules.h"

namespace standin {

// 0 (worst) to 1 (best): the best pair among three tiles, or the whole hand's value.
double HandStrength(const std::vector<Tile>& tiles);

struct ComputerView {
  double callDiff = 0;
  double cash = 0;
  int stake = 0;
  bool opener = false;  // first to act in this round
  double strength = 0;
  double nerve = 0.6;
  double roll = 0;  // a random number in [0, 1)
};

struct ComputerBet {
  std::string status;  // "FOL", "CHE", "CAL", "RAI" or "ALL"
  double amount = 0;   // added by the bet
};

ComputerBet DecideBet(const ComputerView& v);

}  // namespace standin
