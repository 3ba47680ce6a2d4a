// Bet chips: how a throw is split into chips, where they fly, how they are swept to the
// dealer, and that resetting the table clears them together with the pot show.
#include <numeric>

#include "engine/image.h"
#include "engine/outline.h"
#include "engine/widgets.h"
#include "table/chip_betting.h"
#include "table/pot_animator.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

// One bet and its expected split. An empty chips list has two meanings: for money below 1 it is
// the expected result, for a positive bet it says the exact list is not compared.
struct SplitCase {
  const char* name;
  int money;
  std::vector<int> chips;
  // Without this overload a failing case would be reported as raw bytes; with it the report shows
  // the case's name.
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class ChipSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ChipSplit, SmallestChipsComeFirstAndAddUpToTheBet) {
  const SplitCase& c = GetParam();
  const std::vector<int> chips = ChipBetting::ThrowChips(c.money);
  // Skips the exact comparison just for a positive bet with no listed chips, as in LargestBet.
  // Nothing (0) and Negative (-5) still pass the condition through money < 1, so an empty split is
  // really checked there.
  if (!c.chips.empty() || c.money < 1) {
    EXPECT_EQ(chips, c.chips);
  }
  // The sum takes the type of its start value, so the 64-bit zero keeps a wrong split of
  // 2147483647 from overflowing an int while adding. A bet of -5 becomes an expected sum of 0.
  EXPECT_EQ(std::accumulate(chips.begin(), chips.end(), int64_t{0}), std::max(c.money, 0));
  EXPECT_TRUE(std::is_sorted(chips.begin(), chips.end()));
}

// Worked split for 99: one 50, four 10s, one 5 and four 1s, listed from the smallest up.
// LargestRepeats shows that the top value is used repeatedly: 120M is two 50M chips and two 10M
// chips.
INSTANTIATE_TEST_SUITE_P(
    Chips, ChipSplit,
    ::testing::Values(SplitCase{"Nothing", 0, {}}, SplitCase{"Negative", -5, {}},
                      SplitCase{"FifteenHundred", 1500, {500, 1000}},
                      SplitCase{"Sixteen", 16, {1, 5, 10}},
                      SplitCase{"NinetyNine", 99, {1, 1, 1, 1, 5, 10, 10, 10, 10, 50}},
                      SplitCase{
                          "LargestRepeats", 120000000, {10000000, 10000000, 50000000, 50000000}},
                      // Only the checks on the sum and the order: 42 chips of 50M on top.
                      SplitCase{"LargestBet", 2147483647, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChipBands, PictureByValue) {
  // The values sit on both sides of each band edge: 99 and 100, 9999 and 10000, 999999 and
  // 1000000.
  const std::pair<int, int> cases[] = {{1, 0},     {99, 0},     {100, 1},     {9999, 1},
                                       {10000, 2}, {999999, 2}, {1000000, 3}, {50000000, 3}};
  for (auto [value, band] : cases) EXPECT_EQ(ChipBetting::ValueBand(value), band) << value;
}

class ChipsTest : public TableTest {
 protected:
  ChipBetting* chips() { return ChipBetting::instance.get(); }
  // Keeps the order of bettingChips, so a test can compare the labels with the split, smallest
  // chip first.
  std::vector<std::string> ChipTexts() {
    std::vector<std::string> out;
    for (auto& chip : chips()->bettingChips)
      out.push_back(chip->GetComponentInChildren<eng::Text>(true)->text);
    return out;
  }
};

TEST_F(ChipsTest, AThrowFliesFromTheSeatToTheMiddleInItsValuesColours) {
  ASSERT_TRUE(chips());
  PlayerData* seat = gm->Seat(2);
  // 1000050 splits into a 50 and a 1M chip, which lie in the lowest and the highest picture band.
  // That is why bands holds 0 and 3, in the same order as the chips.
  chips()->Betting(1000050, 2);
  ASSERT_EQ(ChipTexts(), (std::vector<std::string>{"50", "1M"}));
  const int bands[] = {0, 3};
  for (size_t i = 0; i < 2; ++i) {
    eng::GameObject* chip = chips()->bettingChips[i].get();
    EXPECT_EQ(chip->parent(), chips()->gameObject());
    // This has to be read before the clock is stepped, while the chips are still at their starting
    // point on the seat.
    EXPECT_EQ(chip->worldPosition(), seat->gameObject()->worldPosition());
    EXPECT_TRUE(
        eng::SameSprite(chip->GetComponent<eng::Image>()->sprite, chips()->chipSprites[bands[i]]));
    EXPECT_EQ(chip->GetComponentInChildren<eng::Outline>(true)->effectColor,
              chips()->chipOutlineColor[bands[i]]);
  }
  h.stepSeconds(ChipBetting::kThrowSeconds + 0.1);
  const eng::Vec2 centre = chips()->gameObject()->rect().anchoredPosition();
  for (auto& chip : chips()->bettingChips) {
    // The landing point is measured from the middle and may lie anywhere in a box around it, x
    // from -100 to 99 and y from -40 to 39, so the test checks the range and not a fixed spot.
    const eng::Vec2 at = chip->rect().anchoredPosition() - centre;
    EXPECT_TRUE(at.x >= -100 && at.x <= 99 && at.y >= -40 && at.y <= 39) << at.x << "," << at.y;
  }
  EXPECT_EQ(chips()->GetBettingChipsCount(), 2);
}

TEST_F(ChipsTest, NoChipsForNothingOrAnUnknownSeat) {
  ASSERT_TRUE(chips());
  chips()->Betting(0, 1);
  chips()->Betting(500, -1);
  chips()->Betting(500, 5);  // five seats: 0..4
  EXPECT_EQ(chips()->GetBettingChipsCount(), 0);
  // The count alone would miss a chip object that was created but not listed, so the children are
  // counted too.
  EXPECT_EQ(chips()->gameObject()->childCount(), 0u);
}

TEST_F(ChipsTest, TheSweepTakesEveryChipToTheDealerAndRemovesIt) {
  ASSERT_TRUE(chips());
  chips()->Betting(16, 1);
  chips()->Betting(100, 3);
  h.stepSeconds(0.5);
  // EndGame empties bettingChips at once, so the references are copied first. They also turn false
  // when their object is destroyed, which the last loop relies on.
  std::vector<eng::Ref<eng::GameObject>> thrown = chips()->bettingChips;
  chips()->EndGame();
  EXPECT_EQ(chips()->GetBettingChipsCount(), 0);
  h.stepSeconds(ChipBetting::kSweepSeconds);
  const eng::Vec2 dealer = chips()->dealerTransform->rect().anchoredPosition();
  for (auto& chip : thrown) {
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->rect().anchoredPosition(), dealer);
  }
  // Together with the step before, this puts the clock 0.05 s past kSweepDestroySeconds, counted
  // from EndGame. At kSweepSeconds the chips had arrived but still existed.
  h.stepSeconds(ChipBetting::kSweepDestroySeconds - ChipBetting::kSweepSeconds + 0.05);
  for (auto& chip : thrown) EXPECT_FALSE(chip);
  // A new throw after the sweep is a new pile.
  chips()->Betting(5, 0);
  EXPECT_EQ(chips()->GetBettingChipsCount(), 1);
}

TEST_F(ChipsTest, ResettingTheTableClearsTheChipsAndThePotShow) {
  ASSERT_TRUE(chips());
  PotAnimator* pots = PotAnimator::instance.get();
  ASSERT_TRUE(pots);
  chips()->Betting(1500, 1);
  std::vector<eng::Ref<eng::GameObject>> thrown = chips()->bettingChips;
  eng::TaskHandle show =
      gm->StartCoroutine(pots->ResultAnimationStart({PotAnimatorPot{"M", 900, {{kMe, 900}}}}));
  h.stepSeconds(0.5);
  ASSERT_EQ(pots->potChipGameObjects.size(), 1u);
  // Taken before the reset, because the list it comes from is expected to be empty afterwards.
  eng::Ref<eng::GameObject> icon = pots->potChipGameObjects[0];

  gm->ResetGame();
  h.step(2);
  EXPECT_EQ(chips()->GetBettingChipsCount(), 0);
  for (auto& chip : thrown) EXPECT_FALSE(chip);
  EXPECT_FALSE(icon);
  EXPECT_TRUE(pots->potChipGameObjects.empty());
  EXPECT_EQ(pots->potChips->childCount(), 0u);
  EXPECT_FALSE(show.running());
}

}  // namespace
