#pragma once
// What the room pot and the choco-coin panel call on table screens built elsewhere. Each
// screen's component implements its interface; while there is none that part is skipped.
#include <string>

#include "engine/task.h"

// The big room-pot amount ("RoomPotResult"): rolls up to the text it is given.
class RoomPotResultText {
 public:
  virtual ~RoomPotResultText() = default;
  virtual eng::Task SetText(std::string text) = 0;
};

// The seats' result chips: a seat's chip shown rolling up to a won amount, and hidden again.
class SeatResultChips {
 public:
  virtual ~SeatResultChips() = default;
  virtual void ShowResultChip(int seat, std::string text) = 0;
  virtual void HideResultChips() = 0;
};
