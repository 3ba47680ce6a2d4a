/*
 * Holds the fixed table of stakes, built on the first call and handed to its callers by reference,
 * not copied.
 */
#include "standin/local_stakes.h"

namespace standin {

const std::vector<LocalStake>& LocalStakes() {
  static const std::vector<LocalStake> stakes = {
      {"BEGINNER", "GS1", 100, 1000, 200000, false}, {"BEGINNER", "GS2", 500, 5000, 1000000, false},
      {"MASTER", "GS3", 1000, 10000, 0, true},       {"MASTER", "GS4", 5000, 50000, 0, true},
      {"MASTER", "GS5", 10000, 100000, 0, true},
  };
  return stakes;
}

}  // namespace standin
