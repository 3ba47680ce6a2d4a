#pragma once
// The stakes the local servers offer: two grades, each stake its own game server. The API's
// server list and the game server read the same table.
#include <string>
#include <vector>

namespace standin {

struct LocalStake {
  std::string grade;
  std::string gsCode;
  int stake = 0;
  double minCash = 0;
  double maxCash = 0;  // 0: no upper bound
  bool rp = false;     // plays for choco coins
};

const std::vector<LocalStake>& LocalStakes();

}  // namespace standin
