// The local game server's rules of a hand: the seeded shuffle, the hand ranks with their
// precedence, how hands compare, and how the pots and their shares are built.
#include <gtest/gtest.h>

#include <set>

#include "standin/computer_player.h"
#include "standin/domino_rules.h"
#include "standin/table_pots.h"

namespace {

using standin::Hand;
using standin::Tile;

// Keeps the tiles in the order given, which matters wherever the pairing is tested. The index is
// not checked here, so a list must not hold more tiles than a Hand.
Hand H(std::initializer_list<std::pair<int, int>> tiles) {
  Hand h{};
  size_t i = 0;
  for (auto [a, b] : tiles) h[i++] = {a, b};
  return h;
}

TEST(LocalRulesTest, TheShuffleIsTheWholeSetInAnOrderTheSeedDecides) {
  // The first two engines share a seed and the third does not. Separate engines are needed because
  // drawing from one moves its state on.
  std::mt19937_64 a(7), b(7), c(8);
  const auto first = standin::Shuffled(a);
  ASSERT_EQ(first.size(), 28u);
  // A double-six set has 7 * 8 / 2 = 28 tiles. With the lower half always on top, [2|5] cannot
  // also turn up as [5|2], so 28 different pairs mean that no tile is doubled.
  std::set<std::pair<int, int>> seen;
  for (const Tile& t : first) {
    EXPECT_LE(t.top, t.bottom);
    seen.insert({t.top, t.bottom});
  }
  EXPECT_EQ(seen.size(), 28u);
  EXPECT_EQ(standin::Shuffled(b), first);
  EXPECT_NE(standin::Shuffled(c), first);
}

TEST(LocalRulesTest, EachHandTakesItsHighestRank) {
  struct Case {
    const char* what;
    Hand hand;
    const char* rank;
  };
  // Several hands sit on a border. [6|6][1|6] and [2|6][5|6] both count 19 pips, hence 9 and 9,
  // yet the sixes take precedence. The crosswise hand is 1 and 7 as dealt, but 8 + 1 and 3 + 6
  // both make nine. The pip limits are tried from both sides: 39 against 38, and 9 against 10.
  const Case cases[] = {
      {"a six on every tile", H({{0, 6}, {2, 6}, {4, 6}, {6, 6}}), "SDS"},
      {"a six devil that is also twin nines", H({{6, 6}, {1, 6}, {2, 6}, {5, 6}}), "SDS"},
      {"four doubles", H({{0, 0}, {2, 2}, {3, 3}, {5, 5}}), "DOS"},
      {"two pairs of nine", H({{4, 5}, {0, 0}, {2, 6}, {0, 1}}), "TWS"},
      {"two pairs of nine, dealt crosswise", H({{2, 6}, {0, 3}, {0, 1}, {0, 6}}), "TWS"},
      {"39 pips", H({{5, 6}, {4, 6}, {5, 5}, {3, 5}}), "BIS"},
      {"38 pips is not big", H({{5, 6}, {4, 6}, {5, 5}, {2, 5}}), "HIC"},
      {"9 pips", H({{0, 0}, {0, 2}, {1, 2}, {0, 4}}), "SMS"},
      {"10 pips is not small", H({{0, 0}, {0, 2}, {1, 2}, {0, 5}}), "HIC"},
  };
  for (const Case& c : cases) EXPECT_EQ(standin::Evaluate(c.hand).rank, c.rank) << c.what;
}

TEST(LocalRulesTest, AnOrdinaryHandIsPlayedWithItsBestPairsHigherFirst) {
  // [3|6][6|6] | [1|1][0|2] as dealt is 1 and 4; [3|6][1|1] + [6|6][0|2] is 1 and 4 too, and
  // [3|6][0|2] + [6|6][1|1] is 1 and 4: the best is 4 over 1, the 4-pair on the left.
  const standin::HandValue v = standin::Evaluate(H({{3, 6}, {6, 6}, {1, 1}, {0, 2}}));
  EXPECT_EQ(v.rank, "HIC");
  EXPECT_EQ(v.high, 4);
  EXPECT_EQ(v.low, 1);
  // A pair is worth the last digit of its pips. The order field must begin with the better pair,
  // here 12 + 2 = 14, so 4.
  EXPECT_EQ(standin::PairValue(v.order[0], v.order[1]), 4);
  // Where the pairing matters: [0|1][2|6] + [0|2][0|5] is 9 and 7, the other pairings 3 and 3
  // or 6 and 0.
  const standin::HandValue w = standin::Evaluate(H({{0, 2}, {2, 6}, {0, 1}, {0, 5}}));
  // As listed the tiles make 2 + 8 = 10 and 1 + 5 = 6, so 0 and 6; Evaluate has to pair them anew
  // to reach 9 and 7.
  EXPECT_EQ(std::pair(w.high, w.low), std::pair(9, 7));
  // A submitted hand counts as the player paired it, whichever side he put first.
  const standin::HandValue mine = standin::EvaluateArranged(H({{0, 1}, {0, 2}, {2, 6}, {0, 5}}));
  // These are the same four tiles, but 1 + 2 = 3 and 8 + 5 = 13 stay 3 and 3: the better pairing
  // is not looked for.
  EXPECT_EQ(std::pair(mine.high, mine.low), std::pair(3, 3));
  const standin::HandValue back = standin::EvaluateArranged(H({{0, 2}, {0, 5}, {0, 1}, {2, 6}}));
  // The left pair is 7 and the right one 9, yet high is 9, so the sides are sorted by value after
  // the pairing is kept.
  EXPECT_EQ(std::pair(back.high, back.low), std::pair(9, 7));
}

TEST(LocalRulesTest, HandsCompareByRankThenByTheirPairsOrPips) {
  using standin::HandValue;
  // Sets only what an ordinary hand is compared by, the two pair values; special below sets the
  // pips instead.
  auto hic = [](int high, int low) {
    HandValue v;
    v.rank = "HIC";
    v.high = high;
    v.low = low;
    return v;
  };
  auto special = [](const char* rank, int pips) {
    HandValue v;
    v.rank = rank;
    v.pips = pips;
    return v;
  };
  struct Case {
    const char* what;
    HandValue a, b;
    int expected;
  };
  // Rank decides before any number: a twin of 18 pips beats a big hand of 40. Within a rank the
  // pips work in opposite ways, more being better for BIS and fewer for SMS, while for DOS they do
  // not count and 12 against 36 is a draw.
  const Case cases[] = {
      {"the higher pair first", hic(9, 0), hic(8, 8), 1},
      {"then the lower pair", hic(7, 3), hic(7, 5), -1},
      {"equal pairs split", hic(6, 2), hic(6, 2), 0},
      {"any special beats nine-nine", special("SMS", 9), hic(9, 9), 1},
      {"six devil over double", special("SDS", 30), special("DOS", 20), 1},
      {"double over twin", special("DOS", 20), special("TWS", 18), 1},
      {"twin over big", special("TWS", 18), special("BIS", 40), 1},
      {"big over small", special("BIS", 39), special("SMS", 5), 1},
      {"the bigger big", special("BIS", 41), special("BIS", 39), 1},
      {"the smaller small", special("SMS", 5), special("SMS", 8), 1},
      {"two doubles split", special("DOS", 12), special("DOS", 36), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(standin::Compare(c.a, c.b), c.expected) << c.what;
    // The same pair the other way round must give the opposite sign, which catches a comparison
    // that favours its first argument; a draw stays 0.
    EXPECT_EQ(standin::Compare(c.b, c.a), -c.expected) << c.what << " (reversed)";
  }
}

TEST(LocalRulesTest, TheTilesOfASubmissionMustBeTheHandsOwn) {
  const Hand hand = H({{1, 2}, {3, 3}, {0, 6}, {2, 4}});
  EXPECT_TRUE(standin::SameTiles(hand, H({{2, 4}, {0, 6}, {1, 2}, {3, 3}})));
  EXPECT_FALSE(standin::SameTiles(hand, H({{1, 2}, {3, 3}, {0, 6}, {6, 6}})));
  // Each tile here is in the hand, but [1|2] is there twice and [3|3] is missing, so a test of
  // membership alone would let it through.
  EXPECT_FALSE(standin::SameTiles(hand, H({{1, 2}, {1, 2}, {0, 6}, {2, 4}})));
}

TEST(LocalPotsTest, PotsFollowTheAllInLevelsAndTheUnmatchedTopGoesBack) {
  struct Case {
    const char* what;
    std::vector<standin::PotStake> stakes;
    std::vector<double> pots;
    std::vector<size_t> eligible;  // per pot
    int64_t backTo;
    double backAmt;
  };
  // In the side pot case the level of 100 takes 3 * 100 = 300 for three players, and the next 200
  // from two of them makes 400. A false flag marks a folded player: his chips count, but he cannot
  // win. Where one live player stands alone above the rest, as with 500 over 200, the 300 on top
  // goes back to him. A backTo of 0 means that nothing is returned.
  const Case cases[] = {
      {"all equal: one pot", {{1, 300, true}, {2, 300, true}, {3, 300, true}}, {900}, {3}, 0, 0},
      {"a short all-in makes a side pot",
       {{1, 100, true}, {2, 300, true}, {3, 300, true}},
       {300, 400},
       {3, 2},
       0,
       0},
      {"folded chips stay in the pot", {{1, 500, false}, {2, 300, true}}, {800}, {1}, 0, 0},
      {"the last one in takes his unmatched raise back",
       {{1, 100, false}, {2, 400, true}, {3, 100, false}},
       {300},
       {1},
       2,
       300},
      {"an uncalled raise over a call", {{1, 200, true}, {2, 500, true}}, {400}, {2}, 2, 300},
  };
  for (const Case& c : cases) {
    const standin::PotSplit s = standin::BuildPots(c.stakes);
    // Fatal on purpose: the loop below indexes the expected pots and eligible counts by the same
    // k.
    ASSERT_EQ(s.pots.size(), c.pots.size()) << c.what;
    double in = s.backAmt, total = 0;
    for (size_t k = 0; k < s.pots.size(); ++k) {
      EXPECT_EQ(s.pots[k].amount, c.pots[k]) << c.what << " pot " << k;
      EXPECT_EQ(s.pots[k].eligible.size(), c.eligible[k]) << c.what << " pot " << k;
      in += s.pots[k].amount;
    }
    for (const auto& st : c.stakes) total += st.total;
    EXPECT_EQ(in, total) << c.what << ": every chip is in a pot or goes back";
    EXPECT_EQ(s.backTo, c.backTo) << c.what;
    EXPECT_EQ(s.backAmt, c.backAmt) << c.what;
  }
}

TEST(LocalPotsTest, SharesAreWholeChipsThatAddUpToThePot) {
  // 1000 / 3 is 333 with one chip left over, and the first share takes it.
  EXPECT_EQ(standin::SplitShares(1000, 3), (std::vector<double>{334, 333, 333}));
  EXPECT_EQ(standin::SplitShares(900, 1), (std::vector<double>{900}));
  // No winners gives an empty list rather than a division by zero.
  EXPECT_TRUE(standin::SplitShares(900, 0).empty());
}

TEST(LocalComputerTest, OnlyTheOpenerRaisesAndNobodyGoesAllIn) {
  // One view is changed step by step, so each decision rests on the values left by the steps
  // before it. Strength, nerve and roll stay fixed throughout, which leaves the opener flag and
  // the chips as the only causes.
  standin::ComputerView v;
  v.stake = 100;
  v.cash = 10000;
  v.strength = 0.95;
  v.nerve = 0.6;
  v.roll = 0.1;
  v.opener = true;
  EXPECT_EQ(standin::DecideBet(v).status, "RAI");
  v.opener = false;
  EXPECT_EQ(standin::DecideBet(v).status, "CHE");
  v.callDiff = 300;
  const standin::ComputerBet call = standin::DecideBet(v);
  EXPECT_EQ(call.status, "CAL");
  EXPECT_EQ(call.amount, 300);
  // A call that would take the whole 10,000 is folded even with a strength of 0.95.
  v.callDiff = 10000;  // all his chips
  EXPECT_EQ(standin::DecideBet(v).status, "FOL");
  v.opener = true;
  v.callDiff = 0;
  // The cash now equals the stake of 100, so the opener who raised at first has to check.
  v.cash = 100;  // a raise would take everything
  EXPECT_EQ(standin::DecideBet(v).status, "CHE");
}

}  // namespace
