// Seat actions near a hand's end: booked, confirmed or carried out at once.
#include "table_fixture.h"

namespace {

using tabletest::TableTest;
using Commands = std::vector<int64_t>;

// The seat each case gives the local player. Spectator takes no seat, Waiting sits with type
// "WAT", Folded with "PLY" and bet status "FOL", and Playing with "PLY" and "CAL". Waiting gets
// "CAL" as well, so only its type sets it apart from Playing.
enum class Who { Spectator, Playing, Folded, Waiting };
enum class Tap { StandUp, Sit, Change, Exit };
// What Booking() can read back from the table. None also covers a player who has already left, so
// the cases that leave at once expect None together with command 1007.
enum class Booked { None, StandUp, Sit, Change, Exit };

struct StandbyCase {
  const char* name;
  std::string stage;
  // Written to the table unchanged before the tap. In stage "STE" it alters the outcome for a
  // player with 100 bet: at 3.6 standing up is booked without a question, at 0 it asks "09" and
  // then sends 1002.
  float waitTimeforSTE;
  bool isResult;
  Who who;
  double totalBet;
  Tap tap;
  std::string confirmText;  // "" when no confirmation opens
  // Chooses the button that answers the confirmation. It is read only when confirmText is not
  // empty, so cases without a box simply leave it false.
  bool pressOk;
  Booked booked;
  std::string toast;  // "S03" element, "" none
  // The complete list of table commands, in order. An empty list is a check in itself: nothing may
  // have gone out, which the booked cases all require.
  Commands sent;
  // GoogleTest finds this by argument-dependent lookup and prints the case name in failures
  // instead of the bytes of the struct.
  friend void PrintTo(const StandbyCase& c, std::ostream* os) { *os << c.name; }
};

class Standby : public TableTest, public ::testing::WithParamInterface<StandbyCase> {
 protected:
  // Returns the first booking found in a fixed order, so two bookings held at once would show as
  // the earlier one here. Tests about one booking replacing another therefore read the fields
  // themselves. Seat numbers start at 0, which is why -1 stands for no seat booked.
  Booked Booking() const {
    if (!gm) return Booked::None;  // the player has left the table
    if (gm->standByStandUp) return Booked::StandUp;
    if (gm->standBySitDown != -1) return Booked::Sit;
    if (gm->standByChangeRoom) return Booked::Change;
    if (gm->standByExitRoom) return Booked::Exit;
    return Booked::None;
  }
};

// Runs every case in the same order: seat the player, set the state of the hand, tap, answer the
// confirmation if one is expected, then compare the booking, the toast and the commands. A case
// with a box passes only if the box opens with the right text, closes on either button and leaves
// the expected result behind.
TEST_P(Standby, TapInTheHandEndingWindow) {
  const StandbyCase& c = GetParam();
  if (c.who != Who::Spectator) {
    PlayerData* me =
        SeatMe(c.who == Who::Waiting ? "WAT" : "PLY", c.who == Who::Folded ? "FOL" : "CAL");
    me->playerTotalBetAmt = c.totalBet;
  }
  // The state is written straight into the table, so no countdown has to be played to reach it. It
  // must be in place before the tap, because the outcome of the tap depends on it.
  gm->stage = c.stage;
  gm->waitTimeforSTE = c.waitTimeforSTE;
  gm->isResult = c.isResult;

  switch (c.tap) {
    case Tap::StandUp:
      gm->OnClickStandUpChair();
      break;
    case Tap::Sit:
      gm->SitChair(2, false);
      break;
    case Tap::Change:
      gm->OnClickExitRoom(std::string("CHA"));
      break;
    case Tap::Exit:
      gm->OnClickExitRoom(std::string("EXT"));
      break;
  }
  // The box is examined before Settle(), as it has to be open as soon as the tap returns. After
  // Settle() gm can be empty in the cases that leave the table, and reading the box through it
  // would then fail.
  EXPECT_EQ(gm->exitRoomGo->activeSelf(), !c.confirmText.empty());
  if (!c.confirmText.empty()) {
    EXPECT_EQ(gm->exitRoomTxt->text, S03(c.confirmText));
    // An assertion that stops the case, since without a successful press the booking and commands
    // below would say nothing about the answer given.
    ASSERT_TRUE(h.tap(c.pressOk ? "exitOKbt" : "exitCancelBt"));
    EXPECT_FALSE(gm->exitRoomGo->activeSelf());
  }
  Settle();
  EXPECT_EQ(Booking(), c.booked);
  // Booking() tells only that some seat is booked, so the number is compared here with the seat 2
  // tapped above.
  if (c.booked == Booked::Sit) {
    EXPECT_EQ(gm->standBySitDown, 2);
  }
  // An empty code has to become an empty list. A list holding S03("") would demand one toast
  // instead of none.
  EXPECT_EQ(Shown("toast"),
            c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{S03(c.toast)});
  EXPECT_EQ(TableCommands(), c.sent);
}

// Near pairs show what decides the outcome. With 100 bet, "STE" and 3.6, standing up is booked
// with toast "18" and no box, while leaving asks "09" and sends 1007. A spectator leaving at the
// same 3.6 is asked nothing. Sitting in "STE" is booked when isResult is set, and in "NON" it
// sends 1003 directly. The case name becomes the test name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, Standby,
    ::testing::Values(StandbyCase{"LateCountdownStandUpIsBookedWithoutConfirmation",
                                  "STE",
                                  3.6f,
                                  false,
                                  Who::Playing,
                                  100,
                                  Tap::StandUp,
                                  "",
                                  false,
                                  Booked::StandUp,
                                  "18",
                                  {}},
                      StandbyCase{"LateCountdownLeaveConfirmedLeavesAtOnce",
                                  "STE",
                                  3.6f,
                                  false,
                                  Who::Playing,
                                  100,
                                  Tap::Exit,
                                  "09",
                                  true,
                                  Booked::None,
                                  "",
                                  {1007}},
                      StandbyCase{"LastSecondsLeaveConfirmedIsBooked",
                                  "STE",
                                  4.0f,
                                  false,
                                  Who::Playing,
                                  0,
                                  Tap::Exit,
                                  "08",
                                  true,
                                  Booked::Exit,
                                  "18",
                                  {}},
                      StandbyCase{"CountdownOverStandUpConfirmedStandsAtOnce",
                                  "STE",
                                  0,
                                  false,
                                  Who::Playing,
                                  100,
                                  Tap::StandUp,
                                  "09",
                                  true,
                                  Booked::None,
                                  "",
                                  {1002}},
                      StandbyCase{"SpectatorLeavesDuringAHand",
                                  "THE",
                                  0,
                                  false,
                                  Who::Spectator,
                                  0,
                                  Tap::Exit,
                                  "",
                                  false,
                                  Booked::None,
                                  "",
                                  {1007}},
                      StandbyCase{"FoldedPlayerLeavesAtOnce",
                                  "FOR",
                                  0,
                                  false,
                                  Who::Folded,
                                  100,
                                  Tap::Exit,
                                  "",
                                  false,
                                  Booked::None,
                                  "",
                                  {1007}},
                      StandbyCase{"CancelledChangeDoesNothing",
                                  "THE",
                                  0,
                                  false,
                                  Who::Playing,
                                  100,
                                  Tap::Change,
                                  "09",
                                  false,
                                  Booked::None,
                                  "",
                                  {}},
                      StandbyCase{"SitAfterTheHandIsBooked",
                                  "END",
                                  0,
                                  false,
                                  Who::Spectator,
                                  0,
                                  Tap::Sit,
                                  "",
                                  false,
                                  Booked::Sit,
                                  "19",
                                  {}},
                      StandbyCase{"SitDuringTheResultIsBooked",
                                  "STE",
                                  0,
                                  true,
                                  Who::Spectator,
                                  0,
                                  Tap::Sit,
                                  "",
                                  false,
                                  Booked::Sit,
                                  "19",
                                  {}},
                      StandbyCase{"ChangeAfterTheHandIsBooked",
                                  "END",
                                  0,
                                  false,
                                  Who::Playing,
                                  100,
                                  Tap::Change,
                                  "",
                                  false,
                                  Booked::Change,
                                  "18",
                                  {}},
                      StandbyCase{"SitWithoutAHandGoesOut",
                                  "NON",
                                  0,
                                  false,
                                  Who::Spectator,
                                  0,
                                  Tap::Sit,
                                  "",
                                  false,
                                  Booked::None,
                                  "",
                                  {1003}},
                      StandbyCase{"SpectatorStandUpDuringAHandDoesNothing",
                                  "THE",
                                  0,
                                  false,
                                  Who::Spectator,
                                  0,
                                  Tap::StandUp,
                                  "",
                                  false,
                                  Booked::None,
                                  "",
                                  {}},
                      StandbyCase{"WaitingPlayerStandsAtOnce",
                                  "THE",
                                  0,
                                  false,
                                  Who::Waiting,
                                  0,
                                  Tap::StandUp,
                                  "",
                                  false,
                                  Booked::None,
                                  "",
                                  {1002}},
                      StandbyCase{"SpectatorLeavesLateInTheCountdown",
                                  "STE",
                                  3.6f,
                                  false,
                                  Who::Spectator,
                                  0,
                                  Tap::Exit,
                                  "",
                                  false,
                                  Booked::None,
                                  "",
                                  {1007}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bookings exclude one another and repeats stay silent. The tap on seat 4 moves the booking from 2
// without a second "19"; the first stand-up tap resets the seat to -1 and shows "18", and the
// second neither cancels that booking nor repeats the toast.
TEST_F(TableTest, ASecondSitTapMovesTheBookingQuietlyAndAStandUpReplacesIt) {
  gm->stage = "END";
  gm->SitChair(2, false);
  gm->SitChair(4, false);
  EXPECT_EQ(gm->standBySitDown, 4);
  h.stepSeconds(5);  // one toast at a time
  gm->OnClickStandUpChair();
  gm->OnClickStandUpChair();
  Settle();
  EXPECT_EQ(gm->standBySitDown, -1);
  EXPECT_TRUE(gm->standByStandUp);
  EXPECT_EQ(Shown("toast"), (std::vector<std::string>{S03("19"), S03("18")}));
  EXPECT_TRUE(TableCommands().empty());
}

// Passing true to SitChair stands for a booked sit being carried out, where the taps in the other
// tests pass false. The request must be refused with a toast before anything is sent, and
// isMySitRequest must not stay set as if an answer were awaited.
TEST_F(TableTest, ABookedSitAfterTheResultStillNeedsTheTableMinimum) {
  // Guards the premise: 10 in cash is too little only while the table minimum is above 10.
  ASSERT_GT(nm->curMinCash, 10);
  user->cashAmt = 10;
  gm->stage = "NON";
  gm->SitChair(2, true);
  Settle();
  EXPECT_EQ(Shown("toast"), (std::vector<std::string>{S02("40")}));
  EXPECT_TRUE(TableCommands().empty());
  EXPECT_FALSE(gm->isMySitRequest);
}

// Checks two separate gates, each with the other one open. In stage "NON" a spectator's sit
// normally sends 1003, so the silence of the first tap comes from blockChair.
TEST_F(TableTest, TapsAreIgnoredWhileSeatsAreBlockedOrTheTableLoads) {
  gm->stage = "NON";
  nm->blockChair = true;
  gm->SitChair(2, false);
  gm->OnClickStandUpChair();
  // Opened again so that the next taps are stopped by isInGameLoad alone.
  nm->blockChair = false;
  nm->isInGameLoad = false;
  gm->OnClickStandUpChair();
  gm->OnClickExitRoom(std::string("EXT"));
  gm->OnClickExitRoom(std::string("CHA"));
  gm->OnClickMenu();
  // Loading is over before the last call, so "BYE" has to be ignored because it is an unknown code
  // and not because the table loads.
  nm->isInGameLoad = true;
  gm->OnClickExitRoom(std::string("BYE"));
  Settle();
  EXPECT_TRUE(TableCommands().empty());
  EXPECT_TRUE(Shown("toast").empty());
  EXPECT_FALSE(gm->isExitRoom || gm->isChangeRoom || gm->_isMenuAnime);
}

// The cancelled stand-up must leave no handler on the OK button. If it did, the later OK for
// leaving would send 1002 as well as 1007; the listener count of 1 catches this before the press,
// the command list after it.
TEST_F(TableTest, TheConfirmationRunsOnlyTheLatestChoice) {
  SeatMe()->playerTotalBetAmt = 100;
  gm->stage = "THE";
  gm->OnClickStandUpChair();
  ASSERT_TRUE(h.tap("exitCancelBt"));
  gm->OnClickExitRoom(std::string("EXT"));
  EXPECT_EQ(gm->exitOKbt->onClick.listenerCount(), 1u);
  ASSERT_TRUE(h.tap("exitOKbt"));
  Settle();
  EXPECT_EQ(TableCommands(), (Commands{1007}));
}

// Four taps give two toasts: the repeated "EXT" and the repeated "CHA" are silent, but the switch
// from leaving to changing rooms is announced again with the same "18". The switch also clears
// standByExitRoom, so only one of the two can be carried out later.
TEST_F(TableTest, ABookedLeaveIsToldOnce) {
  gm->stage = "END";
  gm->OnClickExitRoom(std::string("EXT"));
  gm->OnClickExitRoom(std::string("EXT"));
  h.stepSeconds(5);  // one toast at a time
  gm->OnClickExitRoom(std::string("CHA"));
  gm->OnClickExitRoom(std::string("CHA"));
  Settle();
  EXPECT_TRUE(gm->standByChangeRoom);
  EXPECT_FALSE(gm->standByExitRoom);
  EXPECT_EQ(Shown("toast"), (std::vector<std::string>{S03("18"), S03("18")}));
}

}  // namespace
