// The result show: its gate flags and timing around the payout and the room-pot payout, a
// seat's rolling win amount and the pot total.
#include "app/panel_parts.h"
#include "app/text_anime.h"
#include "table/pot_animator.h"
#include "table/result_chip_text.h"
#include "table/result_game.h"
#include "table/room_pot_choco.h"
#include "table_fixture.h"

namespace {

using tabletest::TableTest;

class FakeTimers : public eng::Component, public ResultTimers {
 public:
  int calls = 0;
  eng::Task EndAllTimer() override {
    ++calls;
    co_await eng::NextFrame();
  }
};

class FakeGuide : public eng::Component, public TableGuide {
 public:
  int calls = 0;
  // Ends at once, so the guide adds nothing to the expected length of the show.
  eng::Task GameGuideCor() override {
    ++calls;
    co_return;
  }
};

class FakePayout : public eng::Component, public ResultPayout {
 public:
  // Part of the expected end times below: changing it moves the cases along with it.
  static constexpr double kSeconds = 2;
  std::vector<PotAnimatorPot> pots;
  eng::Task ResultAnimationStart(std::vector<PotAnimatorPot> pot) override {
    pots = std::move(pot);
    co_await eng::WaitForSeconds(kSeconds);
  }
};

class FakeRoomPot : public eng::Component, public ResultRoomPot {
 public:
  static constexpr double kSeconds = 3;
  std::vector<int> seats;
  std::vector<double> amounts;
  // The two lists run in parallel: the amount at an index belongs to the seat at the same index.
  eng::Task StartRoomPotWinAnimation(std::vector<int> winnerIdx,
                                     std::vector<double> winnerPotAmt) override {
    seats = std::move(winnerIdx);
    amounts = std::move(winnerPotAmt);
    co_await eng::WaitForSeconds(kSeconds);
  }
};

class FakeChip : public eng::Component, public ResultChipShow {
 public:
  std::vector<std::string> texts;
  // A text that is not a win is recorded with "minus " in front, so an expected "+100" also proves
  // that isPlus was true. The one-second wait sets how long a chip stays visible.
  eng::Task SetText(std::string tempText, bool isPlus) override {
    texts.push_back((isPlus ? "" : "minus ") + tempText);
    co_await eng::WaitForSeconds(1);
  }
};

class ResultsShow : public TableTest {
 protected:
  // The base setup has to run first, because the payout removed here belongs to the table it
  // prepares.
  void SetUp() override {
    TableTest::SetUp();
    // The show's screens are the stand-ins below, not the table's own pot payout.
    if (PotAnimator::instance) h.engine().DestroyImmediate(PotAnimator::instance->gameObject());
  }
  GameResult* result() { return gm->gameObject()->GetComponent<GameResult>(); }
  template <class T>
  T* Add() {
    return panel::Child(*gm->gameObject(), "fake")->AddComponent<T>();
  }
  // The handle is stored in gm->ResultEndGameCor, where the table keeps its running show. The
  // reset tests start the show this way and then expect ResetGame to end it.
  void StartResult(std::vector<PotAnimatorPot> pots = {}) {
    gm->ResultEndGameCor = gm->StartCoroutine(result()->ResultGame(std::move(pots)));
  }
  // The pot text's slots, "." for an empty one.
  std::string PotRow() {
    std::string row;
    for (auto& slot : result()->potSlots) row += slot->text.empty() ? "." : slot->text;
    return row;
  }
};

struct ShowCase {
  const char* name;
  bool payout;
  bool roomPotScreen;
  std::vector<int> roomPotSeats;
  double endsAfter;  // seconds from the start
  friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }
};

class ResultsShowTiming : public ResultsShow, public ::testing::WithParamInterface<ShowCase> {};

// The end is pinned from both sides: the gate must still be up about 0.2 s before endsAfter and
// down about 0.1 s after it. With the payout alone that is between 1.8 s and 2.1 s plus
// kAfterPayoutSeconds.
TEST_P(ResultsShowTiming, HoldsTheGateUntilThePayoutsEnd) {
  const ShowCase& c = GetParam();
  auto* timers = Add<FakeTimers>();
  auto* guide = Add<FakeGuide>();
  FakePayout* payout = c.payout ? Add<FakePayout>() : nullptr;
  // The stand-in room-pot payout instead of the table's own.
  if (auto* real = gm->gameObject()->GetComponentInChildren<RoomPotChoco>(true))
    real->gameObject()->DestroyComponent(real);
  FakeRoomPot* roomPot = c.roomPotScreen ? Add<FakeRoomPot>() : nullptr;
  // The amount depends on the seat, 2000 for seat 1 and 4000 for seat 3, so amounts handed over in
  // the wrong order would be noticed.
  for (int seat : c.roomPotSeats) gm->Seat(seat)->playerGetRoomPotAmt = 1000.0 * (seat + 1);
  // Raised beforehand so that the start of the show can be seen to lower it. It comes back when
  // the show ends.
  gm->isCorrectResult = true;

  StartResult({PotAnimatorPot{"M", 900, {{kMe, 900}}}});
  h.step(1);
  EXPECT_TRUE(gm->isResult);
  EXPECT_FALSE(gm->isCorrectResult);
  h.stepSeconds(c.endsAfter - 0.2);
  EXPECT_TRUE(gm->isResult);
  h.stepSeconds(0.3);
  EXPECT_FALSE(gm->isResult);
  EXPECT_TRUE(gm->isCorrectResult);

  EXPECT_EQ(timers->calls, 1);
  EXPECT_EQ(guide->calls, 1);
  if (payout) {
    ASSERT_EQ(payout->pots.size(), 1u);
    EXPECT_EQ(payout->pots[0].winners[0].sessionId, kMe);
  }
  if (roomPot) {
    EXPECT_EQ(roomPot->seats, c.roomPotSeats);
    std::vector<double> amounts;
    for (int seat : c.roomPotSeats) amounts.push_back(1000.0 * (seat + 1));
    EXPECT_EQ(roomPot->amounts, amounts);
  }
}

// Room-pot time is added when there are both winners and a screen. Winners without a screen, or a
// screen without winners, leave the end where the payout alone puts it.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsShowTiming,
    ::testing::Values(
        ShowCase{"NoPayoutScreen", false, false, {}, GameResult::kAfterPayoutSeconds},
        ShowCase{
            "PayoutOnly", true, true, {}, FakePayout::kSeconds + GameResult::kAfterPayoutSeconds},
        ShowCase{"RoomPotTwoSeats",
                 true,
                 true,
                 {1, 3},
                 FakePayout::kSeconds + GameResult::kAfterPayoutSeconds + FakeRoomPot::kSeconds},
        ShowCase{"RoomPotWithoutItsScreen",
                 true,
                 false,
                 {2},
                 FakePayout::kSeconds + GameResult::kAfterPayoutSeconds}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsShow, ResettingTheTableStopsTheShowForGood) {
  // Keeps the show busy for two seconds, so the reset after one second hits it in the middle.
  Add<FakePayout>();
  StartResult();
  h.stepSeconds(1);
  ASSERT_TRUE(gm->isResult);
  gm->ResetGame();
  EXPECT_FALSE(gm->isResult);
  // A show that was still running would raise isCorrectResult on finishing, so the flag staying
  // down shows that the coroutine was stopped and not just its gate lowered.
  h.stepSeconds(5);
  EXPECT_FALSE(gm->isResult);
  EXPECT_FALSE(gm->isCorrectResult);
}

TEST_F(ResultsShow, ResettingTheTableDuringTheShowUnpreparesTheScreensTextAnimator) {
  TextAnime* anime = gm->textAnime.get();
  ASSERT_NE(anime, nullptr);  // the table screen holds one
  auto* title = panel::Child(*gm->gameObject(), "titleText")->AddComponent<eng::AnimatedText>();
  anime->StartCoroutine(anime->TextAnimation(title, 0, 1, 2, "WIN", 0, 1));
  // No step has passed since StartCoroutine: the task runs up to its first wait at once and has
  // set the flag by then.
  ASSERT_TRUE(anime->isPrepare);
  Add<FakePayout>();
  StartResult();
  h.stepSeconds(1);
  ASSERT_TRUE(gm->isResult);
  gm->ResetGame();
  EXPECT_FALSE(anime->isPrepare);
}

TEST_F(ResultsShow, ASeatsWinRollsOnItsChipAndANewWinReplacesTheRunningOne) {
  PlayerData* seat = gm->Seat(2);
  // The stand-in amount instead of the seat's own rolling one.
  if (auto* real = seat->gameObject()->GetComponentInChildren<ResultChipText>(true))
    h.engine().DestroyImmediate(real->gameObject());
  auto* chip = panel::Child(*seat->gameObject(), "resultChip", false)->AddComponent<FakeChip>();
  gm->StartCoroutine(result()->ResultPotAnime(2, 100));
  h.step(2);
  EXPECT_TRUE(chip->gameObject()->activeSelf());
  // The first amount would hide the chip at about 1 s, the second, started at 0.5 s, at about 1.5
  // s. The chip is still up at 1 s and gone at 1.7 s, so the replaced run must not hide it.
  h.stepSeconds(0.5);
  gm->StartCoroutine(result()->ResultPotAnime(2, 1500));
  h.stepSeconds(0.5);
  EXPECT_TRUE(chip->gameObject()->activeSelf());
  h.stepSeconds(0.7);
  EXPECT_FALSE(chip->gameObject()->activeSelf());
  EXPECT_EQ(chip->texts, (std::vector<std::string>{"+100", "+1.5K"}));

  // Seats that do not exist are ignored: nothing more reaches the chip of seat 2, which keeps its
  // two texts.
  for (int idx : {-1, 5, 99}) gm->StartCoroutine(result()->ResultPotAnime(idx, 10));
  h.stepSeconds(1.5);
  EXPECT_EQ(chip->texts.size(), 2u);
}

TEST_F(ResultsShow, APotTotalIsRightAlignedInTheSlots) {
  // The expected rows below are nine characters long, one for each slot.
  ASSERT_EQ(result()->potSlots.size(), 9u);
  struct {
    double total;
    const char* row;
  } cases[] = {
      {0, "........0"},
      {950, "......950"},
      {1234567, "....1.23M"},
      {123456789e12, "23456789T"},  // wider than the row: the rightmost characters
  };
  for (const auto& c : cases) {
    gm->totalBetAmt = c.total;
    // Hidden before each total, so being visible afterwards is the work of ActivePotTxtGo.
    gm->singlePotGo->SetActive(false);
    result()->ActivePotTxtGo();
    EXPECT_EQ(PotRow(), c.row) << c.total;
    EXPECT_TRUE(gm->singlePotGo->activeSelf());
  }
}

}  // namespace
