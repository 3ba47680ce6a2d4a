// The app's own screens (settings, other games, tutorial, the modal box, the exit dialog and
// the log-in) as laid out: each is opened by clicks where a player makes them, and each of
// its controls is the top-most thing that takes the pointer at its own centre.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "settings_fixture.h"
#include "testsupport/click_reach.h"

namespace {

using settingstest::LobbyFixture;
using zbtest::Json;

// One action of a script. The target is empty for Back and the text is used by Type alone. The
// free functions below share the names of the kinds and build the steps, so a script reads as a
// list of actions.
struct Step {
  enum Kind { Click, Reach, Back, Type } kind;
  std::string target;
  std::string text;
};
Step Click(std::string t) {
  return {Step::Click, std::move(t), ""};
}
Step Reach(std::string t) {
  return {Step::Reach, std::move(t), ""};
}
Step Back() {
  return {Step::Back, "", ""};
}
Step Type(std::string t, std::string text) {
  return {Step::Type, std::move(t), std::move(text)};
}

// What is set up before the clicks.
enum class Before { Nothing, PromotionRefused, LinkedElsewhere, LogInScreen, LogInRefused };

// One row of the table: what to prepare, then the steps to run in order in a single lobby.
struct Screen {
  const char* name;
  bool firstRun;  // the lobby opens the tutorial
  Before before;
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Screen.
// Failures then print the row's name instead of its bytes.
void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

// The modal box and the other-games question both have a yesBt and a noBt, so their buttons are
// named by path.
const std::string kBox = "UICanvas/ConfirmBox/confirmPanel/confirmBg/";
const std::string kGames = "UICanvas/OtherGames/";

// Each step builds on the state left by those before it. In the first row enableTutorialBt shows
// the first of four pages, and three clicks on nextButton lead to the last, where closeTutorialBt
// can be probed. A step taken out or moved can therefore break the ones after it.
std::vector<Screen> Screens() {
  return {
      {"tutorial, paged through",
       true,
       Before::Nothing,
       {Reach("engLanguageBt"), Reach("natLanguageBt"), Click("engLanguageBt"),
        Reach("enableTutorialBt"), Reach("skipTutorialBt"), Click("enableTutorialBt"),
        Reach("nextButton"), Reach("skipTutorialBt"), Click("nextButton"), Reach("previousButton"),
        Reach("nextButton"), Click("nextButton"), Click("nextButton"), Reach("closeTutorialBt"),
        Reach("skipTutorialBt"), Click("closeTutorialBt")}},
      {"tutorial, skipped",
       true,
       Before::Nothing,
       {Click("natLanguageBt"), Click("skipTutorialBt"), Reach("closeTutorialBt"),
        Click("closeTutorialBt")}},
      {"settings, every tab",
       false,
       Before::Nothing,
       {Click("settingBt"),      Reach("accountTapBt"),   Reach("optionTapBt"),
        Reach("helpTapBt"),      Reach("settingCloseBt"), Reach("copyIdBt"),
        Reach("linkFBBt"),       Reach("linkGooBt"),      Reach("differentFBBt"),
        Reach("differentGooBt"), Reach("promotionInput"), Reach("promotionBt"),
        Reach("logoutBT"),       Click("optionTapBt"),    Reach("LANArrowBt"),
        Reach("MUSArrowBt"),     Reach("FXArrowBt"),      Reach("FRDArrowBt"),
        Click("helpTapBt"),      Reach("contactAdminBt"), Reach("termsofServiceBt"),
        Reach("faqBt"),          Click("settingCloseBt"), Reach("settingBt")}},
      {"settings, promotion verdict",
       false,
       Before::PromotionRefused,
       {Click("settingBt"), Click("promotionInput"), Type("promotionInput", "CODE1"),
        Click("promotionBt"), Reach("promotionCloseBt"), Click("promotionCloseBt"),
        Reach("promotionBt")}},
      {"other games and their question",
       false,
       Before::Nothing,
       {Click("otherGameBt"), Reach("limbeBt"), Reach("skelBt"), Reach("zembrinBt"),
        Reach("otherGamesCloseBt"), Click("limbeBt"), Reach(kGames + "checkConfirmPanel/yesBt"),
        Reach(kGames + "checkConfirmPanel/noBt"), Click(kGames + "checkConfirmPanel/noBt"),
        Click("skelBt"), Click(kGames + "checkConfirmPanel/noBt"), Click("otherGamesCloseBt"),
        Reach("otherGameBt")}},
      {"the modal box over the settings",
       false,
       Before::LinkedElsewhere,
       {Click("settingBt"), Click("linkGooBt"), Reach(kBox + "yesBt"), Reach(kBox + "noBt"),
        Click(kBox + "noBt"), Reach("settingCloseBt")}},
      {"the exit dialog of the back key",
       false,
       Before::Nothing,
       {Back(), Reach("cancelBt"), Reach("confBt"), Click("cancelBt"), Reach("settingBt")}},
      {"log-in and its guest question",
       false,
       Before::LogInScreen,
       {Reach("guestLoginGo"), Reach("fbLoginGo"), Reach("googleLoginGo"), Reach("provisionChk"),
        Reach("termsTxt"), Click("guestLoginGo"), Reach("alertOkBt"), Reach("alertCancelBt"),
        Click("alertCancelBt"), Reach("guestLoginGo")}},
      {"log-in and the server's refusal",
       false,
       Before::LogInRefused,
       {Click("guestLoginGo"), Click("alertOkBt"), Reach("alertCheckBt")}},
  };
}

class AppScreensReach : public LobbyFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    // The preference has to be stored before the base set-up brings up the lobby, or the tutorial
    // would open over the screen under test.
    if (!GetParam().firstRun) h.engine().prefs().SetInt("FIRST", 1);
    LobbyFixture::SetUp();
  }
  // Lets a click's work finish: answers, openings, a toast.
  void Settle() {
    // The first frames let the click send its requests, the wait drains them, and the last frames
    // let the answers take effect. A failed ASSERT here leaves only this method; the calling test
    // goes on with the failure recorded.
    h.step(2);
    ASSERT_TRUE(h.stepUntil([&] { return http->pendingCount() == 0; }));
    h.step(2);
  }
};

TEST_P(AppScreensReach, EveryControlTakesAClickAtItsCentre) {
  const Screen& s = GetParam();
  // Answers are scripted before any step runs, so the click that needs one finds it ready.
  switch (s.before) {
    case Before::PromotionRefused:
      http->Script("/promotion/promotionReg", Json(R"({"code":-1})"));
      break;
    case Before::LinkedElsewhere:
      // With a token already present, the click on linkGooBt gets as far as the id check, whose
      // -200 answer leads to the modal box.
      common->fireBaseTokenId = "g-token";
      http->Script("/user/addUserIdCheck", Json(R"({"code":-200})"));
      break;
    case Before::LogInRefused:
      http->Script("/user/newUserReg", Json(R"({"code":-9})"));
      http->Script("/noti/sysNoti", Json(R"({"code":0,"data":{"check":"P","msg":"Back soon."}})"));
      ChangeTo("Login");
      break;
    case Before::LogInScreen:
      ChangeTo("Login");
      break;
    case Before::Nothing:
      break;
  }
  // The scene change and its requests must finish before the first control is probed.
  Settle();
  for (const Step& step : s.steps) {
    SCOPED_TRACE(step.target);
    if (step.kind == Step::Back) {
      h.pressBack();
    } else if (step.kind == Step::Type) {
      ASSERT_TRUE(h.type(step.target, step.text));
    } else if (step.kind == Step::Reach) {
      // A covered control is reported and the script goes on, since a probe changes nothing that
      // later steps need.
      const zbtest::ClickReach r = zbtest::ReachAtCentre(h, step.target);
      EXPECT_TRUE(r) << step.target << " is covered by " << r.landedOn;
    } else {
      const zbtest::ClickReach r = zbtest::ClickAtCentre(h, step.target);
      // A click that misses stops the test, because the following steps expect the screen it
      // should have opened.
      ASSERT_TRUE(r) << step.target << " is covered by " << r.landedOn;
    }
    Settle();
  }
}

INSTANTIATE_TEST_SUITE_P(Laid, AppScreensReach, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           // GoogleTest allows no spaces or punctuation in test names and wants
                           // them unique. "tutorial, skipped" becomes "tutorialskipped", so two
                           // rows must differ in more than their punctuation.
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                           return n;
                         });

}  // namespace
