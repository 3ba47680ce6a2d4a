// A device's first run as a guest and its second start, against the canned API over real HTTP.
#include <gtest/gtest.h>

#include "app/login_prefs.h"
#include "app/md5_util.h"
#include "engine/image_codec.h"
#include "login_test_support.h"
#include "testsupport/widget_reads.h"

namespace {

using logintest::Backend;
using logintest::World;
using logintest::WorldOptions;
namespace prefs = LoginPrefs;

std::vector<std::string> FieldNames(const standin::RecordedRequest& r) {
  return r.fieldNames();
}

// Runs a first-run guest registration to the lobby on `dataFolder`.
void FirstRunToLobby(Backend& backend, const std::filesystem::path& dataFolder) {
  // The World ends with this function. What stays for a second start is the folder with its stored
  // keys and the account inside the backend.
  World w(backend, {dataFolder});
  w.StartAtLogin();
  ASSERT_TRUE(w.h.tap("guestLoginGo"));
  ASSERT_TRUE(w.h.tap("alertOkBt"));
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby"); }));
}

TEST(LoginFirstRun, GuestRegistersUploadsAnAvatarChecksTheVersionAndReachesTheLobby) {
  Backend backend;
  World w(backend);
  // A set clock makes the start of the upload's transTime predictable.
  w.h.engine().wallClock().setLocal({2024, 3, 5, 7, 8, 9});
  w.StartAtLogin();
  EXPECT_EQ(w.h.text("versionTxt"), "v 1.0.12");
  for (const char* b : {"guestLoginGo", "fbLoginGo", "googleLoginGo", "provisionGo"})
    EXPECT_TRUE(w.h.isActive(b)) << b;
  EXPECT_FALSE(w.h.isActive("autoLoginGo"));
  EXPECT_EQ(zbtest::toggleIsOn(w.h, "provisionChk"), true);
  EXPECT_TRUE(w.user->isFirstUser);

  // No guest id yet: the alert asks first, and nothing is sent until OK.
  ASSERT_TRUE(w.h.tap("guestLoginGo"));
  EXPECT_EQ(w.h.text("alertTxt"), w.text("S01", "01"));
  EXPECT_EQ(w.h.text("alertOkTxt"), w.text("S02", "11"));
  EXPECT_EQ(w.h.text("alertCancelTxt"), w.text("S02", "12"));
  EXPECT_TRUE(w.traced("alert " + w.text("S01", "01")));
  w.frames(5);
  EXPECT_TRUE(backend.paths().empty());
  ASSERT_TRUE(w.h.tap("alertOkBt"));
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby"); }));
  EXPECT_TRUE(w.traced("scene Lobby"));

  // The order carries data: the registration opens the session that the upload names, and the
  // uploaded picture's link is then registered to the account. The version check comes last,
  // before the lobby.
  EXPECT_EQ(backend.postPaths(),
            (std::vector<std::string>{"/api/user/newUserReg", "/image/imageBasicReg",
                                      "/api/user/userBasicImgReg", "/api/game/gameVersion"}));
  ASSERT_EQ(backend.api.accounts().size(), 1u);
  const standin::LocalAccount account = backend.api.accounts()[0];

  const auto reg = backend.requestsTo("/api/user/newUserReg").at(0);
  EXPECT_EQ(FieldNames(reg), (std::vector<std::string>{"siteCode", "userId", "gameCode", "idType",
                                                       "pltCode", "version"}));
  EXPECT_EQ(reg.field("siteCode"), "1");
  EXPECT_EQ(reg.field("userId"), "");
  EXPECT_EQ(reg.field("gameCode"), "C03");
  EXPECT_EQ(reg.field("idType"), "GUE");
  EXPECT_EQ(reg.field("pltCode"), "PCC");
  EXPECT_EQ(reg.field("version"), "1.0.12");

  const auto upload = backend.requestsTo("/image/imageBasicReg").at(0);
  EXPECT_EQ(upload.contentType.rfind("multipart/form-data", 0), 0u);
  EXPECT_EQ(FieldNames(upload), (std::vector<std::string>{"siteCode", "sessionId", "transTime",
                                                          "oldUserImg", "authParam", "userImg"}));
  EXPECT_EQ(upload.field("sessionId"), std::to_string(account.sessionId));
  EXPECT_EQ(upload.field("oldUserImg"), "");
  const std::string t = upload.field("transTime");
  // Only the year down to the hour is compared, as the clock may have moved on from 07:08:09 by
  // the time of the upload. The full value has 14 digits, down to the seconds.
  EXPECT_EQ(t.rfind("2024030507", 0), 0u) << t;
  EXPECT_EQ(t.size(), 14u);
  // The hashed text is site code, session id and transTime joined without separators: session 5 at
  // 20240305070809 gives "1520240305070809".
  EXPECT_EQ(upload.field("authParam"),
            com::qx::crypto::MD5Util::getMd5Hash("1" + std::to_string(account.sessionId) + t));
  const standin::FormPart* file = nullptr;
  for (const auto& p : upload.form)
    if (p.name == "userImg") file = &p;
  // Stops the test when the form has no userImg part, before the pointer is used.
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->isFile);
  EXPECT_EQ(file->fileName, "user_profile.jpg");
  EXPECT_EQ(file->contentType, "image/jpg");
  // Decoding proves that the bytes are a real picture; the file name and content type alone would
  // not.
  const auto picture = eng::DecodeImage(file->value);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 128);

  const auto imgReg = backend.requestsTo("/api/user/userBasicImgReg").at(0);
  EXPECT_EQ(FieldNames(imgReg),
            (std::vector<std::string>{"siteCode", "sessionId", "userImg", "authCode"}));
  EXPECT_EQ(imgReg.field("userImg"), account.userImg);
  EXPECT_EQ(imgReg.field("authCode"), account.authCode);

  const auto version = backend.requestsTo("/api/game/gameVersion").at(0);
  EXPECT_EQ(FieldNames(version),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "version", "authCode"}));
  EXPECT_EQ(version.field("authCode"), account.authCode);

  // The session record and the device's preferences.
  EXPECT_EQ(w.user->sessionId, account.sessionId);
  EXPECT_EQ(w.user->refCode, account.refCode);
  EXPECT_EQ(w.user->userImgLink, account.userImg);
  ASSERT_NE(w.user->userImg, nullptr);
  EXPECT_EQ(w.user->userImg->width, 128);
  EXPECT_EQ(w.user->serverAppVersion, "1.0.12");
  EXPECT_EQ(w.prefs().GetString(prefs::FIRST_REG), "Y");
  EXPECT_EQ(w.prefs().GetString(prefs::GUEST_ID), account.refCode);
  EXPECT_EQ(w.prefs().GetString(prefs::LAST_LOGIN), "GUE");
  EXPECT_EQ(w.prefs().GetString(prefs::MUSIC), "Y");
  EXPECT_EQ(w.prefs().GetString(prefs::FX), "Y");
  EXPECT_EQ(w.prefs().GetString(prefs::LANGUAGE), "eng");
  // This key is set to 1 by a Facebook log-in; a guest's must leave it absent.
  EXPECT_FALSE(w.prefs().HasKey(prefs::IS_LOGIN));
  EXPECT_FALSE(w.spinnerShown());
}

TEST(LoginFirstRun, ASecondStartShowsNoButtonsAndLogsInByItselfAfterOneAndAHalfSeconds) {
  Backend backend;
  zbtest::TempDir device;
  FirstRunToLobby(backend, device.path());
  // The backend keeps the requests of both starts in one list, so this count marks where the
  // second start begins.
  const size_t firstRunRequests = backend.paths().size();
  const standin::LocalAccount account = backend.api.accounts().at(0);

  World w(backend, {device.path()});
  w.loading->SceneChange("Login");
  // The version text is filled when the screen comes up, so the first frame that shows it is the
  // zero point for the delay measured below.
  ASSERT_TRUE(w.pump([&] { return !w.h.text("versionTxt").empty(); }));
  const double started = w.h.engine().time().time();  // the screen's first frame
  for (const char* b :
       {"guestLoginGo", "fbLoginGo", "googleLoginGo", "loginButtonBG", "provisionGo", "alertGo"})
    EXPECT_FALSE(w.h.isActive(b)) << b;
  EXPECT_TRUE(w.h.isActive("autoLoginGo"));
  EXPECT_FALSE(w.user->isFirstUser);

  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby"); }));
  const auto& calls = w.http->started();
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(calls[0].url.find("/user/newLogin"), std::string::npos);
  // Both times are game time, so the speed of the real HTTP exchange does not affect the result,
  // and the tolerance can be tiny.
  EXPECT_NEAR(calls[0].gameTime - started, 1.5, 1e-9);

  // The account's picture comes down before the lobby; nothing is uploaded again.
  const std::vector<std::string> all = backend.paths();
  const std::vector<std::string> second(all.begin() + static_cast<long>(firstRunRequests),
                                        all.end());
  // There is no registration and no upload this time. The picture is fetched from "/image"
  // followed by the link stored with the account.
  EXPECT_EQ(second, (std::vector<std::string>{"/api/user/newLogin", "/image" + account.userImg,
                                              "/api/game/gameVersion"}));
  // The first run only registered, so the first log-in on record belongs to this second start.
  const auto login = backend.requestsTo("/api/user/newLogin").at(0);
  EXPECT_EQ(FieldNames(login), (std::vector<std::string>{"siteCode", "userId", "gameCode", "idType",
                                                         "pltCode", "version"}));
  EXPECT_EQ(login.field("userId"), account.refCode);
  EXPECT_EQ(login.field("idType"), "GUE");
  ASSERT_NE(w.user->userImg, nullptr);
  EXPECT_EQ(w.user->userImg->width, 128);
  EXPECT_EQ(w.user->userImgLink, account.userImg);
  ASSERT_TRUE(w.user->loginScrollMessage.has_value());
  EXPECT_EQ((*w.user->loginScrollMessage)[1], "Welcome to the local server.");
  EXPECT_EQ(w.user->musicYN, "Y");
}

TEST(LoginFirstRun, TheSplashPlaysItsVoiceFadesInAndChangesToTheLogInScene) {
  Backend backend;
  World w(backend);
  w.h.loadScene("Splash");
  ASSERT_TRUE(w.pump([&] { return w.inScene("Login"); }));
  const auto plays = eng::GetAudioLog(w.h.engine()).playsOf("Sounds/Lobby/Voice/voice_Splash");
  ASSERT_EQ(plays.size(), 1u);
  // The voice belongs one second in, at the end of the opening wait; the tolerance allows for
  // whole frames.
  EXPECT_NEAR(plays[0].time, 1.0, 0.05);
  // 1 s, the clip's 2.5 s of fade, 1 s more, then the change itself.
  EXPECT_GE(w.h.engine().time().time(), 4.5);
  // The waits and the fade add up to 4.5 s, which leaves two seconds for the scene change.
  EXPECT_LT(w.h.engine().time().time(), 6.5);
  EXPECT_TRUE(w.traced("scene Login"));
}

TEST(LoginFirstRun, TheSplashPictureIsOpaqueOnceTheFadeHasRun) {
  Backend backend;
  World w(backend);
  w.h.loadScene("Splash");
  // Two frames in, the opening wait is still running, so the picture must be fully transparent.
  w.frames(2);
  EXPECT_EQ(zbtest::imageAlpha(w.h, "splashImg"), 0.0f);
  // At 30 frames a second this is four seconds: past the end of the fade at 3.5 s, but before 4.5
  // s, when the splash starts to give way to the log-in scene.
  w.frames(30 * 4);  // 1 s wait and 2.5 s fade
  EXPECT_EQ(zbtest::imageAlpha(w.h, "splashImg"), 1.0f);
}

TEST(LoginFirstRun, TheTermsToggleGatesTheButtonsAndItsLinkOpensTheTermsPage) {
  Backend backend;
  World w(backend);
  w.StartAtLogin();
  ASSERT_TRUE(w.h.setToggle("provisionChk", false));
  // A refused tap returns false. All three log-in buttons must refuse while the terms are not
  // accepted.
  EXPECT_FALSE(w.h.tap("guestLoginGo"));
  EXPECT_FALSE(w.h.tap("fbLoginGo"));
  EXPECT_FALSE(w.h.tap("googleLoginGo"));
  ASSERT_TRUE(w.h.setToggle("provisionChk", true));
  // Switching the toggle back on must be enough for the button to work again, with no reload of
  // the scene.
  EXPECT_TRUE(w.h.tap("guestLoginGo"));

  ASSERT_TRUE(zbtest::clickLink(w.h, "termsTxt", "link_1"));
  // Checked first because back() on an empty list is undefined behaviour.
  ASSERT_FALSE(w.h.device().calls().empty());
  EXPECT_EQ(w.h.device().calls().back().what, "open");
  EXPECT_EQ(w.h.device().calls().back().arg, "https://www.zembrin.test/member/member_eula.html");
}

TEST(LoginFirstRun, TheGuestAlertsCancelClosesItAndSendsNothing) {
  Backend backend;
  World w(backend);
  w.StartAtLogin();
  ASSERT_TRUE(w.h.tap("guestLoginGo"));
  ASSERT_TRUE(w.h.tap("alertCancelBt"));
  EXPECT_FALSE(w.h.isActive("alertGo"));
  // Gives a request that the cancelled alert might still have started time to reach the backend.
  w.frames(10);
  EXPECT_TRUE(backend.paths().empty());
  EXPECT_FALSE(w.spinnerShown());
}

TEST(LoginFirstRun, AStoredLanguageOtherThanEnglishSelectsTheNationalTexts) {
  Backend backend;
  zbtest::TempDir device;
  {
    eng::Prefs stored(device.path());
    // Only the language is stored, so the device still counts as a first run. The stored "ind" is
    // not used as it stands: the session's language type becomes "nat".
    stored.SetString(LoginPrefs::LANGUAGE, "ind");
  }
  World w(backend, {device.path()});
  w.StartAtLogin();
  EXPECT_EQ(w.user->languageType, "nat");
}

}  // namespace
