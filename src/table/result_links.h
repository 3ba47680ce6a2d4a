#pragma once
// What the result show calls on the table's other screens: the turn timer, the tip bubble,
// the pot payout, a seat's rolling result amount and the room-pot payout. Each screen's
// component implements its interface; the result show finds it in the scene and skips that
// screen's part while there is none.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/task.h"
#include "table/table_links.h"

// One winner's share of a pot, as the result handler builds it.
struct PotAnimatorWinner {
  int64_t sessionId = 0;  // 0 names no player
  double winPotAmt = 0;
};

// One pot of a result, as the result handler builds it.
struct PotAnimatorPot {
  std::string potType;
  double totalPotAmt = 0;
  std::vector<PotAnimatorWinner> winners;
};

// The turn timer: stops every seat's timer.
class ResultTimers {
 public:
  virtual ~ResultTimers() = default;
  virtual eng::Task EndAllTimer() = 0;
};

// The pot icons and the chips paid out of them (`PotAnimator`).
class ResultPayout {
 public:
  virtual ~ResultPayout() = default;
  virtual eng::Task ResultAnimationStart(std::vector<PotAnimatorPot> pot) = 0;
};

// A seat's result amount (`ResultChipText`), a component under the seat's object.
class ResultChipShow {
 public:
  virtual ~ResultChipShow() = default;
  virtual eng::Task SetText(std::string tempText, bool isPlus) = 0;
};

// The room-pot payout.
class ResultRoomPot {
 public:
  virtual ~ResultRoomPot() = default;
  virtual eng::Task StartRoomPotWinAnimation(std::vector<int> winnerIdx,
                                             std::vector<double> winnerPotAmt) = 0;
};
