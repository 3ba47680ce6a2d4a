// The safe box: opening on both balances, the slider's split in whole thousands, the one
// deposit or withdrawal a confirm sends, the answers that change nothing, and closing.
#include <cmath>

#include "../lobby/lobby_fixture.h"
#include "app/common_function.h"
#include "economy/safe_box_manager.h"
#include "testsupport/widget_reads.h"

namespace {

using lobbytest::LobbyTest;

// The tests script the server's answers, work the box through its lobby widgets and then compare
// requests, labels, toasts and balances. Opening loads both balances and sets the slider to the
// safe's share of their total. Moving the slider picks how many whole thousands the safe shall
// hold, and a confirm sends the difference from its present balance as one deposit or withdrawal.
// An answer has to be scripted before the tap that asks for it.
std::string Balances(double cash, double safe) {
  return nlohmann::json{{"code", 0}, {"data", {{"cashAmt", cash}, {"safeAmt", safe}}}}.dump();
}

class SafeBoxTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // Scripted before EnterLobby because the lobby loads the VIP standing as it starts; the
    // refusal leaves that standing alone.
    http->Script("/user/vipList", zbtest::Json(R"({"code":-1})"));
    EnterLobby();
    box = h.engine().Find("SafeBoxManager")->GetComponent<SafeBoxManager>();
  }

  // Opens the box on these balances and lets the answer come.
  void Open(double cash, double safe) {
    http->Script("/safeBox/newUserSafeBox", zbtest::Json(Balances(cash, safe)));
    ASSERT_TRUE(h.tap("safeBoxBt"));
    h.step(3);
  }

  // Holds the moves of the whole test so far, so the count adds up over several cases.
  std::vector<zbtest::RecordedRequest> Moves() {
    return http->requestsTo("/safeBox/newUserSafeBoxReg");
  }
  std::string Short(double amount) const {
    return CommonFunction::Instance()->NumberonPoint(amount);
  }

  SafeBoxManager* box = nullptr;
};

TEST_F(SafeBoxTest, OpensOnBothBalancesWithTheSliderAtTheSafesShare) {
  struct Case {
    double cash, safe;
    float slider;
  };
  // The slider is safe / (cash + safe): 7,500,000 of 10,000,000 gives 0.75, an empty safe 0 and an
  // empty hand 1.
  for (const Case c : {Case{12345, 0, 0}, Case{0, 5500, 1}, Case{2500000, 7500000, 0.75f}}) {
    SCOPED_TRACE(c.cash);
    Open(c.cash, c.safe);
    ASSERT_TRUE(h.isActive("safeboxGO"));
    EXPECT_EQ(zbtest::sliderValue(h, "chipSlider"), c.slider);
    EXPECT_EQ(h.text("myChip"), Short(c.cash));
    EXPECT_EQ(h.text("mySafeboxChip"), Short(c.safe));
    EXPECT_EQ(h.text("pullPushText"), S02("11"));
    EXPECT_EQ(h.text("safeNoti"), S02("44"));
    EXPECT_FALSE(h.isActive("inOutCashText"));
    ASSERT_TRUE(h.tap("safeBoxCloseBt"));
  }
  const auto loads = http->requestsTo("/safeBox/newUserSafeBox");
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_EQ(loads[0].field("sessionId"), "77");
  EXPECT_EQ(loads[0].field("gameCode"), "C03");
}

TEST_F(SafeBoxTest, ADepositOfWholeThousandsIsShownSentAndTakenFromTheAnswer) {
  Open(12345, 0);
  ASSERT_TRUE(zbtest::setSlider(h, "chipSlider", 0.5f));
  // Half of 12,345 is 6,172.5, floored to 6,000 for the safe; the hand keeps the other 6,345.
  EXPECT_EQ(box->_chipsAmount, 6000);
  EXPECT_EQ(h.text("mySafeboxChip"), "6K");
  EXPECT_EQ(h.text("myChip"), Short(6345));
  EXPECT_EQ(h.text("inOutCashText"), "Deposit : 6K");

  http->Script("/safeBox/newUserSafeBoxReg", zbtest::Json(Balances(6345, 6000)));
  ASSERT_TRUE(h.tap("pullPushBt"));
  // Checked before any step: the tap itself hides the move's text, while the toast has to wait for
  // the answer.
  EXPECT_FALSE(h.isActive("inOutCashText"));
  EXPECT_TRUE(Shown("toast").empty()) << "stored only once the server says so";
  h.step(3);
  const auto moves = Moves();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "safeType",
                                                             "safeAmt", "gameCode", "authCode"}));
  // "I" moves chips into the safe and "O" takes them out; the amount is sent without a sign.
  EXPECT_EQ(moves[0].field("safeType"), "I");
  EXPECT_EQ(moves[0].field("safeAmt"), "6000");
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("36")});
  // The box, the session's user and the lobby's cash label all have to follow the answer, or they
  // would show different balances.
  EXPECT_EQ(box->_userCashAmt, 6345);
  EXPECT_EQ(box->_userSafeAmt, 6000);
  EXPECT_EQ(user->cashAmt, 6345);
  EXPECT_EQ(h.text("userFrontCash"), Short(6345));
}

TEST_F(SafeBoxTest, TheSafeKeepsWholeThousandsSoAnOddSafeGivesBackItsRest) {
  Open(0, 5500);
  http->Script("/safeBox/newUserSafeBoxReg", zbtest::Json(Balances(500, 5000)));
  // The slider opens at 1 and is not touched. The safe can keep 5,000 of its 5,500, so a confirm
  // already withdraws the other 500.
  ASSERT_TRUE(h.tap("pullPushBt"));
  h.step(3);
  const auto moves = Moves();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].field("safeType"), "O");
  EXPECT_EQ(moves[0].field("safeAmt"), "500");
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("37")});
  EXPECT_EQ(h.text("myChip"), "500");
  EXPECT_EQ(h.text("mySafeboxChip"), "5K");
}

TEST_F(SafeBoxTest, AnUntouchedOrReturnedSliderSendsNothing) {
  // 7,000 of 10,000 opens at 0.7 in single precision, a hair below 0.7: still 7,000.
  Open(3000, 7000);
  // The split at the opening position equals the 7,000 already in the safe, so there is nothing to
  // move and no request goes out.
  ASSERT_TRUE(h.tap("pullPushBt"));
  ASSERT_TRUE(zbtest::setSlider(h, "chipSlider", 0.1f));
  EXPECT_EQ(h.text("inOutCashText"), "Withdraw : 6K");
  // Coming back to the opening position cancels the 6,000 withdrawal shown before: its text goes
  // and the confirm has nothing to send.
  ASSERT_TRUE(zbtest::setSlider(h, "chipSlider", 0.7f));
  EXPECT_FALSE(h.isActive("inOutCashText"));
  EXPECT_EQ(h.text("mySafeboxChip"), "7K");
  ASSERT_TRUE(h.tap("pullPushBt"));
  h.step(3);
  EXPECT_TRUE(Moves().empty());
  EXPECT_TRUE(Shown("toast").empty());
}

TEST(SafeBoxSplit, ThePositionOfAWholeThousandKeepsThatThousand) {
  struct Case {
    double total;
    float value;
    double kept;
  };
  // A plain floor is not enough: 0.7f times 10,000 is about 6,999.9999 and would drop to 6,000. At
  // a total of 1e9 the rounding of a float near 0.123 can be off by over three chips, which the
  // split must absorb too. A real 6,900, from 0.69f, still floors to 6,000.
  const Case cases[] = {
      {12345, 0.5f, 6000},                        // floored
      {10000, 0.69f, 6000}, {10000, 0.7f, 7000},  // 0.7f is below 0.7
      {10000, 0.3f, 3000},  {5500, 1, 5000},
      {0, 0.5f, 0},         {1e9, static_cast<float>(123456000 / 1e9), 123456000},
      {12345, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " at " << c.value);
    EXPECT_EQ(SafeBoxManager::ChipsInSafe(c.total, c.value), c.kept);
  }
  EXPECT_EQ(SafeBoxManager::DecimalText(6000), "6000");
  EXPECT_EQ(SafeBoxManager::DecimalText(500.5), "500.5");
  // Large amounts need plain digits; default stream formatting would give 1e+15.
  EXPECT_EQ(SafeBoxManager::DecimalText(1e15), "1000000000000000");
}

TEST_F(SafeBoxTest, AnOpeningWithoutBothBalancesLeavesThePanelShut) {
  struct Case {
    zbtest::FakeAnswer answer;
    bool toast43;
  };
  // Two zero balances are a valid answer with nothing to move, and the only case here with a
  // toast. The others are refused, lack a number, hold text or an array in place of numbers, or
  // never arrive, and stay silent.
  const Case cases[] = {
      {zbtest::Json(Balances(0, 0)), true},
      {zbtest::Json(R"({"code":-1,"data":{"cashAmt":5000,"safeAmt":1000}})"), false},
      {zbtest::Json(R"({"code":0,"data":{}})"), false},
      {zbtest::Json(R"({"code":0})"), false},
      {zbtest::Json(R"({"code":0,"data":{"cashAmt":5000}})"), false},
      {zbtest::Json(R"({"code":0,"data":{"cashAmt":5000,"safeAmt":"1000"}})"), false},
      {zbtest::Json(R"({"code":0,"data":[5000,1000]})"), false},
      {zbtest::NetworkDown(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.body);
    shown.clear();
    http->Script("/safeBox/newUserSafeBox", c.answer);
    ASSERT_TRUE(h.tap("safeBoxBt"));
    h.step(12);
    EXPECT_FALSE(h.isActive("safeboxGO"));
    // A failed opening must not leave a listener on the slider of a closed panel.
    EXPECT_EQ(box->chipSlider->onValueChanged.listenerCount(), 0u);
    EXPECT_EQ(Shown("toast"),
              c.toast43 ? std::vector<std::string>{S02("43")} : std::vector<std::string>{});
    h.stepSeconds(4);  // the toast has gone
  }
}

TEST_F(SafeBoxTest, ARefusedOrIncompleteMoveKeepsTheBalances) {
  // The refusal carries balances of 1 and 2, which must not be taken over. The second answer lacks
  // cashAmt, yet its code 0 still earns the success toast.
  struct Case {
    const char* answer;
    bool stored;  // code 0: the move was made, whatever the answer lacks
  } cases[] = {{R"({"code":-3,"data":{"cashAmt":1,"safeAmt":2}})", false},
               {R"({"code":0,"data":{"safeAmt":6000}})", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    shown.clear();
    // Set to the figure the box opens on, so a wrong change to the session's cash would show in
    // either case.
    user->cashAmt = 12345;
    Open(12345, 0);
    ASSERT_TRUE(zbtest::setSlider(h, "chipSlider", 0.5f));
    http->Script("/safeBox/newUserSafeBoxReg", zbtest::Json(c.answer));
    ASSERT_TRUE(h.tap("pullPushBt"));
    h.step(6);
    // The balances stay, or are read again when the answer lacks them.
    EXPECT_EQ(box->_userCashAmt, 12345);
    EXPECT_EQ(box->_userSafeAmt, 0);
    EXPECT_EQ(user->cashAmt, 12345);
    EXPECT_EQ(Shown("toast"),
              c.stored ? std::vector<std::string>{S02("36")} : std::vector<std::string>{});
    ASSERT_TRUE(h.tap("safeBoxCloseBt"));
    h.stepSeconds(4);  // the toast has gone
  }
  // One move for each case: reading the balances again must not send the move a second time.
  EXPECT_EQ(Moves().size(), 2u);
}

TEST_F(SafeBoxTest, ClosingDetachesTheSliderAndForgetsTheBalances) {
  Open(12345, 0);
  Open(12345, 0);  // opened twice: the slider still tells the box once
  EXPECT_EQ(box->chipSlider->onValueChanged.listenerCount(), 1u);
  ASSERT_TRUE(zbtest::setSlider(h, "chipSlider", 0.5f));
  ASSERT_TRUE(h.tap("safeBoxCloseBt"));
  EXPECT_FALSE(h.isActive("safeboxGO"));
  EXPECT_EQ(box->chipSlider->onValueChanged.listenerCount(), 0u);
  // Closing puts the slider at 1 instead of leaving it at 0.5, and the balances and the chosen
  // amount go back to zero.
  EXPECT_EQ(box->chipSlider->value(), 1);
  EXPECT_EQ(box->_userCashAmt, 0);
  EXPECT_EQ(box->_userSafeAmt, 0);
  EXPECT_EQ(box->_chipsAmount, 0);

  // Reopened: the move shown earlier is gone.
  Open(2000, 2000);
  EXPECT_FALSE(h.isActive("inOutCashText"));
  // 2,000 of 4,000 is 0.5, the safe's share on the new balances. The split equals what the safe
  // holds, so no move is shown.
  EXPECT_EQ(zbtest::sliderValue(h, "chipSlider"), 0.5f);
}

}  // namespace
