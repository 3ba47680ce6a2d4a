/*
 * Holds the rules of a hand: what a pair is worth, which rank four tiles make and which of two
 * hands wins. Evaluate searches the three splits for the best one, EvaluateArranged respects the
 * player's own split, and Compare orders the resulting values. The deck and the reward per rank
 * are here too.
 */
#include "standin/domino_rules.h"

#include <algorithm>
#include <utility>

namespace standin {
namespace {

// Highest first.
constexpr const char* kRankOrder[] = {"SDS", "DOS", "TWS", "BIS", "SMS", "HIC"};
constexpr int kBigPips = 39;
constexpr int kSmallPips = 9;

// SDS gives 6 and HIC 1; an unknown code gives 0 and so ranks below them all.
int Strength(const std::string& rank) {
  constexpr int n = static_cast<int>(std::size(kRankOrder));
  for (int i = 0; i < n; ++i)
    if (rank == kRankOrder[i]) return n - i;
  return 0;
}

// The three ways to split four tiles into two pairs, as index orders.
constexpr std::array<std::array<int, 4>, 3> kPairings = {
    {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}}};

Hand Reordered(const Hand& h, const std::array<int, 4>& idx) {
  return {h[idx[0]], h[idx[1]], h[idx[2]], h[idx[3]]};
}

// The higher pair first.
Hand HigherFirst(Hand h) {
  if (PairValue(h[0], h[1]) < PairValue(h[2], h[3])) {
    std::swap(h[0], h[2]);
    std::swap(h[1], h[3]);
  }
  return h;
}

HandValue Ordinary(const Hand& arranged) {
  HandValue v;
  v.rank = "HIC";
  v.order = HigherFirst(arranged);
  v.high = PairValue(v.order[0], v.order[1]);
  v.low = PairValue(v.order[2], v.order[3]);
  // The sum covers all four tiles, so it is the same for every split.
  for (const Tile& t : arranged) v.pips += t.pips();
  return v;
}

// The best ordinary arrangement.
HandValue BestOrdinary(const Hand& tiles) {
  HandValue best;
  bool first = true;
  for (const auto& idx : kPairings) {
    HandValue v = Ordinary(Reordered(tiles, idx));
    // The higher pair decides, then the lower. Tiles of 1, 2, 3 and 5 pips split into 8/3, 7/4 or
    // 6/5, and 8/3 wins. The first split is taken without comparing, so the result is filled even
    // when both pairs are worth 0.
    if (first || std::pair(v.high, v.low) > std::pair(best.high, best.low)) best = v;
    first = false;
  }
  return best;
}

bool TwinNines(const Hand& tiles, Hand* order) {
  for (const auto& idx : kPairings) {
    const Hand h = Reordered(tiles, idx);
    if (PairValue(h[0], h[1]) == 9 && PairValue(h[2], h[3]) == 9) {
      *order = h;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Tile> DominoSet() {
  std::vector<Tile> set;
  // The second half starts at the first, so each tile appears once: 7 + 6 + ... + 1 = 28.
  for (int top = 0; top <= 6; ++top)
    for (int bottom = top; bottom <= 6; ++bottom) set.push_back({top, bottom});
  return set;
}

std::vector<Tile> Shuffled(std::mt19937_64& random) {
  std::vector<Tile> set = DominoSet();
  // Fisher-Yates with the generator's raw output, so that no library's distribution decides.
  for (size_t i = set.size() - 1; i > 0; --i) std::swap(set[i], set[random() % (i + 1)]);
  return set;
}

int PairValue(const Tile& a, const Tile& b) {
  // Only the last digit counts: 8 and 7 pips make 5, and 10 pips make 0.
  return (a.pips() + b.pips()) % 10;
}

HandValue Evaluate(const Hand& tiles) {
  HandValue v = BestOrdinary(tiles);
  const bool allSix = std::all_of(tiles.begin(), tiles.end(),
                                  [](const Tile& t) { return t.top == 6 || t.bottom == 6; });
  const bool allDoubles =
      std::all_of(tiles.begin(), tiles.end(), [](const Tile& t) { return t.top == t.bottom; });
  Hand twin{};
  // The order of the tests matters: [6|6] [6|5] [6|4] [6|3] has 42 pips, enough for BIS, but is
  // SDS.
  if (allSix)
    v.rank = "SDS";
  else if (allDoubles)
    v.rank = "DOS";
  else if (TwinNines(tiles, &twin)) {
    v.rank = "TWS";
    v.order = twin;
  } else if (v.pips >= kBigPips)
    v.rank = "BIS";
  else if (v.pips <= kSmallPips)
    v.rank = "SMS";
  return v;
}

HandValue EvaluateArranged(const Hand& arranged) {
  HandValue best = Evaluate(arranged);
  // A special rank holds however the tiles lie. An ordinary hand counts as arranged: 1 and 3 pips
  // beside 2 and 5 stay 7/4, though 8/3 was possible.
  if (best.rank != "HIC") return best;
  return Ordinary(arranged);
}

int Compare(const HandValue& a, const HandValue& b) {
  const int sa = Strength(a.rank), sb = Strength(b.rank);
  if (sa != sb) return sa < sb ? -1 : 1;
  auto sign = [](int d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); };
  if (a.rank == "HIC") {
    if (a.high != b.high) return sign(a.high - b.high);
    return sign(a.low - b.low);
  }
  // More pips win among BIS hands, fewer among SMS hands; two equal hands of any other special
  // rank tie.
  if (a.rank == "BIS") return sign(a.pips - b.pips);
  if (a.rank == "SMS") return sign(b.pips - a.pips);
  return 0;
}

bool SameTiles(const Hand& hand, const Hand& tiles) {
  // Each tile of the hand can be matched once, so a tile named twice is refused unless the hand
  // holds it twice.
  std::array<bool, 4> used{};
  for (const Tile& t : tiles) {
    bool found = false;
    for (size_t i = 0; i < hand.size() && !found; ++i)
      if (!used[i] && hand[i] == t) used[i] = found = true;
    if (!found) return false;
  }
  return true;
}

const std::vector<RankReward>& RankRewards() {
  static const std::vector<RankReward> rewards = {
      {"DOS", 600}, {"BIS", 300}, {"SMS", 300}, {"TWS", 450}, {"SDS", 1000}, {"HIC", 20},
  };
  return rewards;
}

int64_t ChocoReward(const std::string& rank) {
  for (const RankReward& r : RankRewards())
    if (rank == r.rank) return r.chocoAmt;
  return 0;
}

}  // namespace standin
