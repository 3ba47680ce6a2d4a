// The arrangement countdown (event 1035): its length by the server's clock, the seats' rings,
// the automatic submission with the higher pair in front, and the gate it holds.
#include <string>
#include <vector>

#include "result_fixture.h"
#include "table/chip_betting.h"

namespace {

using resulttest::Hand;
using resulttest::StageEndTest;
using resulttest::Tile;

// The fixture adds nothing of its own. The parameterised suites below derive from it, so each
// countdown test starts with seats 2 and 3 playing, their status at "CAL", 800 in cash and the
// stage at "FOR".
class Countdown : public StageEndTest {};

// The start value is sent as stageEndTime and now as stageEndCurTime, both in milliseconds. The
// expected length is 5 s less (now - start), held between 0 and 5: 101500 against 100000 leaves
// 3.5 s, 106000 would leave -1 s and counts as 0, and a now that lies before start gives 5 s, not
// 6.
struct LengthCase {
  const char* name;
  int64_t start, now;
  std::vector<std::string> shown;  // the numbers in the order they appear
  double seconds;
  // GoogleTest finds this by argument lookup and prints the case's name in a failure instead of
  // the struct's raw bytes.
  friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class CountdownLength : public Countdown, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CountdownLength, RunsWhatIsLeftOfFiveSecondsAndHoldsTheGate) {
  const LengthCase& c = GetParam();
  SeatMe("WAT");  // nothing to submit: the handler ends with the countdown
  StartCountdown(c.start, c.now);
  const double t0 = Now();
  std::vector<std::string> shown;
  bool midChecked = false;
  // The loop ends when the handler opens the gate. The cap of 300 frames only stops a countdown
  // that never finishes, which the ASSERT after the loop then reports.
  for (int frame = 0; frame < 300 && !nm->isDataGet; ++frame) {
    // A number is recorded only when it differs from the last one, so a text that stays up for
    // many frames counts once. The empty() test must come first, because back() on an empty vector
    // is undefined.
    if (gm->fmGo->activeSelf() && (shown.empty() || shown.back() != gm->fmTimeCnt->text))
      shown.push_back(gm->fmTimeCnt->text);
    // The held state is looked at once, halfway through. A countdown that is over on arrival never
    // shows its panel, so these checks do not run for it.
    if (!midChecked && gm->fmGo->activeSelf() && Now() - t0 > c.seconds / 2) {
      midChecked = true;
      EXPECT_TRUE(gm->isStageChange);
      EXPECT_GT(gm->waitTimeforSTE, 0);
      EXPECT_EQ(gm->stage, "STE");
    }
    h.step(1);
  }
  ASSERT_TRUE(nm->isDataGet);
  EXPECT_NEAR(Now() - t0, c.seconds, 0.15);
  EXPECT_EQ(shown, c.shown);
  EXPECT_FALSE(gm->fmGo->activeSelf());
  EXPECT_EQ(gm->waitTimeforSTE, 0);
  EXPECT_FALSE(gm->isStageChange);
  EXPECT_EQ(gm->gameNo, "G-9");
  EXPECT_EQ(gm->fmTitle->text, LanguageManager::Instance()->LocalLanguage("S02", "141"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CountdownLength,
    ::testing::Values(LengthCase{"OnTime", 100000, 100000, {"5", "4", "3", "2", "1"}, 5},
                      LengthCase{"ServerClockBehind", 101000, 100000, {"5", "4", "3", "2", "1"}, 5},
                      LengthCase{"SentLate", 100000, 101500, {"4", "3", "2", "1"}, 3.5},
                      LengthCase{"OverBeforeItArrived", 100000, 106000, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The bubbles of both seats are switched on first, so that finding them off proves the countdown
// hid them. The folded seat still has type "PLY"; only its status "FOL" keeps its ring away.
TEST_F(Countdown, PlayingSeatsRunTheirRingOverTheCountdownAndFoldedOnesLoseTheirBubble) {
  PlayerData* live = gm->Seat(2);
  PlayerData* folded = gm->Seat(3);
  folded->playerBetStatus = "FOL";
  for (PlayerData* s : {live, folded}) s->playerBetStatusGo->SetActive(true);
  SeatMe("WAT");

  StartCountdown(100000, 101000);  // four seconds left
  // Half of the four remaining seconds pass, so the ring must stand at 0.5. Measured against the
  // full five seconds it would be at 0.4 or 0.6, outside the tolerance of 0.05.
  h.stepSeconds(2);
  EXPECT_FALSE(live->playerBetStatusGo->activeSelf());
  EXPECT_FALSE(folded->playerBetStatusGo->activeSelf());
  EXPECT_TRUE(live->timerImg->gameObject()->activeSelf());
  EXPECT_TRUE(live->timerBgGo->activeSelf());
  EXPECT_NEAR(live->timerImg->fillAmount(), 0.5, 0.05);
  EXPECT_NEAR(live->timerBgGo->GetComponent<eng::Image>()->fillAmount(), 0.5, 0.05);
  EXPECT_FALSE(folded->timerImg->gameObject()->activeSelf());
  EXPECT_FALSE(gm->Seat(0)->timerImg->gameObject()->activeSelf());  // waiting, not playing
}

// Seats 2 and 3 are still set up as playing, so it is the event's empty player array alone that
// suppresses the rings. The countdown panel appears all the same.
TEST_F(Countdown, WithoutPlayersInTheEventNoRingIsDrawn) {
  StartCountdown(100000, 100000, false);
  h.stepSeconds(1);
  EXPECT_TRUE(gm->fmGo->activeSelf());
  EXPECT_FALSE(gm->Seat(2)->timerImg->gameObject()->activeSelf());
}

// The left value belongs to tiles 0 and 1, the right value to tiles 2 and 3. Tiles {3,4} and {0,0}
// give 7, {1,2} and {0,0} give 3; in the equal case 1+1+0+6 and 2+3+1+2 both come to 8, and a tie
// must not swap.
struct SubmitCase {
  const char* name;
  Hand dealt;
  Hand sent;
  int left, right;  // pair values after the countdown
  friend void PrintTo(const SubmitCase& c, std::ostream* os) { *os << c.name; }
};

class CountdownSubmit : public Countdown, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(CountdownSubmit, SendsTheArrangementWithTheHigherPairInFront) {
  const SubmitCase& c = GetParam();
  DealMe(c.dealt);
  PlayerData* me = gm->Seat(0);
  // Position and tile pointers are taken before the countdown starts, because the swap reorders
  // cardData and moves the objects. Read afterwards, they could not show which tile went where.
  const float frontX = me->cardData[0]->gameObject()->rect().localPosition.x;
  CardData* front = me->cardData[0].get();
  CardData* third = me->cardData[2].get();
  // Comparing the first tile is enough to tell a swap in these cases, since whole pairs change
  // places: {1,2} dealt against {3,4} sent means the pairs were exchanged.
  const bool swaps = c.dealt[0] != c.sent[0];

  StartCountdown(100000, 106000);  // over on arrival: submitted at once
  // This moment lies inside the 0.6 s that the move and its pause take, so a swap must still be
  // marked as running. Cases without a swap pass the next check through !swaps.
  PumpSeconds(0.4);
  EXPECT_TRUE(gm->isPlayAnime || !swaps);
  EXPECT_FALSE(me->cardGo->GetComponent<eng::Button>()->interactable);
  // The frame only turns up while the sockets are served, hence Pump and not plain frame steps.
  // The pair values and the tile order are read after it, when the swap is complete.
  ASSERT_TRUE(Pump([&] { return Frame(0, 1010).has_value(); }));
  EXPECT_EQ(Submitted(), std::vector<Tile>(c.sent.begin(), c.sent.end()));
  EXPECT_EQ(me->leftSum, c.left);
  EXPECT_EQ(me->rightSum, c.right);
  EXPECT_FALSE(gm->isPlayAnime);
  // The tile now in front is the back pair's first one, moved where the front tile stood.
  EXPECT_EQ(me->cardData[0].get(), swaps ? third : front);
  EXPECT_FLOAT_EQ(me->cardData[0]->gameObject()->rect().localPosition.x, frontX);
  ASSERT_TRUE(h.stepUntil([&] { return nm->isDataGet; }, 60));
  EXPECT_FALSE(gm->isStageChange);
}

INSTANTIATE_TEST_SUITE_P(Table, CountdownSubmit,
                         ::testing::Values(SubmitCase{"BackPairHigherSwaps",
                                                      {{{1, 2}, {0, 0}, {3, 4}, {0, 0}}},
                                                      {{{3, 4}, {0, 0}, {1, 2}, {0, 0}}},
                                                      7,
                                                      3},
                                           SubmitCase{"FrontPairHigherStays",
                                                      {{{3, 4}, {0, 0}, {1, 2}, {0, 0}}},
                                                      {{{3, 4}, {0, 0}, {1, 2}, {0, 0}}},
                                                      7,
                                                      3},
                                           SubmitCase{"EqualPairsStay",
                                                      {{{1, 1}, {0, 6}, {2, 3}, {1, 2}}},
                                                      {{{1, 1}, {0, 6}, {2, 3}, {1, 2}}},
                                                      8,
                                                      8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two waits are told apart here: first for a move that is already under way, then for the swap's
// own move. Sending during either one would submit an arrangement that the table does not show
// yet.
TEST_F(Countdown, TheSwapWaitsForARunningTileMoveAndSendsOnlyAfterItsOwnMove) {
  DealMe({{{1, 2}, {0, 0}, {3, 4}, {0, 0}}});
  gm->isPlayAnime = true;  // the player's own swap still runs
  StartCountdown(100000, 106000);
  PumpSeconds(1);
  EXPECT_FALSE(Frame(0, 1010).has_value());
  gm->isPlayAnime = false;
  // Half a second after the release is still short of 0.6 s, so a frame here would mean the
  // submission had overtaken the move.
  PumpSeconds(0.5);  // the move and its pause take 0.6 s
  EXPECT_FALSE(Frame(0, 1010).has_value());
  ASSERT_TRUE(Pump([&] { return Frame(0, 1010).has_value(); }, 60));
  EXPECT_EQ(Submitted().front(), Tile(3, 4));
}

struct NoSubmitCase {
  const char* name;
  bool mine;  // seat 0 holds the local player
  const char* playerType;
  const char* betStatus;
  friend void PrintTo(const NoSubmitCase& c, std::ostream* os) { *os << c.name; }
};

class CountdownNoSubmit : public Countdown, public ::testing::WithParamInterface<NoSubmitCase> {};

// Each case breaks exactly one condition: the status is "FOL", the type is "WAT", or seat 0
// belongs to another session. The dealt hand would otherwise be swapped and sent, its back pair
// being higher (7 against 3).
TEST_P(CountdownNoSubmit, OnlyALivePlayerOfTheHandSubmits) {
  const NoSubmitCase& c = GetParam();
  DealMe({{{1, 2}, {0, 0}, {3, 4}, {0, 0}}});
  PlayerData* seat0 = gm->Seat(0);
  seat0->sessionId = c.mine ? kMe : 4321;
  seat0->playerType = c.playerType;
  seat0->playerBetStatus = c.betStatus;
  StartCountdown(100000, 106000);
  ASSERT_TRUE(h.stepUntil([&] { return nm->isDataGet; }, 30));
  // The absence of a frame is checked only after the gate has opened and some more time has
  // passed, so that a late submission would still be caught.
  Settle(10);
  EXPECT_FALSE(Frame(0, 1010).has_value());
  EXPECT_EQ(seat0->leftSum, 3);  // left as dealt
  EXPECT_FALSE(gm->isPlayAnime);
}

INSTANTIATE_TEST_SUITE_P(Table, CountdownNoSubmit,
                         ::testing::Values(NoSubmitCase{"Folded", true, "PLY", "FOL"},
                                           NoSubmitCase{"Waiting", true, "WAT", "NON"},
                                           NoSubmitCase{"Spectator", false, "PLY", "NON"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The member pointer names the NetworkManager flag that holds the countdown back. It is null in
// the case where stageChange does the blocking.
struct WaitCase {
  const char* name;
  bool NetworkManager::*netFlag;
  bool stageChange;
  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class CountdownWaits : public Countdown, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(CountdownWaits, StartsOnlyOnceTheTableIsFree) {
  const WaitCase& c = GetParam();
  SeatMe("WAT");
  // A null member pointer must not be applied to an object, so the flag is touched only when the
  // case has one.
  if (c.netFlag) nm->*c.netFlag = true;
  gm->isStageChange = c.stageChange;
  StartCountdown(100000, 100000);
  h.stepSeconds(1);
  EXPECT_FALSE(gm->fmGo->activeSelf());
  // The game number is still empty, which shows that the handler writes nothing from the event
  // before its wait is over.
  EXPECT_EQ(gm->gameNo, "");
  if (c.netFlag) nm->*c.netFlag = false;
  gm->isStageChange = false;
  ASSERT_TRUE(h.stepUntil([&] { return gm->fmGo->activeSelf(); }, 10));
  EXPECT_EQ(gm->gameNo, "G-9");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CountdownWaits,
    ::testing::Values(WaitCase{"ChipsInFlight", &NetworkManager::_isChipAnime, false},
                      WaitCase{"TurnHandOver", &NetworkManager::_isTurnProgress, false},
                      WaitCase{"StageChange", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The chips must stay for the whole countdown and be gone by the time the gate opens. With 3 s
// already spent on the server's clock 2 s are left, so at 1.5 s the count is still above zero.
TEST_F(Countdown, TheBetChipsGoToTheDealerWhenTimeIsUp) {
  SeatMe("WAT");
  ChipBetting* chips = ChipBetting::instance.get();
  ASSERT_TRUE(chips);
  chips->Betting(150, 2);
  StartCountdown(100000, 103000);  // two seconds left
  h.stepSeconds(1.5);
  EXPECT_GT(chips->GetBettingChipsCount(), 0);
  ASSERT_TRUE(h.stepUntil([&] { return nm->isDataGet; }, 30));
  EXPECT_EQ(chips->GetBettingChipsCount(), 0);
}

TEST_F(Countdown, TakesBackABookedBetAndTheBetBar) {
  SeatMe("WAT");
  gm->isReservation = true;
  gm->preRsvStatus = "CAL";
  gm->preBetStatus = "RAI";
  gm->raiseCnt = 2;
  gm->bettingBtGo->SetActive(true);
  StartCountdown(100000, 100000);
  // Five frames are far less than the five seconds of this countdown, so the booking and the bet
  // bar have to be cleared as it starts, not when it ends.
  h.step(5);
  EXPECT_FALSE(gm->isReservation);
  EXPECT_EQ(gm->preRsvStatus, "NON");
  EXPECT_EQ(gm->preBetStatus, "");
  EXPECT_EQ(gm->raiseCnt, 0);
  EXPECT_FALSE(gm->bettingBtGo->activeSelf());
}

}  // namespace
