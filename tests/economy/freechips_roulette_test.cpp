// The free-chips roulette: its slot amounts and angles, the spin with the server's choice and
// credit, the landing on the chosen slot, and the wheel's stop when the server refuses.
#include <algorithm>
#include <cmath>

#include "app/panel_parts.h"
#include "engine/rect_geometry.h"
#include "freechips_fixture.h"

namespace {

using freechipstest::Counts;
using freechipstest::ExecAnswer;
using freechipstest::FreeChipTest;
using freechipstest::InfoAnswer;
using freechipstest::RegAnswer;

// Adds the steps up to a wheel that is ready but not yet turning, so that a test can script the
// choice and the credit before it calls Spin().
class RouletteTest : public FreeChipTest {
 protected:
  // The lobby, the panel and the prepared wheel.
  void Prepare(const Counts& counts = {}) {
    // Scripted ahead of Open(), which fetches the counts that the roulette button then uses to
    // draw the slot amounts.
    http->Script("/freeGame/freeChip", zbtest::Json(InfoAnswer(counts)));
    ASSERT_NE(EnterWithPanel(), nullptr);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(h.tap(std::string(kPanel) + "rouletteButton"));
    ASSERT_TRUE(h.isActive(kWheel));
  }
  // False when the tap did not reach the button, so callers assert it before waiting for a result.
  bool Spin() { return h.tap(std::string(kWheel) + "spinBtn"); }
  bool WheelButton(const std::string& name) {
    return h.find(kWheel + name)->GetComponent<eng::Button>()->IsInteractable();
  }
  // In degrees, directly comparable with slotAngles.
  float WheelAngle() { return panel->WheelBase->rect().localEulerAngles().z; }
};

// The first and last slots are the ends of the range, and the six between them are random. Only
// properties that hold for every draw are checked, never particular amounts.
TEST_F(RouletteTest, SlotsHoldTheRangeEndsAndRoundedRandomAmountsInOrder) {
  Prepare();
  const std::vector<double>& m = panel->moneys;
  ASSERT_EQ(m.size(), 8u);
  EXPECT_TRUE(std::is_sorted(m.begin(), m.end()));
  EXPECT_EQ(m.front(), 1000);
  EXPECT_EQ(m.back(), 5000);
  for (size_t i = 1; i + 1 < m.size(); ++i) {
    EXPECT_GE(m[i], 1000);
    // A draw below 5000 rounded down to tens gives at most 4990, so only the last slot can show
    // the maximum.
    EXPECT_LE(m[i], 4990);
    EXPECT_EQ(static_cast<long>(m[i]) % 10, 0);
  }
  for (size_t i = 0; i < m.size(); ++i) EXPECT_EQ(panel->slot[i]->text, panel->Full(m[i]));
  // Eight slots share the circle: 360 / 8 = 45 degrees apart.
  EXPECT_EQ(panel->slotAngles, (std::vector<float>{0, 45, 90, 135, 180, 225, 270, 315}));
  EXPECT_EQ(panel->myChipText->text, "2.5K");
  EXPECT_TRUE(WheelButton("spinBtn"));
}

// Seven slots do not divide the circle evenly, which shows the rounding: 360 / 7 is 51.4, cut to
// 51. The component is built by hand here, without lobby or server.
TEST(RouletteSlots, AnglesStepByWholeDegreesAndAmountsRoundDownToTens) {
  zbtest::Harness h;
  eng::GameObject* root = h.engine().CreateObject("FreeChip");
  auto* fc = root->AddComponent<FreeChip>();
  // The centre's offset of 150 from the root is the radius at which the slots are expected.
  fc->moneyCenter = panel::Child(*root, "moneyCenter");
  fc->moneyCenter->rect().localPosition = {0, 150, 0};
  for (int i = 0; i < 7; ++i)
    fc->slot.emplace_back(panel::Label(*root, "slot" + std::to_string(i)));
  // The angles and slot positions are read only after a frame has run with the slot list filled.
  h.step();
  // The steps are multiples of 51, so the last slot is at 6 * 51 = 306 and the remaining gap to
  // the full turn is 54 degrees.
  EXPECT_EQ(fc->slotAngles, (std::vector<float>{0, 51, 102, 153, 204, 255, 306}));
  // The wheel turned by a slot's angle (where it lands for that slot) shows the slot upright
  // where the money centre of the unturned wheel is.
  auto screenCentre = [](const eng::GameObject& o) {
    // Compares centres on the screen, because the slots and the money centre have different
    // rotations of their own.
    const eng::Placement p = eng::PlaceObject(o);
    return p.toScreen.apply(p.rect.center());
  };
  const eng::Vec2 pointer = screenCentre(*fc->moneyCenter);
  for (size_t i = 0; i < fc->slot.size(); ++i) {
    // Slots and money centre are children of the root here, so turning the root stands in for
    // turning the wheel. The pointer position was taken before the first turn and stays fixed.
    root->rect().rotationZ = fc->slotAngles[i];
    const eng::Vec2 at = screenCentre(*fc->slot[i]->gameObject());
    EXPECT_NEAR(at.x, pointer.x, 0.01) << "slot " << i;
    EXPECT_NEAR(at.y, pointer.y, 0.01) << "slot " << i;
    // The slot's own rotation must cancel the wheel's. The remainder treats whole turns as zero,
    // so for slot 1 both -51 and 309 fit the wheel angle of 51.
    EXPECT_NEAR(
        std::remainder(fc->slot[i]->gameObject()->rect().rotationZ + fc->slotAngles[i], 360.0f), 0,
        0.01)
        << "slot " << i;
  }
  root->rect().rotationZ = 0;

  // No answer was fetched, so the fields are set directly: one spin left and exec "Y" are what
  // OnClickRoulette() needs to draw the slots.
  fc->dayCntRoulette = 0;
  fc->maxCntRoulette = 1;
  fc->execRoulette = "Y";
  fc->minAmtRoulette = 1239;
  fc->maxAmtRoulette = 1240;
  fc->OnClickRoulette();
  // A range one chip wide makes the result predictable: 1239 is rounded down to 1230 even in the
  // first slot, and the last slot holds the maximum of 1240.
  EXPECT_EQ(fc->moneys, (std::vector<double>{1230, 1230, 1230, 1230, 1230, 1230, 1240}));
  // Slots show the full amount with a dot between thousands, not the shortened form used for
  // balances.
  EXPECT_EQ(fc->slot[0]->text, "1.230");
}

// The two reasons for refusal are tried separately: no spin left with exec "Y", and spins left
// with exec "N". Both give the same toast and draw no slots.
TEST_F(RouletteTest, NoSpinIsPreparedWithoutASpinLeftOrWithoutExec) {
  Counts spent;
  spent.rouletteDay = 3;
  Counts notNow;
  notNow.rouletteExec = "N";
  for (const Counts& c : {spent, notNow}) {
    http->Script("/freeGame/freeChip", zbtest::Json(InfoAnswer(c)));
    ASSERT_NE(EnterWithPanel(), nullptr);
    ASSERT_TRUE(Open());
    // Counted per round, so that the toast of the first case cannot pass for that of the second.
    const size_t toasts = Shown("toast").size();
    panel->OnClickRoulette();  // the icon button may still be tapped when exec is "N"
    h.step();
    EXPECT_EQ(Shown("toast").size(), toasts + 1);
    EXPECT_EQ(LastToast(), S02("68"));
    h.stepSeconds(4);  // one toast at a time
    EXPECT_FALSE(h.isActive(kWheel));
    EXPECT_TRUE(panel->moneys.empty());
  }
}

TEST_F(RouletteTest, ASpinLandsOnTheServersSlotWithWhatItCredited) {
  Prepare();
  // Slot 5 is one of the random amounts, so its value has to be read from the drawn list before
  // the credit's answer can be written.
  const double chosen = panel->moneys[5];
  http->Script("/freeGame/freeGameExec", zbtest::Json(ExecAnswer(5)));
  http->Script("/freeGame/freeChipReg", zbtest::Json(RegAnswer(3, 3, chosen, 100, 1600000)));
  const int64_t start = h.engine().time().frameCount();
  ASSERT_TRUE(Spin());
  EXPECT_TRUE(panel->spinOn);
  EXPECT_FALSE(WheelButton("spinBtn"));
  EXPECT_FALSE(WheelButton("backBt"));

  const auto exec = http->requestsTo("/freeGame/freeGameExec");
  ASSERT_EQ(exec.size(), 1u);
  EXPECT_EQ(exec[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "freegCode",
                                                            "gameCode", "authCode"}));
  EXPECT_EQ(exec[0].field("freegCode"), "F01");

  // The harness runs 30 frames a second here, so the limit is 900 frames or 30 seconds.
  ASSERT_TRUE(h.stepUntil([&] { return ResultShown(); }, 30 * 30));
  // The slow-down takes at least 3.45 seconds before the wheel may land.
  EXPECT_GE(h.engine().time().frameCount() - start, 3.45 * 30);
  const auto reg = http->requestsTo("/freeGame/freeChipReg");
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "freegCode",
                                                           "freeCashAmt", "gameCode", "authCode"}));
  // The amount goes out as a whole number; converting the double directly would add decimals to
  // the text.
  EXPECT_EQ(reg[0].field("freeCashAmt"), std::to_string(static_cast<long>(chosen)));

  // Slot 5 is at 5 * 45 = 225 degrees, and the wheel may stop up to 4 degrees to either side.
  EXPECT_GT(WheelAngle(), 225 - 4);
  EXPECT_LT(WheelAngle(), 225 + 4);
  EXPECT_FALSE(panel->spinOn);
  EXPECT_EQ(panel->speed, 0);
  EXPECT_EQ(Result("rulletReward"), "Roulette reward: " + panel->Short(chosen));
  EXPECT_EQ(Result("rulletBonus"), "VIP bonus: 100");
  // The total adds the VIP bonus of 100 to the slot's amount, while the reward line above shows
  // the slot alone.
  EXPECT_EQ(Result("rulletResult"), panel->Short(chosen + 100));
  // The balance is the server's cashAmt, not a local sum: 2500 plus the reward and bonus would
  // stay far below 1600000.
  EXPECT_EQ(user->cashAmt, 1600000);
  EXPECT_EQ(h.text("userFrontCash"), "1.6M");
  EXPECT_EQ(panel->myChipText->text, "1.6M");
  // A credited spin withdraws the permission locally, so the next spin depends on a new answer
  // from the server.
  EXPECT_EQ(panel->execRoulette, "N");
  EXPECT_TRUE(WheelButton("backBt"));
  EXPECT_EQ(panel->rouletteCntTxt->text, "Remaining: 0/3");
  EXPECT_FALSE(Interactable("rouletteButton"));
  EXPECT_FALSE(eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/free_chip_end").empty());

  // Receiving closes the box and refreshes the panel; another spin needs a fresh opening.
  ASSERT_TRUE(h.tap("UICanvas/ConfirmBox/confirmPanel/rulletBg/rulletReceiveBt"));
  EXPECT_FALSE(ResultShown());
  EXPECT_EQ(h.text(std::string(kPanel) + "rouletteCntTxt"), "Remaining: 0/3");
  // Called directly because the button is disabled at 0/3 and a tap would not reach the handler.
  panel->OnClickRoulette();
  h.step();
  EXPECT_EQ(LastToast(), S02("68"));
}

// The choice is answered at once and the credit is held back, so after the shortest slow-down of
// 3.45 seconds only the missing credit can keep the wheel turning.
TEST_F(RouletteTest, ALateCreditKeepsTheWheelTurningUntilItArrives) {
  Prepare();
  http->Script("/freeGame/freeGameExec", zbtest::Json(ExecAnswer(0)));
  http->Script("/freeGame/freeChipReg", zbtest::Held());
  ASSERT_TRUE(Spin());
  // The credit comes late, yet within its time-out of 5 s.
  h.stepSeconds(4.8);
  EXPECT_TRUE(panel->spinOn);
  EXPECT_FALSE(ResultShown());

  const double chosen = panel->moneys[0];
  http->AnswerHeld(zbtest::Json(RegAnswer(2, 3, chosen, 0, 1700000)));
  ASSERT_TRUE(h.stepUntil([&] { return ResultShown(); }, 30 * 30));
  // Slot 0's window is the 4 degrees above 0.
  EXPECT_GE(WheelAngle(), 0);
  EXPECT_LT(WheelAngle(), 4);
  EXPECT_EQ(Result("rulletResult"), panel->Short(chosen));
  EXPECT_EQ(user->cashAmt, 1700000);
  // Waiting must not send the credit request a second time.
  EXPECT_EQ(http->requestsTo("/freeGame/freeChipReg").size(), 1u);
}

// Closing empties the drawn amounts, so a wheel from before has nothing to pay out. Reopening
// alone does not make it ready; the roulette button has to draw new slots.
TEST_F(RouletteTest, AWheelLeftByAClosedPanelCannotSpinAfterReopening) {
  Prepare();
  ASSERT_TRUE(h.tap(std::string(kPanel) + "freeChipCloseBt"));
  ASSERT_TRUE(Open());
  EXPECT_FALSE(h.isActive(kWheel));
  EXPECT_FALSE(panel->spinBtn->interactable);
  panel->OnClickRouletteStart();  // even a call that gets past the hidden button
  h.step(5);
  EXPECT_FALSE(panel->spinOn);
  EXPECT_TRUE(http->requestsTo("/freeGame/freeGameExec").empty());
  // Prepared afresh, it spins.
  ASSERT_TRUE(h.tap(std::string(kPanel) + "rouletteButton"));
  EXPECT_TRUE(WheelButton("spinBtn"));
}

TEST_F(RouletteTest, ClosingThePanelDuringASpinStillLandsOnTheServersSlot) {
  Prepare();
  http->Script("/freeGame/freeGameExec", zbtest::Json(ExecAnswer(5)));
  // Read before the panel is closed, because closing clears moneys.
  const double chosen = panel->moneys[5];
  http->Script("/freeGame/freeChipReg", zbtest::Json(RegAnswer(2, 3, chosen, 0, 1700000)));
  ASSERT_TRUE(Spin());
  h.step(6);  // choice and credit are in; the wheel turns on
  ASSERT_TRUE(panel->spinOn);
  ASSERT_TRUE(h.tap(std::string(kPanel) + "freeChipCloseBt"));
  ASSERT_TRUE(h.stepUntil([&] { return ResultShown(); }, 30 * 30));
  // The chosen index has to survive the reset on closing, since the landing angle depends on it: 5
  // * 45 = 225, give or take 4 degrees.
  EXPECT_EQ(panel->chooseIndex, 5);
  EXPECT_GT(WheelAngle(), panel->slotAngles[5] - 4);
  EXPECT_LT(WheelAngle(), panel->slotAngles[5] + 4);
  EXPECT_EQ(http->requestsTo("/freeGame/freeChipReg")[0].field("freeCashAmt"),
            std::to_string(static_cast<long>(chosen)));
  EXPECT_EQ(Result("rulletResult"), panel->Short(chosen));
}

// The valid slots are 0 to 7, so 8 and -1 are the nearest values outside, and "2" is a slot number
// of the wrong type. The registers flag tells whether the credit may be requested: only once a
// usable slot has come back.
TEST_F(RouletteTest, ARefusedChoiceOrCreditStopsTheWheelWithNothingShown) {
  struct Case {
    const char* what;
    zbtest::FakeAnswer exec, reg;
    bool registers;
  };
  // The 9000000 differs clearly from the 2500 the player has, so a credit applied by mistake would
  // show in the balance.
  const std::string credit = RegAnswer(2, 3, 1000, 0, 9000000);
  const std::vector<Case> cases = {
      {"exec refused", zbtest::Json(R"({"code":-4})"), zbtest::Json(credit), false},
      {"slot out of range", zbtest::Json(ExecAnswer(8)), zbtest::Json(credit), false},
      {"negative slot", zbtest::Json(ExecAnswer(-1)), zbtest::Json(credit), false},
      {"no slot", zbtest::Json(R"({"code":0,"data":{"chooseIndex":"2"}})"), zbtest::Json(credit),
       false},
      {"exec unanswered", zbtest::NetworkDown(), zbtest::Json(credit), false},
      {"credit refused", zbtest::Json(ExecAnswer(2)), zbtest::Json(R"({"code":-3})"), true},
      {"credit without data", zbtest::Json(ExecAnswer(2)), zbtest::Json(R"({"code":0})"), true},
      {"credit unanswered", zbtest::Json(ExecAnswer(2)), zbtest::NetworkDown(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new lobby and a new draw, so nothing carries over from the spin
    // before.
    Prepare();
    http->Script("/freeGame/freeGameExec", c.exec);
    http->Script("/freeGame/freeChipReg", c.reg);
    // The transport keeps the requests of earlier cases, so only the growth of the list tells
    // whether this spin asked for a credit.
    const size_t regsBefore = http->requestsTo("/freeGame/freeChipReg").size();
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(h.stepUntil([&] { return !panel->spinOn; }, 60 * 30));
    h.step(5);
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(panel->speed, 0);
    EXPECT_TRUE(WheelButton("backBt"));
    EXPECT_EQ(user->cashAmt, 2500);
    // Unlike a credited spin, a failed one keeps its permission, and the player may try again.
    EXPECT_EQ(panel->execRoulette, "Y");
    EXPECT_EQ(http->requestsTo("/freeGame/freeChipReg").size() > regsBefore, c.registers);
    // The back button is disabled during a spin; leaving the wheel here proves that it works
    // again.
    ASSERT_TRUE(h.tap(std::string(kWheel) + "backBt"));
    EXPECT_FALSE(h.isActive(kWheel));
  }
}

TEST_F(RouletteTest, TheSlotsCannotBeRedrawnWhileTheWheelTurns) {
  Prepare();
  http->Script("/freeGame/freeGameExec", zbtest::Held());
  // Holding back the choice keeps the wheel turning for as long as the test needs.
  ASSERT_TRUE(Spin());
  const std::vector<double> drawn = panel->moneys;
  // The spinner of the choice swallows the tap; once a call without spinner has taken the
  // spinner away, the wheel itself refuses to redraw.
  EXPECT_FALSE(h.tap(std::string(kPanel) + "rouletteButton"));
  loading->Loading(false);
  ASSERT_TRUE(h.tap(std::string(kPanel) + "rouletteButton"));
  EXPECT_EQ(panel->moneys, drawn);
  // Index 7 is the last valid slot and holds the top of the range.
  http->AnswerHeld(zbtest::Json(ExecAnswer(7)));
  http->Script("/freeGame/freeChipReg", zbtest::Json(RegAnswer(2, 3, drawn[7], 0, 8000)));
  ASSERT_TRUE(h.stepUntil([&] { return ResultShown(); }, 30 * 30));
  EXPECT_EQ(http->requestsTo("/freeGame/freeChipReg")[0].field("freeCashAmt"),
            std::to_string(static_cast<long>(drawn[7])));
}

}  // namespace
