#pragma once
// The local game server's rules of a hand: the double-six set, the seeded shuffle, pair values,
// the hand ranks and how two hands compare.
//
// A hand is four tiles played as two pairs; a pair is worth its pip sum mod 10, and of two
// ordinary hands ("HIC") the one with the higher pair wins, then the one with the higher lower
// pair. Special hands beat every ordinary hand; from the highest:
//   "SDS" six devil   every tile carries a six
//   "DOS" double      four doubles
//   "TWS" twin        the tiles make two pairs worth 9 each
//   "BIS" big         39 pips or more
//   "SMS" small       9 pips or fewer
// A hand that fits several ranks takes the highest. Two bigs compare by their pips (more
// wins), two smalls by theirs (fewer wins); other equal ranks split the pot.
#include <array>
#include <compare>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace standin {

struct Tile {
  int top = 0;  // top <= bottom
  int bottom = 0;
  bool operator==(const Tile&) const = default;
  int pips() const { return top + bottom; }
};

using Hand = std::array<Tile, 4>;

// The 28 tiles, [0|0], [0|1] ... [6|6].
std::vector<Tile> DominoSet();
// The set in the order `random` shuffles it; the same seed gives the same order everywhere.
std::vector<Tile> Shuffled(std::mt19937_64& random);

int PairValue(const Tile& a, const Tile& b);

struct HandValue {
  std::string rank;  // "SDS", "DOS", "TWS", "BIS", "SMS" or "HIC"
  int high = 0;      // the two pair values of an ordinary hand, higher first
  int low = 0;
  int pips = 0;  // all four tiles
  // The tiles as played: left pair first, the higher pair on the left.
  Hand order{};
};

// The hand's special rank and, for an ordinary hand, its best arrangement.
HandValue Evaluate(const Hand& tiles);
// The hand as the player arranged it (tiles 0 and 1 one pair, 2 and 3 the other); a special
// hand keeps its rank whatever the arrangement.
HandValue EvaluateArranged(const Hand& arranged);
// Greater is better; 0 when the two split.
int Compare(const HandValue& a, const HandValue& b);
// Whether `tiles` is the same four tiles as `hand`, in any order.
bool SameTiles(const Hand& hand, const Hand& tiles);

// The choco reward of a hand of each rank; the table of the choco panel shows the same.
struct RankReward {
  const char* rank;
  int64_t chocoAmt;
};
// In the order of the choco panel's rows.
const std::vector<RankReward>& RankRewards();
int64_t ChocoReward(const std::string& rank);

}  // namespace standin
