// The raise panel: its opening amount, the slider snapped to the stake, the multiple buttons
// and the confirmation by a second Raise tap.
#include "betting_fixture.h"

namespace {

using bettingtest::BettingTest;

class RaisePanel : public BettingTest {
 protected:
  // Opens the panel the way a player does. The turn has to be set before the tap, because out of
  // turn the same button books an any call instead.
  void Open(double myTotal, double cash, double otherTotal) {
    Me(myTotal, cash);
    Other(1, 501, otherTotal);
    gm->isMyTurn = true;
    gm->BetButtonUpdate(true);
    ASSERT_TRUE(h.tap("raiseBtGo"));
    ASSERT_TRUE(gm->raiseObjGo->activeSelf());
  }
  float Slider() const { return gm->raiseScrollbar->value(); }
  float Fill() const {
    return gm->raiseScrollbar->gameObject()->GetComponent<eng::Image>()->fillAmount();
  }
};

TEST_F(RaisePanel, SliderSnapsToTheStakeAndKeepsTheOpeningAmount) {
  Open(0, 1000, 0);  // stake 100, nothing to call
  // The panel opens at one stake, and 100 of 1000 chips puts the slider at 0.1.
  EXPECT_EQ(gm->raiseCashAmt, 100);
  EXPECT_FLOAT_EQ(Slider(), 0.1f);
  EXPECT_EQ(gm->raiseBtText->text, "Raise $100");
  EXPECT_EQ(gm->raiseMyBetText->text, "Raise : $100");

  struct Step {
    float drag;
    double amount;
    float slider;
  };
  // A drag picks a share of the chips, rounded down to whole stakes: 0.37 of 1000 is 370, which
  // gives 300, while the slider stays where it was dragged. 0.05 would be 50, below the opening
  // amount, so amount and slider go back to 100 and 0.1. The last step leaves all 1000 chips
  // chosen for the confirmation.
  for (const Step& s : {Step{0.37f, 300, 0.37f}, Step{0.05f, 100, 0.1f}, Step{0.25f, 200, 0.25f},
                        Step{1.0f, 1000, 1.0f}}) {
    SCOPED_TRACE(s.drag);
    ASSERT_TRUE(gm->raiseScrollbar->Drag(s.drag));
    EXPECT_EQ(gm->raiseCashAmt, s.amount);
    EXPECT_FLOAT_EQ(Slider(), s.slider);
    EXPECT_FLOAT_EQ(Fill(), s.slider);
  }
  EXPECT_EQ(gm->raiseMyBetText->text,
            "Raise : $" + CommonFunction::Instance()->NumberonPoint(1000, false));
  ASSERT_TRUE(h.tap("raiseBtGo"));
  EXPECT_EQ(OnlyBet(), std::make_pair(std::string("ALL"), 1000.0));
  EXPECT_FALSE(gm->raiseObjGo->activeSelf());
  // Raising by all his chips is sent as an all-in, which does not count as a raise.
  EXPECT_EQ(gm->raiseCnt, 0);
}

TEST_F(RaisePanel, OpensAboveTheCallAndRaisesByTheConfirmation) {
  Open(100, 5000, 300);  // 200 to call
  // The opening amount is the 200 to call plus one stake of 100.
  EXPECT_EQ(gm->raiseCashAmt, 300);
  EXPECT_EQ(gm->raiseBtText->text, "Raise $300");
  ASSERT_TRUE(gm->raiseScrollbar->Drag(0.15f));
  // 0.15 of 5000 is 750, rounded down to 700.
  EXPECT_EQ(gm->raiseCashAmt, 700);
  ASSERT_TRUE(h.tap("raiseBtGo"));
  EXPECT_EQ(OnlyBet(), std::make_pair(std::string("RAI"), 700.0));
  EXPECT_EQ(gm->raiseCnt, 1);
  EXPECT_EQ(gm->raiseCashAmt, 0);
}

TEST_F(RaisePanel, MultiplesPresetTheRaiseAndLightTheirButton) {
  Open(100, 5000, 300);  // 200 to call: each step is 200 + the stake
  struct Case {
    const char* button;
    double amount;
    int image;
  };
  // Twice 300 is 600, three times 900 and five times 1500. 99 times would be 29700, so it stops at
  // his 5000 chips. The images are numbered against the order of the buttons, X2 being 3 and X99
  // being 0.
  for (const Case& c : {Case{"raiseX2Bt", 600, 3}, Case{"raiseX3Bt", 900, 2},
                        Case{"raiseX5Bt", 1500, 1}, Case{"raiseX99Bt", 5000, 0}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(h.tap(c.button));
    EXPECT_EQ(gm->raiseCashAmt, c.amount);
    EXPECT_EQ(gm->raiseBtText->text,
              "Raise $" + CommonFunction::Instance()->NumberonPoint(c.amount, false));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(gm->raiseMultipleBtImg[i]->color.b, i == c.image ? 0.0f : 1.0f) << i;
  }
  // The slider lights none of them.
  ASSERT_TRUE(gm->raiseScrollbar->Drag(0.5f));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gm->raiseMultipleBtImg[i]->color, (eng::Color{1, 1, 1, 1}));
}

TEST_F(RaisePanel, FirstSetMultiplesAndOpening) {
  Me(100, 1000);
  Other(1, 501, 300);  // 200 to call
  gm->isMyTurn = true;
  gm->OnClickTurnBet("RAI");
  // This way in opens at the bare 200 to call, without the stake that the panel's other opening
  // adds.
  EXPECT_EQ(gm->raiseCashAmt, 200);
  // The opening amount only calls: the confirmation waits for more.
  gm->OnClickTurnBet("RAI");
  Settle();
  EXPECT_TRUE(Sent(1009).empty());
  gm->OnClickRaiseBt(3);
  // Three times the 200 to call; no stake is added here either.
  EXPECT_EQ(gm->raiseCashAmt, 600);
  gm->OnClickRaiseBt(5);
  EXPECT_EQ(gm->raiseCashAmt, 1000);  // capped at his chips
}

TEST_F(RaisePanel, CloseAndAnEmptyConfirmationCloseThePanel) {
  Open(0, 1000, 0);
  // Moving away from the opening amount first lets the checks below show that closing resets
  // amount and slider.
  ASSERT_TRUE(gm->raiseScrollbar->Drag(0.5f));
  ASSERT_TRUE(h.tap("raiseCloseBt"));
  EXPECT_FALSE(gm->raiseObjGo->activeSelf());
  EXPECT_EQ(gm->raiseCashAmt, 0);
  EXPECT_EQ(Slider(), 0);
  EXPECT_EQ(gm->raiseBtText->text, "Raise");

  // A player without chips opens at nothing; the second tap just closes.
  Me(0, 0);
  // Closing sent no bet, so it is still his turn and the tap opens the panel again.
  ASSERT_TRUE(h.tap("raiseBtGo"));
  EXPECT_TRUE(gm->raiseObjGo->activeSelf());
  EXPECT_EQ(Slider(), 0);
  ASSERT_TRUE(h.tap("raiseBtGo"));
  EXPECT_FALSE(gm->raiseObjGo->activeSelf());
  Settle();
  EXPECT_TRUE(Sent(1009).empty());
}

}  // namespace
