// Tile pictures on the tile sheet and the hand-rank names.
#include <gtest/gtest.h>

#include "table/tiles.h"

namespace {

struct TileCase {
  int top, bottom, idx;
};

TEST(TileSheet, EveryTileHasItsOwnFaceInSheetOrder) {
  // Walking the set in sheet order gives 0..27 with no gap or repeat.
  int expected = 0;
  for (int top = 0; top <= 6; ++top)
    for (int bottom = top; bottom <= 6; ++bottom)
      EXPECT_EQ(ConvertCardIdx(top, bottom), expected++);
  EXPECT_EQ(expected, 28);
}

TEST(TileSheet, KnownTilesReversedHalvesAndValuesOutsideTheSet) {
  const TileCase cases[] = {
      {0, 0, 0},
      {0, 6, 6},
      {1, 1, 7},
      {2, 5, 16},
      {5, 6, 26},
      {6, 6, 27},
      // The halves in the other order are the same tile.
      {6, 0, 6},
      {5, 2, 16},
      {6, 5, 26},
      // Pips outside 0..6 on either half: no face.
      {7, 7, 29},
      {-1, 3, 29},
      {3, 7, 29},
      {0, -1, 29},
      {6, 9, 29},
      {-1, -1, 29},
  };
  for (const TileCase& c : cases)
    EXPECT_EQ(ConvertCardIdx(c.top, c.bottom), c.idx) << "[" << c.top << "|" << c.bottom << "]";
}

TEST(TileSheet, RankNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"DOS", "Double"}, {"BIS", "Big"}, {"SMS", "Small"}, {"TWS", "Twin"}, {"SDS", "Six Devil"},
      {"HIC", ""},       {"NON", ""},    {"", ""},         {"dos", ""}};
  for (const auto& [code, name] : cases) EXPECT_EQ(ConvertShotRank(code), name) << code;
}

}  // namespace
