// The referral window: code check and redeeming, pay-out, recommended players and steps.
#include "../lobby/lobby_fixture.h"
#include "engine/audio.h"
#include "social/friend_rc.h"
#include "social/friend_rc_rows.h"

namespace {

// Runs the referral window in a lobby with scripted answers: counts, code redeeming, pay-out and
// the lists of players and steps. SetUp enters the lobby itself, so rc is ready when a test
// begins, and Open may be called again to repeat the requests made on opening. The tests then tap
// buttons by name, let some steps pass for the answers and compare texts, panels and the user's
// balance. A test that needs another answer scripts it before the tap that sends the request.
class ReferralTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);
    // The base for the pay-out sums: 1000 plus a paid 150 gives 1150, which the window writes as
    // 1.150.
    user->chocoAmt = 1000;
    http->Script("/friend/friendRcMissionInfo",
                 zbtest::Json(R"({"code":0,"data":{"frdCount":4,"chocoAmt":150}})"));
    http->Script("/friend/friendRcAppCheck", zbtest::Json(R"({"code":0})"));
    EnterLobby();
    rc = h.engine().Find("FriendRC")->GetComponent<FriendRC>();
  }

  void Open() {
    ASSERT_TRUE(h.tap("friendRcBt"));
    ASSERT_TRUE(h.stepUntil([&] { return h.isActive("itwBG"); }, 30));
    // The panel is active before its contents are checked; three more steps let the answers be
    // shown.
    h.step(3);
  }

  // Builds the expected text from the same entry and arguments as the window, so the tests check
  // which text is chosen, not how it is worded.
  std::string L(const std::string& id, LangArgs args = {}) {
    return LanguageManager::Instance()->LocalLanguage("S02", id, std::move(args));
  }

  FriendRC* rc = nullptr;
};

TEST_F(ReferralTest, OpeningShowsTheCountsAndTheCodeCheckDecidesTheCodeButton) {
  Open();
  EXPECT_EQ(h.text("inviteCount"), L("90", {4}));
  EXPECT_EQ(h.text("totalRPText"), "150");
  EXPECT_EQ(rc->totalRP, 150);
  EXPECT_EQ(h.text("nickCodeText"), "NICK");
  EXPECT_EQ(h.text("itwTitle"), L("83"));
  EXPECT_EQ(http->requestsTo("/friend/friendRcMissionInfo").at(0).fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "authCode"}));
  // Code 0: the code button opens the dialog.
  ASSERT_TRUE(h.tap("collectBt"));
  EXPECT_TRUE(h.isActive("giftBG"));
  // The hint stands in the placeholder, so the text of the field stays empty until a code is
  // typed.
  EXPECT_EQ(rc->nickCode->placeholder, L("116"));

  struct Case {
    const char* answer;
    bool button, group;
  };
  // Together with code 0 above there are three outcomes: 0 opens the dialog, -100 keeps the button
  // but answers a tap with a toast, and -7 hides the button and its group.
  for (const Case c :
       {Case{R"({"code":-100})", true, true}, Case{R"({"code":-7})", false, false}}) {
    SCOPED_TRACE(c.answer);
    http->Script("/friend/friendRcAppCheck", zbtest::Json(c.answer));
    // The dialog is still open from the step before. Left open, it would make the later check for
    // a closed dialog fail.
    rc->giftBG->SetActive(false);
    Open();
    EXPECT_EQ(h.isActive("codeGroup"), c.group);
    EXPECT_EQ(h.isActive("collectBt"), c.button);
    if (c.button) {
      // Drops earlier toasts so that the comparison sees just the one caused by this tap.
      shown.clear();
      ASSERT_TRUE(h.tap("collectBt"));
      h.step(2);
      EXPECT_FALSE(h.isActive("giftBG"));
      EXPECT_EQ(Shown("toast"), std::vector<std::string>{L("113")});
    }
    // Hiding the group lasts beyond one case, so the button's parent is shown again by hand.
    rc->codeButton()->gameObject()->parent()->SetActive(true);
  }
}

TEST_F(ReferralTest, RedeemingRefusesAnEmptyOrOwnCodeWithoutARequest) {
  Open();
  ASSERT_TRUE(h.tap("collectBt"));
  // NICK is the user's own code, as the window shows it under nickCodeText. Both codes are turned
  // down locally.
  for (const char* code : {"", "NICK"}) {
    rc->nickCode->text = code;
    ASSERT_TRUE(h.tap("redeemBt"));
  }
  // Time for a request to go out if one had been made; checked at once, the empty log would prove
  // little.
  h.step(3);
  EXPECT_TRUE(http->requestsTo("/friend/friendRcApp").empty());
  EXPECT_EQ(Shown("toast").size(), 1u);  // one toast at a time; the second waits its turn

  http->Script("/friend/friendRcApp", zbtest::Json(R"({"code":-3})"));
  rc->nickCode->text = "ALICE";
  ASSERT_TRUE(h.tap("redeemBt"));
  h.step(3);
  // A refusal clears the field but leaves the dialog open for another try, which is why the code
  // is typed again below.
  EXPECT_EQ(rc->nickCode->text, "");
  EXPECT_TRUE(h.isActive("giftBG"));

  http->Script("/friend/friendRcApp", zbtest::Json(R"({"code":0})"));
  rc->nickCode->text = "ALICE";
  ASSERT_TRUE(h.tap("redeemBt"));
  h.step(3);
  // The refused attempt is in the log as well, so the last entry is the accepted one.
  const auto sent = http->requestsTo("/friend/friendRcApp").back();
  EXPECT_EQ(sent.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "gameCode",
                                                         "authCode", "frdUserNic"}));
  EXPECT_EQ(sent.field("frdUserNic"), "ALICE");
  EXPECT_FALSE(h.isActive("giftBG"));
  // A redeemed code also takes away the button and contant4.
  EXPECT_FALSE(h.isActive("collectBt"));
  EXPECT_FALSE(h.isActive("contant4"));
}

TEST_F(ReferralTest, APayOutAddsToTheBalanceAtOnceAndToTheWindowAfterTheCoins) {
  Open();
  http->Script("/friend/friendRcMissionPay", zbtest::Json(R"({"code":0,"data":{"chocoAmt":150}})"));
  ASSERT_TRUE(h.tap("receiveBt"));
  // From here the balance and the lobby's figure are already 1150, while rpCoinText still shows
  // 1.000: the window's own figures wait for the coin effect.
  ASSERT_TRUE(h.stepUntil([&] { return h.isActive("reciveEff"); }, 30));
  EXPECT_EQ(user->chocoAmt, 1150);
  EXPECT_EQ(h.text("userFrontRP"), "1.150");
  EXPECT_EQ(h.text("rewardRp"), "150");
  EXPECT_EQ(h.text("rpCoinText"), "1.000");
  EXPECT_EQ(eng::GetAudioLog(h.engine()).playsOf("Sounds/Lobby/fx_reward").size(), 1u);
  h.stepSeconds(5);
  EXPECT_FALSE(h.isActive("reciveEff"));
  // The effect is over by now, but the figures in the window change a little later, so one more
  // second passes before they are read.
  h.stepSeconds(1);
  EXPECT_EQ(h.text("totalRPText"), "0");
  EXPECT_EQ(h.text("rpCoinText"), "1.150");
}

TEST_F(ReferralTest, NothingToPayShowsATextAndAPaidZeroChangesNothing) {
  http->Script("/friend/friendRcMissionInfo",
               zbtest::Json(R"({"code":0,"data":{"frdCount":0,"chocoAmt":0}})"));
  Open();
  ASSERT_TRUE(h.tap("receiveBt"));
  h.step(2);
  EXPECT_TRUE(http->requestsTo("/friend/friendRcMissionPay").empty());
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{L("110")});

  // Set directly so that the tap gets past the local check for nothing to pay and the request is
  // sent; the server then answers with 0.
  rc->totalRP = 10;
  http->Script("/friend/friendRcMissionPay", zbtest::Json(R"({"code":0,"data":{"chocoAmt":0}})"));
  ASSERT_TRUE(h.tap("receiveBt"));
  h.step(5);
  // A paid 0 starts no effect and leaves the balance at its initial 1000.
  EXPECT_FALSE(h.isActive("reciveEff"));
  EXPECT_EQ(user->chocoAmt, 1000);
}

TEST_F(ReferralTest, RecommendedPlayersAndTheStepsEachHasReached) {
  Open();
  http->Script("/friend/friendRcList", zbtest::Json(R"({"code":0,"data":[]})"));
  ASSERT_TRUE(h.tap("viewBt"));
  h.step(3);
  EXPECT_TRUE(h.isActive("noteNonFrdMsg"));
  EXPECT_EQ(h.text("noteNonFrdMsg"), L("97"));

  http->Script("/friend/friendRcList",
               zbtest::Json(R"({"code":0,"data":[{"frdSessionId":71,"frdUserNic":"ANA",)"
                            R"("frdUserImg":"/p/71.jpg"}]})"));
  // The steps are requested when a player's info button is tapped, so this answer has to be there
  // before that tap.
  http->Script("/friend/friendRcMissionList",
               zbtest::Json(R"({"code":0,"data":[{"misNo":3,"chocoAmt":50,"status":"Y"},)"
                            R"({"misNo":10,"chocoAmt":100,"status":"N"}]})"));
  // The same button requests the list again, and the note about having no players goes away.
  ASSERT_TRUE(h.tap("viewBt"));
  h.step(3);
  EXPECT_FALSE(h.isActive("noteNonFrdMsg"));
  ASSERT_EQ(rc->scrollRect->visibleRows().size(), 1u);
  EXPECT_EQ(http->requestsTo("/p/71.jpg").size(), 1u);
  ASSERT_TRUE(h.tap("frdRcInfoBt"));
  h.step(3);
  // The id comes from the tapped player's entry, so the steps shown are that player's.
  EXPECT_EQ(http->requestsTo("/friend/friendRcMissionList").at(0).field("frdSessionId"), "71");
  EXPECT_EQ(h.text("noteTitle"), L("96"));
  const auto rows = rc->scrollRectToNote->visibleRows();
  ASSERT_EQ(rows.size(), 2u);
  // Rows follow the order of the answer: step 3 has status Y and reads as reached, step 10 has N
  // and reads as open.
  auto* reached = rows[0].second->GetComponent<NoteInfo>();
  auto* open = rows[1].second->GetComponent<NoteInfo>();
  EXPECT_EQ(reached->winText->text, L("98", {3}));
  EXPECT_EQ(reached->statusText->text, L("99"));
  EXPECT_EQ(open->statusText->text, L("100"));
  // Just the difference is checked, so the two colours can be changed freely.
  EXPECT_NE(reached->statusText->color, open->statusText->color);
}

TEST_F(ReferralTest, TheStepTableRepeatsItsLastRow) {
  Open();
  // The list gets a second reference to its last label, which makes it one longer while
  // missCoinList keeps its length.
  rc->missList.push_back(rc->missList.back());  // a template with more rows than steps
  rc->OnclickExNote();
  EXPECT_EQ(rc->missList[0]->text, L("98", {3}));
  EXPECT_EQ(rc->missCoinList[6]->text, "3.000");
  // Row 9 is past the last step and gets that step's values: 1000 needed for 3000, the same 3000
  // that row 6 shows as 3.000.
  EXPECT_EQ(FriendRC::StepOfRow(9).needed, 1000);
  EXPECT_EQ(FriendRC::StepOfRow(9).reward, 3000);
  EXPECT_TRUE(h.isActive("exNoteBG"));
}

// Each inner panel closes by its own button and leaves the window open beneath it.
TEST_F(ReferralTest, InnerPanelsCloseBackToTheWindow) {
  http->Script("/friend/friendRcList", zbtest::Json(R"({"code":0,"data":[]})"));
  Open();
  struct Case {
    const char *opener, *panel, *close;
  };
  for (const Case c :
       {Case{"viewBt", "frdRCBG", "frdRCCloseBt"}, Case{"exNoteBt", "exNoteBG", "exNoteCloseBt"},
        Case{"collectBt", "giftBG", "giftCloseBt"}}) {
    SCOPED_TRACE(c.panel);
    ASSERT_TRUE(h.tap(c.opener));
    // Waits up to 30 steps because a panel may first need its answer, as the player list does.
    ASSERT_TRUE(h.stepUntil([&] { return h.isActive(c.panel); }, 30));
    ASSERT_TRUE(h.tap(c.close));
    h.step(1);
    EXPECT_FALSE(h.isActive(c.panel));
    EXPECT_TRUE(h.isActive("itwBG"));
  }
  // This panel is normally reached from a player's row, and the list is empty here, so it is
  // switched on directly.
  rc->frdNoteBG->SetActive(true);
  ASSERT_TRUE(h.tap("frdNoteCloseBt"));
  EXPECT_FALSE(h.isActive("frdNoteBG"));
  EXPECT_TRUE(h.isActive("itwBG"));
}

}  // namespace
