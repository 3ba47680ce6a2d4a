#pragma once
// What the seat picture download needs of the table controller: its per-seat picture list
// `chairPlayersImg`. The table controller implements it.
#include "engine/sprite.h"

class TableSeatPictures {
 public:
  virtual ~TableSeatPictures() = default;
  // Replaces entry `playerIdx` of `chairPlayersImg` (the entry is removed and the picture
  // inserted at the same index); an index outside the list changes nothing.
  virtual void ReplaceChairPlayersImg(int playerIdx, eng::SpritePtr picture) = 0;
};
