// The settings' account tab: linking, switching and log-out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/confirm_box.h"
#include "platform/outside_services.h"
#include "settings_fixture.h"

namespace {

using settingstest::LobbyFixture;
using zbtest::Json;

// A Facebook that signs in at once as `userId` (or reports no user when that is empty).
class InstantFacebook : public platform::FacebookService {
 public:
  explicit InstantFacebook(std::string id) : userId(std::move(id)) {}
  bool IsInitialized() const override { return true; }
  // Completes before it returns, and leaves the second callback unused.
  void Init(std::function<void()> done, std::function<void(bool)>) override {
    if (done) done();
  }
  void ActivateApp() override {}
  void UseNativeShareDialog() override {}
  // The result is delivered inside the call, so a test sees the sign-in's effect without a
  // network. An empty userId gives a cancelled result and leaves the service logged out; any other
  // id logs in.
  void LogInWithReadPermissions(std::vector<std::string>,
                                std::function<void(platform::FacebookLoginResult)> done) override {
    loggedIn_ = !userId.empty();
    platform::FacebookLoginResult r;
    r.cancelled = userId.empty();
    done(r);
  }
  bool IsLoggedIn() const override { return loggedIn_; }
  std::string AccessTokenUserId() const override { return userId; }
  void GraphGet(const std::string&,
                std::function<void(platform::FacebookGraphResult)> done) override {
    done({"", R"({"data":"none"})"});  // no business ids: the token's user id is used
  }
  void FeedShare(const std::string&, std::function<void(std::string)> done) override { done(""); }
  void LogOut() override {
    loggedIn_ = false;
    ++logOuts;
  }
  // The account the next sign-in reports.
  std::string userId;
  // Lets a test tell a real log-out at the service from a mere clearing of the client's own ids.
  int logOuts = 0;

 private:
  bool loggedIn_ = false;
};

class SettingsAccount : public LobbyFixture {
 protected:
  // The services are shared by the whole process, so they are copied before a test swaps in its
  // own Facebook. The stored guest log-in gives every test the same start: a later "GUE" means
  // that nothing was switched.
  void SetUp() override {
    saved_ = platform::OutsideServices::Get();
    LobbyFixture::SetUp();
    prefs().SetString("LAST_LOGIN", "GUE");
  }
  // Puts the shared services back first, so that a test's Facebook does not stay for the next
  // test; the base class then reports the engine's errors.
  void TearDown() override {
    platform::OutsideServices::Get() = saved_;
    LobbyFixture::TearDown();
  }
  eng::Prefs& prefs() { return h.engine().prefs(); }
  // Runs until the call chain of a button press has ended and any toast has gone.
  void Settle() {
    // The half second lets the press send its first request. Without it the pending count could be
    // zero at once and the wait below would end before the calls had begun.
    h.stepSeconds(0.5);
    ASSERT_TRUE(h.stepUntil([&] { return http->pendingCount() == 0; }));
    h.stepSeconds(4);
  }
  // The same pair of conditions that LobbyFixture::ChangeTo waits for, here for a scene change
  // that the settings started themselves.
  bool InLoginScene() { return loading->isLoading && loading->curSceneName == "Login"; }

  platform::OutsideServices saved_;
};

TEST_F(SettingsAccount, ASuccessfulLinkIsToldOnceAndUpdatesTheSession) {
  common->fbMergeId = "fb-merge";  // signed in to Facebook already
  // Linking takes two calls: the check must answer 0 before the link itself is sent, so both
  // answers are scripted up front.
  http->Script("/user/addUserIdCheck", Json(R"({"code":0})"));
  http->Script(
      "/user/addUserId",
      Json(R"({"code":0,"data":{"userId":"u-9","idType":"FAC","idTypeGroup":["GUE","FAC"]}})"));
  user->pltCode = "AND";
  OpenTab("accountTapBt");
  ASSERT_TRUE(h.tap("linkFBBt"));
  Settle();

  // Comparing the whole list also proves that no second toast came.
  EXPECT_EQ(Shown("toast"), std::vector<std::string>{S02("21")});
  // The flags follow idTypeGroup in the answer: it lists FAC but not GOO, so only the Facebook
  // button is locked.
  EXPECT_TRUE(user->isLinkFB);
  EXPECT_FALSE(user->isLinkGOO);
  EXPECT_FALSE(settings->linkFBBt->interactable);
  EXPECT_TRUE(settings->linkGooBt->interactable);
  // The session takes the id from the answer, "u-9", and not the "fb-merge" that was sent.
  EXPECT_EQ(user->userId, "u-9");
  EXPECT_EQ(user->idType, "FAC");
  EXPECT_EQ(prefs().GetString("LAST_LOGIN"), "FAC");
  EXPECT_FALSE(loading->loading->activeSelf());  // the spinner is off once the calls end

  const auto check = http->requestsTo("/user/addUserIdCheck");
  ASSERT_EQ(check.size(), 1u);
  // The vectors compare in order, so this fixes the sequence of the fields as well as their names.
  // The link request below has the same fields, with pltCode and version put in before authCode.
  EXPECT_EQ(check[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "userId", "gameCode", "idType", "sessionId",
                                      "refCode", "authCode"}));
  EXPECT_EQ(check[0].field("userId"), "fb-merge");
  EXPECT_EQ(check[0].field("idType"), "FAC");
  const auto link = http->requestsTo("/user/addUserId");
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "userId", "gameCode", "idType", "sessionId",
                                      "refCode", "pltCode", "version", "authCode"}));
  EXPECT_EQ(link[0].field("refCode"), "REF123");
  EXPECT_EQ(link[0].field("pltCode"), "AND");
  EXPECT_EQ(link[0].field("version"), user->appVersion);
}

TEST_F(SettingsAccount, TheLinkCheckAnswersOtherThanSuccessOrAnotherAccount) {
  struct Case {
    std::string name;
    std::string check;
    std::string link;
    bool linkSent;
    bool linkedGoogle;
  };
  // The check's code decides the path. -100 marks the account as linked without a link request, 0
  // goes on to the link, whose -1 then leaves the flag off, and the unlisted 3 ends the attempt
  // with nothing changed.
  const std::vector<Case> cases = {
      {"already linked", R"({"code":-100})", "", false, true},
      {"link refused", R"({"code":0})", R"({"code":-1})", true, false},
      {"unlisted", R"({"code":3})", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the flag true. It is cleared before the lobby is entered again,
    // because the settings set their buttons from it when they first show, and a locked button
    // would spoil the next case.
    user->isLinkGOO = false;
    EnterLobby();
    shown.clear();
    common->fireBaseTokenId = "g-token";
    http->Script("/user/addUserIdCheck", Json(c.check));
    if (!c.link.empty()) http->Script("/user/addUserId", Json(c.link));
    // The transport keeps the requests of earlier cases, so a link counts as sent only if the
    // number grows.
    const size_t linksBefore = http->requestsTo("/user/addUserId").size();
    OpenTab("accountTapBt");
    ASSERT_TRUE(h.tap("linkGooBt"));
    Settle();
    EXPECT_EQ(http->requestsTo("/user/addUserId").size() > linksBefore, c.linkSent);
    EXPECT_EQ(user->isLinkGOO, c.linkedGoogle);
    EXPECT_EQ(settings->linkGooBt->interactable, !c.linkedGoogle);
    EXPECT_TRUE(Shown("toast").empty());  // a failed link never says it was linked
    EXPECT_TRUE(Shown("dialog").empty());
    EXPECT_EQ(prefs().GetString("LAST_LOGIN"), "GUE");
  }
}

TEST_F(SettingsAccount, AnAccountLinkedElsewhereAsksAndYesLogsInWithIt) {
  common->fireBaseTokenId = "g-token";
  // Filled in so that the clearing of the other service's ids can be seen after the player says
  // yes.
  common->fbMergeId = "fb-old";
  common->fbStandId = "fb-stand";
  // -200 is the answer for an account that belongs to another player record; it opens the confirm
  // box and sends no link.
  http->Script("/user/addUserIdCheck", Json(R"({"code":-200})"));
  OpenTab("accountTapBt");
  ASSERT_TRUE(h.tap("linkGooBt"));
  Settle();
  ASSERT_TRUE(h.isActive("UICanvas/ConfirmBox/confirmPanel/confirmBg"));
  EXPECT_EQ(h.text("UICanvas/ConfirmBox/confirmPanel/confirmBg/confirmTxt"), S02("34"));
  EXPECT_EQ(Shown("dialog"), std::vector<std::string>{S02("34")});
  // Until the player answers, neither the scene nor the stored log-in type may change.
  EXPECT_EQ(loading->curSceneName, "Lobby");
  EXPECT_EQ(prefs().GetString("LAST_LOGIN"), "GUE");

  ASSERT_TRUE(h.tap("UICanvas/ConfirmBox/confirmPanel/confirmBg/yesBt"));
  EXPECT_EQ(prefs().GetString("LAST_LOGIN"), "GOO");
  EXPECT_EQ(common->fireBaseTokenId, "g-token");  // the log-in uses it
  EXPECT_EQ(common->fbMergeId, "");
  EXPECT_EQ(common->fbStandId, "");
  EXPECT_EQ(user->refCode, "");  // the session starts afresh
  ASSERT_TRUE(h.stepUntil([&] { return InLoginScene(); }, 300));
}

TEST_F(SettingsAccount, SwitchingSignsInAgainAndLogsInWithTheNewAccount) {
  // The service first signs in as "fb-old" and its id is then changed. Ending with "fb-new" proves
  // that the switch signed in again and did not reuse the id already held.
  auto fb = std::make_shared<InstantFacebook>("fb-old");
  platform::OutsideServices::Get().facebook = fb;
  common->FBSignIn(true);
  ASSERT_TRUE(h.stepUntil([&] { return common->fbMergeId == "fb-old"; }, 30));
  common->fireBaseTokenId = "g-old";
  fb->userId = "fb-new";
  OpenTab("accountTapBt");
  ASSERT_TRUE(h.tap("differentFBBt"));
  // The old account is logged out within the tap itself, before any frame passes.
  EXPECT_EQ(fb->logOuts, 1);
  ASSERT_TRUE(h.stepUntil([&] { return InLoginScene(); }, 300));
  EXPECT_EQ(prefs().GetString("LAST_LOGIN"), "FAC");
  EXPECT_EQ(common->fbMergeId, "fb-new");
  EXPECT_EQ(common->fireBaseTokenId, "");
  // A switch is a new log-in and not a link, so the link check is never asked.
  EXPECT_TRUE(http->requestsTo("/user/addUserIdCheck").empty());
}

TEST_F(SettingsAccount, ACancelledSignInEndsTheSwitchWithoutAction) {
  // An empty id makes the sign-in report a cancel.
  platform::OutsideServices::Get().facebook = std::make_shared<InstantFacebook>("");
  OpenTab("accountTapBt");
  ASSERT_TRUE(h.tap("differentFBBt"));
  h.stepSeconds(3);
  EXPECT_EQ(loading->curSceneName, "Lobby");
  EXPECT_EQ(prefs().GetString("LAST_LOGIN"), "GUE");
  EXPECT_EQ(user->refCode, "REF123");
  EXPECT_FALSE(common->isSocialTask);
}

TEST_F(SettingsAccount, LogOutDeletesOnlyTheFirstRegistrationAfterTwoSeconds) {
  eng::Prefs& p = prefs();
  // Every key is filled first, so that a key missing later was deleted and not simply never set.
  // MUSIC and FX start at "N" to make the later change to "Y" visible.
  p.SetString("FIRST_REG", "Y");
  p.SetString("GUEST_ID", "g1");
  p.SetString("FAC_ID", "f1");
  p.SetString("GOO_ID", "o1");
  p.SetInt("IS_LOGIN", 1);
  p.SetString("LAST_LOGIN", "FAC");
  p.SetString("LANGUAGE", "nat");
  p.SetString("MUSIC", "N");
  p.SetString("FX", "N");
  auto fb = std::make_shared<InstantFacebook>("fb-1");
  platform::OutsideServices::Get().facebook = fb;
  // Signs in for real so that fbMergeId holds a value whose clearing can be checked after the
  // log-out.
  common->FBSignIn(true);
  ASSERT_TRUE(h.stepUntil([&] { return common->fbMergeId == "fb-1"; }, 30));

  OpenTab("accountTapBt");
  ASSERT_TRUE(h.tap("logoutBT"));
  EXPECT_EQ(fb->logOuts, 1);  // the last log-in was Facebook's
  EXPECT_EQ(common->fbMergeId, "");
  // The two steps enclose the delay: at 1.9 s the key is still there, and at 2.1 s it is gone and
  // the session is cleared.
  h.stepSeconds(1.9);
  EXPECT_TRUE(p.HasKey("FIRST_REG"));
  EXPECT_EQ(loading->curSceneName, "Lobby");
  h.stepSeconds(0.2);
  EXPECT_FALSE(p.HasKey("FIRST_REG"));
  EXPECT_EQ(user->refCode, "");
  ASSERT_TRUE(h.stepUntil([&] { return InLoginScene(); }, 300));
  for (const char* key : {"GUEST_ID", "FAC_ID", "GOO_ID", "IS_LOGIN", "LAST_LOGIN", "LANGUAGE"})
    EXPECT_TRUE(p.HasKey(key)) << key;
  EXPECT_EQ(p.GetString("LAST_LOGIN"), "FAC");
  EXPECT_EQ(p.GetString("LANGUAGE"), "nat");
  // The log-in screen that follows shows its buttons and switches the sound back on.
  h.step(2);
  EXPECT_EQ(p.GetString("MUSIC"), "Y");
  EXPECT_EQ(p.GetString("FX"), "Y");
  EXPECT_TRUE(h.isActive("fbLoginGo"));
  // The kept LAST_LOGIN of "FAC" does not bring the automatic log-in back; the player has to
  // choose again.
  EXPECT_FALSE(h.isActive("autoLoginGo"));
}

}  // namespace
