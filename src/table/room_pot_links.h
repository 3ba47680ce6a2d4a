#pragma once
// What the room pot and the choco-coin panel call on table screens built elsewhere. Each
// screen's component implements its interface; while there is none that part is skipped.
#include <string>

// The tiles screen: the display name of a hand-rank code.
class TileRankNames {
 public:
  virtual ~TileRankNames() = default;
  virtual std::string ConvertShotRank(const std::string& rank) = 0;
};
