// The service hub: start-up, the push receiver, the outside sign-ins and the API calls it
// makes for the screens, with the outside services calling back from their own thread.
#include <gtest/gtest.h>

#include "app/default_avatars.h"
#include "app/lobby_invitation_link.h"
#include "app/login_prefs.h"
#include "app/md5_util.h"
#include "app/scroll_message.h"
#include "engine/image_codec.h"
#include "login_test_support.h"
#include "testsupport/fake_http_transport.h"
#include "testsupport/net_fakes.h"

namespace {

using logintest::Backend;
using logintest::BusinessIds;
using logintest::World;
using logintest::WorldOptions;
using standin::Answer;
using Invitation = std::map<std::string, std::string>;

// The lobby's invitation fields and pop-up, recorded.
class RecordingLobby : public zbtest::FakeLobby, public LobbyInvitationLink {
 public:
  // Keeps only the latest invitation. The optional stays empty until the first call, so a test can
  // tell "never filled" from "filled with blank values".
  void SetInvitation(const TableInvitation& i) override { fields = i; }
  void InviteMessage(std::string inviteGc) override { popUps.push_back(std::move(inviteGc)); }
  std::optional<TableInvitation> fields;
  std::vector<std::string> popUps;
};

// All values are strings, as a push message carries them. Address, port and gsCode all match the
// second entry of the lists that GoTo installs, and "extra" is a ninth key that must not disturb
// the other eight. The rejection cases each start from this map and spoil one field.
Invitation ValidInvitation() {
  return {{"gameCode", "C03"}, {"address", "10.0.0.6"}, {"port", "7002"},
          {"roomNo", "R-12"},  {"userImg", "/p/9.jpg"}, {"userNic", "Ana"},
          {"gsCode", "GS2"},   {"stake", "500"},        {"extra", "ignored"}};
}

// Drives the push receiver with hand-made messages. A test picks the scene with GoTo, which also
// installs the server lists, then calls Send and reads what the recording lobby received.
class PushTest : public ::testing::Test {
 protected:
  PushTest() : w(backend) {
    // The lobby's controller lives across scenes here, so that only the scene decides.
    eng::GameObject* o = w.h.engine().CreateObject("LobbyManager");
    // Without this the first scene change would destroy the recorder, and the lobby pointer would
    // dangle.
    w.h.engine().DontDestroyOnLoad(o);
    lobby = o->AddComponent<RecordingLobby>();
    // Both scenes are registered with empty builders, so changing scene alters the current scene
    // name but creates no lobby or table of its own.
    w.h.engine().scenes().Register("Lobby", [](eng::Engine&) {});
    w.h.engine().scenes().Register("InGame", [](eng::Engine&) {});
    // Messages are only worth sending once the hub has attached its handlers, which happens some
    // frames after the start.
    w.pump([&] { return w.outside.push->handlersAttached(); });
  }
  void GoTo(const std::string& scene) {
    w.loading->SceneChange(scene);
    ASSERT_TRUE(w.pump([&] { return w.inScene(scene); }));
    w.net->channelGsAddr = {"10.0.0.5", "10.0.0.6"};
    w.net->channelGsPort = {7001, 7002};
    w.net->channelGsCode = {"GS1", "GS2"};
  }
  // The message arrives on the services' own thread. Each frame first waits for that thread to go
  // idle and then steps the game, so the effects are in place when this returns.
  void Send(Invitation m) {
    w.outside.push->SendMessage(std::move(m));
    w.frames(2);
  }

  // Declared before the world, which keeps a reference to it; members are destroyed in reverse
  // order, so the servers outlive the client.
  Backend backend;
  World w;
  RecordingLobby* lobby = nullptr;
};

TEST_F(PushTest, AnInvitationAtTheTableIsIgnoredAndInTheLobbyFillsTheEightFields) {
  GoTo("Lobby");
  // Proves that the network manager points at the recorder. Otherwise the "nothing was recorded"
  // checks below would pass even if the invitation had gone to another object.
  ASSERT_EQ(w.net->lobbyManager.get(), lobby);
  GoTo("InGame");
  // The same message is sent at the table and later in the lobby, so the scene is the only thing
  // that can explain the different outcome.
  Send(ValidInvitation());
  EXPECT_FALSE(lobby->fields.has_value());
  EXPECT_TRUE(lobby->popUps.empty());

  GoTo("Lobby");
  Send(ValidInvitation());
  ASSERT_TRUE(lobby->fields.has_value());
  const TableInvitation& f = *lobby->fields;
  EXPECT_EQ(f.gameCode, "C03");
  EXPECT_EQ(f.address, "10.0.0.6");
  // Port and stake arrive as the texts "7002" and "500" and must come out as whole numbers.
  EXPECT_EQ(f.port, 7002);
  EXPECT_EQ(f.roomNo, "R-12");
  EXPECT_EQ(f.userImg, "/p/9.jpg");
  EXPECT_EQ(f.userNic, "Ana");
  EXPECT_EQ(f.gsCode, "GS2");
  EXPECT_EQ(f.stake, 500);
  // The pop-up is given the game code alone, and exactly once, although the message was sent in
  // two scenes.
  EXPECT_EQ(lobby->popUps, (std::vector<std::string>{"C03"}));
}

// Each case changes or removes one field of an otherwise acceptable invitation, so a case that
// gets through points at the one check that failed to stop it.
TEST_F(PushTest, AnInvitationThatIsMalformedOrNamesAnUnlistedServerOrGameIsDropped) {
  GoTo("Lobby");
  const std::pair<const char*, Invitation> cases[] = {
      {"port not whole",
       [] {
         auto m = ValidInvitation();
         m["port"] = "12a";
         return m;
       }()},
      {"stake not whole",
       [] {
         auto m = ValidInvitation();
         m["stake"] = "1.5";
         return m;
       }()},
      {"port too large",
       [] {
         auto m = ValidInvitation();
         // This is 4294967296 + 7002, that is 2^32 above the listed port. Cut down to 32 bits it
         // would become 7002 and match, so the range has to be checked before narrowing.
         m["port"] = "4294974298";
         return m;
       }()},
      {"unlisted address",
       [] {
         auto m = ValidInvitation();
         m["address"] = "evil.example";
         return m;
       }()},
      {"port of another entry",
       [] {
         auto m = ValidInvitation();
         m["port"] = "7001";
         return m;
       }()},
      {"unlisted code",
       [] {
         auto m = ValidInvitation();
         m["gsCode"] = "GS9";
         return m;
       }()},
      {"no port",
       [] {
         auto m = ValidInvitation();
         m.erase("port");
         return m;
       }()},
      {"another game",
       [] {
         auto m = ValidInvitation();
         m["gameCode"] = "C04";
         return m;
       }()},
      {"no game code",
       [] {
         auto m = ValidInvitation();
         m.erase("gameCode");
         return m;
       }()},
  };
  // The recorder is not reset between cases, so the first one that gets through also makes the
  // later ones fail; the first name reported is the one to look at.
  for (const auto& [name, message] : cases) {
    Send(message);
    EXPECT_FALSE(lobby->fields.has_value()) << name;
    EXPECT_TRUE(lobby->popUps.empty()) << name;
  }
  // Shows that the receiver still works after nine refusals. A count of one also confirms that
  // none of them left a pop-up behind.
  Send(ValidInvitation());
  EXPECT_EQ(lobby->popUps.size(), 1u);
}

TEST_F(PushTest, TheDevicesTokenIsKeptUnlessEmpty) {
  EXPECT_TRUE(w.outside.push->tokenRegistrationOnInit());
  // With the push service available, the hub's start also takes hold of the identity service; the
  // test without that service expects a null pointer here.
  EXPECT_EQ(w.hub->firebaseAuth, w.outside.identity);
  w.outside.push->SendToken("push-token-1");
  w.frames(2);
  EXPECT_EQ(w.hub->userPushToken, "push-token-1");
  // An empty token must not overwrite the one already held.
  w.outside.push->SendToken("");
  w.frames(2);
  EXPECT_EQ(w.hub->userPushToken, "push-token-1");
}

TEST(HubStartUp, SetsTheScreenAndThePlatformCodeOnItsFirstFrame) {
  Backend backend;
  World w(backend);
  w.frames(3);
  EXPECT_EQ(w.user->pltCode, "PCC");
  EXPECT_EQ(w.h.device().width(), 1280);
  EXPECT_EQ(w.h.device().height(), 720);  // 1280 / 16 * 9
  EXPECT_EQ(w.h.device().targetFrameRate(), 30);
  // Each flag is rewritten by every call of its kind, so it reports the last one: a later
  // resolution call with other values would turn fullScreen back to false.
  bool neverSleep = false, fullScreen = false;
  for (const auto& c : w.h.device().calls()) {
    if (c.what == "resolution") fullScreen = c.arg == "1280x720 full";
    if (c.what == "neversleep") neverSleep = c.arg == "on";
  }
  EXPECT_TRUE(fullScreen);
  EXPECT_TRUE(neverSleep);
  EXPECT_TRUE(w.outside.facebook->activated());
  EXPECT_TRUE(w.outside.facebook->nativeShare());
  // The division comes first: 62 * 9 = 558. Multiplying first would give 9000 / 16 = 562, so the
  // order of the integer operations matters.
  w.hub->ScreenSetResolution(1000);
  EXPECT_EQ(w.h.device().height(), 558);  // truncated: 1000 / 16 = 62
}

TEST(HubStartUp, ASettingOverridesThePlatformCode) {
  Backend backend;
  // The options are filled by position: data folder, app version, platform code, start hook. The
  // non-empty third value replaces the code that would be chosen at start.
  World w(backend, WorldOptions{{}, "1.0.12", "AND", nullptr});
  w.frames(2);
  EXPECT_EQ(w.user->pltCode, "AND");
}

TEST(HubStartUp, WithoutThePushServiceNoHandlersAndNoIdentityGoogleSignInFails) {
  Backend backend;
  WorldOptions o;
  // The hook runs before the world creates the hub, so the hub already finds the push service
  // unavailable during its own start-up.
  o.beforeStart = [](zbtest::FakeOutsideServices& s) { s.push->SetAvailable(false); };
  World w(backend, o);
  w.StartAtLogin();
  EXPECT_FALSE(w.outside.push->handlersAttached());
  EXPECT_EQ(w.hub->firebaseAuth, nullptr);
  ASSERT_TRUE(w.h.tap("googleLoginGo"));
  // The result can be ignored because pump itself records a test failure when the condition is not
  // reached.
  w.pump([&] { return !w.hub->isSocialTask && w.inScene("Login"); });
  // The sign-in has to end before the identity service is asked and before any log-in request
  // reaches the API.
  EXPECT_TRUE(w.outside.identity->idTokens().empty());
  EXPECT_TRUE(backend.paths().empty());
}

TEST(HubStartUp, WhileFacebooksScreensCoverTheGameTheGameStandsStill) {
  Backend backend;
  World w(backend);
  w.frames(2);
  // The argument tells whether the game is visible: false stops game time by setting the scale to
  // 0, true restores it to 1.
  w.outside.facebook->CoverGame(false);
  w.frames(2);
  EXPECT_EQ(w.h.engine().time().timeScale(), 0);
  w.outside.facebook->CoverGame(true);
  w.frames(2);
  EXPECT_EQ(w.h.engine().time().timeScale(), 1);
}

TEST(HubFacebook, BusinessIdsOfAnotherAppOnlySignTheAccountOutAgain) {
  Backend backend;
  World w(backend);
  w.h.engine().scenes().Register("Lobby", [](eng::Engine&) {});
  w.loading->SceneChange("Lobby");
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby"); }));
  // An empty first argument leaves out the entry for this app, so the answer lists a single id
  // that belongs to "other-app".
  w.outside.facebook->SetGraph("/me/ids_for_business", BusinessIds("", "fb-other-9"));
  // The test raises the spinner itself, so that the later check shows the failing path takes it
  // down.
  w.loading->Loading(true);
  w.hub->FBSignIn(true);
  // The flag is set within the call, before a frame has passed, so the wait below cannot finish on
  // its earlier value.
  EXPECT_TRUE(w.hub->isSocialTask);
  ASSERT_TRUE(w.pump([&] { return !w.hub->isSocialTask; }));
  EXPECT_EQ(w.outside.facebook->graphPaths(), (std::vector<std::string>{"/me/ids_for_business"}));
  EXPECT_EQ(w.hub->fbMergeId, "");
  EXPECT_EQ(w.outside.facebook->logOuts(), 1);
  EXPECT_FALSE(w.outside.facebook->IsLoggedIn());
  EXPECT_FALSE(w.spinnerShown());
  EXPECT_TRUE(w.inScene("Lobby"));
}

// The graph answer is readable JSON but has no "data" array, which is a different case from an
// array without this app's entry: here the sign-in falls back to the token's user id and goes on
// instead of signing out.
TEST(HubFacebook, WithoutAnIdsArrayTheAccessTokensUserIdIsUsed) {
  Backend backend;
  World w(backend);
  w.outside.facebook->SetLogIn(true, "fb-token-user");
  w.outside.facebook->SetGraph("/me/ids_for_business", R"({"error":"none here"})");
  w.frames(2);
  w.hub->FBSignIn(true);
  ASSERT_TRUE(w.pump([&] { return !w.hub->fbMergeId.empty(); }));
  EXPECT_EQ(w.hub->fbMergeId, "fb-token-user");
  // The flag is still up after the id has been found; obtaining the id alone does not end the
  // social task.
  EXPECT_TRUE(w.hub->isSocialTask);
}

TEST(HubFacebook, ACancelledSignInOnTheLogInScreenReloadsItWithClearedIds) {
  Backend backend;
  World w(backend);
  w.outside.facebook->SetLogIn(false, "");
  w.StartAtLogin();
  // Seeded so that the empty value checked below proves a reset and not merely an id that was
  // never set.
  w.hub->fbStandId = "left-over";
  ASSERT_TRUE(w.h.tap("fbLoginGo"));
  EXPECT_TRUE(w.spinnerShown());
  ASSERT_TRUE(w.pump([&] { return !w.hub->isSocialTask; }));
  EXPECT_EQ(w.hub->fbStandId, "");
  // Clearing the flag and finishing the reload are separate moments, so the scene is waited for as
  // well.
  ASSERT_TRUE(w.pump([&] { return w.inScene("Login"); }));
  // One trace comes from the start and one from the reload. Being in the log-in scene would not
  // prove a reload, since the test began there.
  EXPECT_EQ(std::count(w.traces.begin(), w.traces.end(), "scene Login"), 2);
  EXPECT_TRUE(backend.paths().empty());
  EXPECT_FALSE(w.spinnerShown());
}

// Starts in an empty lobby with a nickname full of characters that need escaping, so each share
// test also checks how the link is built.
class ShareTest : public ::testing::Test {
 protected:
  ShareTest() : w(backend) {
    w.h.engine().scenes().Register("Lobby", [](eng::Engine&) {});
    w.loading->SceneChange("Lobby");
    w.pump([&] { return w.inScene("Lobby"); });
    w.user->userNic = "Ana & Bo=1/ü";
  }
  // Builds the trace line that a toast leaves, using the text table, so the tests name the message
  // by its element and not by its wording.
  std::string Toast(const char* element) { return "toast " + w.text("S02", element); }

  Backend backend;
  World w;
  // The host is the pay host set by the world's configuration. In the nickname a space becomes
  // %20, "&" %26, "=" %3D and "/" %2F, while "ü" becomes its two UTF-8 bytes, %C3%BC. An unescaped
  // "&" or "=" would break up the query.
  const std::string link =
      "https://pay.zembrin.test/voucher/appView?userNic=Ana%20%26%20Bo%3D1%2F%C3%BC";
};

TEST_F(ShareTest, ASignedInPlayerSharesTheEncodedLinkAndIsToldItWorked) {
  w.hub->FBSignIn(false);
  ASSERT_TRUE(w.pump([&] { return w.outside.facebook->IsLoggedIn(); }));
  w.hub->FBShare();
  ASSERT_TRUE(w.pump([&] { return w.traced(Toast("112")); }));
  EXPECT_EQ(w.outside.facebook->sharedLinks(), (std::vector<std::string>{link}));
  // The player was signed in before sharing, so the share must leave that session alone.
  EXPECT_EQ(w.outside.facebook->logOuts(), 0);
}

TEST_F(ShareTest, ASignedOutPlayerSignsInSharesAndIsSignedOutAgain) {
  // The share itself is refused, which leads to the other toast. The sign-out must follow all the
  // same, because the sign-in was made only for this share.
  w.outside.facebook->SetShareError("refused");
  w.hub->FBShare();
  ASSERT_TRUE(w.pump([&] { return w.traced(Toast("111")); }));
  EXPECT_EQ(w.outside.facebook->logIns(), 1);
  EXPECT_EQ(w.outside.facebook->sharedLinks(), (std::vector<std::string>{link}));
  // The toast may show before the sign-out has run, so two more frames pass before counting.
  w.frames(2);
  EXPECT_EQ(w.outside.facebook->logOuts(), 1);
}

// A share by a signed-out player waits for the sign-in. When that fails the waiting share must be
// forgotten, or the next successful sign-in, made for another purpose, would send it.
TEST_F(ShareTest, AFailedSignInForAShareSharesNothingLater) {
  w.outside.facebook->SetLogIn(false, "");
  w.hub->FBShare();
  ASSERT_TRUE(w.pump([&] { return !w.hub->isSocialTask; }));
  w.outside.facebook->SetLogIn(true, "fb-1");
  w.hub->FBSignIn(false);
  w.pump([&] { return w.outside.facebook->IsLoggedIn(); });
  // Ten extra frames give a leftover share time to appear before its absence is checked.
  w.frames(10);
  EXPECT_TRUE(w.outside.facebook->sharedLinks().empty());
}

// Follows the chain from end to end: the Google step yields an id token, the identity service
// turns it into a user id, and the API first tries a log-in with it and then registers the new
// account.
TEST(HubGoogle, TheGoogleButtonSignsInThroughTheIdentityServiceAndRegistersTheAccount) {
  Backend backend;
  World w(backend);
  w.StartAtLogin();
  ASSERT_TRUE(w.h.tap("googleLoginGo"));
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby"); }));
  EXPECT_EQ(w.outside.google->configuredClientId(), "zb-google-client");
  EXPECT_EQ(w.outside.identity->idTokens(), (std::vector<std::string>{"google-id-token"}));
  EXPECT_TRUE(w.outside.analytics->collectionEnabled());
  EXPECT_EQ(w.outside.analytics->events(), (std::vector<std::string>{"Zembrin Firebase Test"}));
  EXPECT_EQ(w.hub->fireBaseTokenId, "identity-user-1");
  EXPECT_EQ(backend.postPaths().at(0), "/api/user/newLogin");
  EXPECT_EQ(backend.postPaths().at(1), "/api/user/newUserReg");
  EXPECT_EQ(backend.requestsTo("/api/user/newUserReg").at(0).field("userId"), "identity-user-1");
  // What is stored on the device is the reference code the API gave the account, not the identity
  // service's user id.
  EXPECT_EQ(w.prefs().GetString(LoginPrefs::GOO_ID), backend.api.accounts().at(0).refCode);
  EXPECT_EQ(w.prefs().GetInt(LoginPrefs::IS_LOGIN), 1);
  EXPECT_TRUE(w.user->isLinkGOO);

  // Logging out must end both sessions, the Google one and the identity one, and forget the user
  // id.
  w.hub->FireBaseLogOut();
  EXPECT_EQ(w.hub->fireBaseTokenId, "");
  EXPECT_EQ(w.outside.google->signOuts(), 1);
  EXPECT_EQ(w.outside.identity->signOuts(), 1);
}

TEST(HubGoogle, AFailedSignInAtEitherStepEndsAsFailed) {
  using GS = platform::GoogleSignInResult::Status;
  using IS = platform::IdentitySignInResult::Status;
  // One row of the table: how each of the two steps answers, and how often the identity service
  // should have been asked. The count is 0 when the Google step already ended the attempt and 1
  // when the second step was reached.
  struct Case {
    GS google;
    IS identity;
    std::string userId;
    size_t identityCalls;
  };
  for (const Case& c :
       {Case{GS::Cancelled, IS::Completed, "u", 0}, Case{GS::Failed, IS::Completed, "u", 0},
        Case{GS::Completed, IS::Failed, "u", 1}, Case{GS::Completed, IS::Completed, "", 1}}) {
    // Servers and client are built anew for each row, so no recorded call or sign-in state carries
    // over.
    Backend backend;
    World w(backend);
    w.outside.google->SetSignIn(c.google, "tok");
    w.outside.identity->SetSignIn(c.identity, c.userId);
    w.StartAtLogin();
    ASSERT_TRUE(w.h.tap("googleLoginGo"));
    ASSERT_TRUE(w.pump([&] { return !w.hub->isSocialTask && w.inScene("Login"); }));
    // Gives late effects a chance to show before checking that nothing happened.
    w.frames(5);
    EXPECT_EQ(w.outside.identity->idTokens().size(), c.identityCalls);
    EXPECT_EQ(w.hub->fireBaseTokenId, "");
    EXPECT_TRUE(w.outside.analytics->events().empty());
    EXPECT_TRUE(backend.paths().empty());
    EXPECT_FALSE(w.spinnerShown());
  }
}

// The API calls of the hub for a signed-in account of the canned API.
class HubCalls : public ::testing::Test {
 protected:
  // Skips the log-in: the account is created directly in the API and its session and auth code are
  // copied into the player's data after the hub's first frames. The platform code is left as the
  // start set it.
  HubCalls() : w(backend) {
    account = backend.api.AddAccount("GUE", "");
    w.frames(2);
    w.user->sessionId = account.sessionId;
    w.user->authCode = account.authCode;
  }
  // Runs a hub call as an engine task and steps frames until it ends. Returns false, with a
  // failure recorded, if the task is still running at pump's frame limit.
  bool Run(eng::Task t) {
    eng::TaskHandle task = w.h.engine().StartTask(std::move(t));
    return w.pump([&] { return !task.running(); });
  }

  Backend backend;
  World w;
  standin::LocalAccount account;
};

TEST_F(HubCalls, GetUserCashRefreshesTheChipsWithoutTheSpinner) {
  // A value that differs from the account's balance, so that a refresh is visible.
  w.user->cashAmt = 5;
  ASSERT_TRUE(Run(w.hub->GetUserCash()));
  EXPECT_EQ(w.user->cashAmt, 1000000);
  const auto r = backend.requestsTo("/api/cash/userCash").at(0);
  // The comparison covers the order of the fields as well as their names.
  EXPECT_EQ(r.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "authCode"}));
  EXPECT_FALSE(w.spinnerShown());

  // The API answers this one request with an error code; the amount held before the call must then
  // stay as it was.
  backend.api.OverrideOnce("/api/cash/userCash", Answer::Code(-5));
  w.user->cashAmt = 5;
  ASSERT_TRUE(Run(w.hub->GetUserCash()));
  EXPECT_EQ(w.user->cashAmt, 5);
}

TEST_F(HubCalls, SendTokenRegistersThePushToken) {
  // The start had set "PCC"; a different code shows that the request takes the value from the
  // player's data at the time of the call.
  w.user->pltCode = "AND";
  ASSERT_TRUE(Run(w.hub->SendToken("push-token-7")));
  const auto r = backend.requestsTo("/api/user/pushReg").at(0);
  EXPECT_EQ(r.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "gameCode",
                                                      "pltCode", "pushToken", "authCode"}));
  EXPECT_EQ(r.field("pushToken"), "push-token-7");
  EXPECT_EQ(r.field("pltCode"), "AND");
  EXPECT_EQ(backend.api.accounts().at(0).pushToken, "push-token-7");
}

TEST_F(HubCalls, APhotoIsUploadedAndRegisteredWithoutChangingTheSession) {
  const std::string jpeg = eng::EncodeJpeg(*MakeDefaultAvatars()[3]->texture);
  // With both flags false and JPEG bytes given, the picture goes out as a photo: first the file to
  // the image server, then its registration at the API.
  ASSERT_TRUE(Run(w.hub->ImageSetUpload(nullptr, false, false, jpeg)));
  EXPECT_EQ(backend.postPaths(),
            (std::vector<std::string>{"/image/imageUserReg", "/api/user/userImgReg"}));
  const auto up = backend.requestsTo("/image/imageUserReg").at(0);
  EXPECT_EQ(up.fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "transTime",
                                                       "authParam", "userImg"}));
  // The parameter is the MD5 of "1", the session id and the time, joined without separators:
  // session 42 and time 1000 would hash "1421000". The time is read back from the request because
  // the hash must use the very value that was sent.
  EXPECT_EQ(up.field("authParam"),
            com::qx::crypto::MD5Util::getMd5Hash("1" + std::to_string(account.sessionId) +
                                                 up.field("transTime")));
  const auto reg = backend.requestsTo("/api/user/userImgReg").at(0);
  EXPECT_EQ(reg.fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "imgSize", "userImg", "authCode"}));
  // The size is the number of encoded bytes, not pixels.
  EXPECT_EQ(reg.field("imgSize"), std::to_string(jpeg.size()));
  // The link and picture held for the session are untouched after the upload.
  EXPECT_EQ(w.user->userImgLink, "");
  EXPECT_EQ(w.user->userImg, nullptr);
}

TEST_F(HubCalls, AnUploadRefusedClearsThePictureAndRegistersNothing) {
  w.user->userImgLink = "/profile/old.jpg";
  backend.api.OverrideOnce("/image/imageBasicReg", Answer::Code(-3));
  // The flags send this picture to the basic-image address, along with the link of the picture it
  // replaces. The refusal stops the sequence before the second request.
  ASSERT_TRUE(Run(w.hub->ImageSetUpload(MakeDefaultAvatars()[0], true, true, "")));
  EXPECT_EQ(backend.requestsTo("/image/imageBasicReg").at(0).field("oldUserImg"),
            "/profile/old.jpg");
  EXPECT_EQ(w.user->userImgLink, "");
  EXPECT_EQ(backend.postPaths(), (std::vector<std::string>{"/image/imageBasicReg"}));
}

// A Facebook account's own picture, from an https address (the fake transport plays it).
TEST(HubUpload, AFacebookAccountUploadsItsFacebookPicture) {
  // Uses the harness with a scripted transport instead of a world, since the picture's https
  // address must be answered without a real server. The player's data is therefore filled by hand.
  zbtest::FakeOutsideServices outside;
  zbtest::Harness h;
  zbtest::FakeHttpScope http;
  CommonFunction* hub = CommonFunction::Instance();
  LoadingScene::Instance();
  UserData* user = UserData::Instance();
  user->imageServerurl = "https://image.test";
  user->apiServerUrl = "https://api.test";
  user->idType = "FAC";
  user->sessionId = 42;
  outside.facebook->SetGraph("/me/picture?type=square&height=256&width=256&redirect=false",
                             R"({"data":{"url":"https://graph.pictures.test/me.jpg"}})");
  // 64 * 48 pixels at 4 bytes each. JPEG does not keep pixel values exactly, so the picture is
  // recognised later by its dimensions.
  eng::Texture fbPicture{"fb", 64, 48, std::vector<uint8_t>(64 * 48 * 4, 200)};
  http->Script("https://graph.pictures.test/me.jpg",
               zbtest::Body(eng::EncodeJpeg(fbPicture), "image/jpeg"));
  http->Script("/imageBasicReg", zbtest::Json(R"({"code":0,"data":{"userImg":"/p/42.jpg"}})"));
  http->Script("/p/42.jpg", zbtest::Body(eng::EncodeJpeg(fbPicture), "image/jpeg"));
  http->Script("/user/userBasicImgReg", zbtest::Json(R"({"code":0})"));
  // As in the world's frames, callbacks of the services' thread are let through before each step.
  auto step = [&] {
    outside.WaitIdle();
    h.step();
  };
  hub->FBSignIn(false);
  // The upload needs a signed-in account to ask for its picture. The frame limit keeps a failed
  // sign-in from looping forever.
  for (int i = 0; i < 20 && !outside.facebook->IsLoggedIn(); ++i) step();

  // A default avatar is passed in, yet the account type "FAC" makes the call fetch and upload the
  // Facebook picture; the decoded file below tells which of them was sent.
  eng::TaskHandle task =
      h.engine().StartTask(hub->ImageSetUpload(MakeDefaultAvatars()[0], false, true, ""));
  for (int i = 0; i < 300 && task.running(); ++i) step();
  ASSERT_FALSE(task.running());
  const auto uploads = http->requestsTo("/imageBasicReg");
  ASSERT_EQ(uploads.size(), 1u);
  std::string file;
  // The form mixes plain fields with the file, so the file part is picked out by its flag.
  for (const auto& f : uploads[0].request.form)
    if (f.isFile) file = f.value;
  const auto sent = eng::DecodeImage(file);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->width, 64);
  EXPECT_EQ(sent->height, 48);
  // The new link is the one returned by the image server's answer, not the address the picture was
  // fetched from.
  EXPECT_EQ(user->userImgLink, "/p/42.jpg");
  EXPECT_EQ(http->requestsTo("/user/userBasicImgReg").size(), 1u);
}

}  // namespace
