// The log-in's answers other than a plain success: no answer, unknown and suspended accounts,
// other codes, and the answers after which the screen must not stay under the spinner.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "app/login_prefs.h"
#include "login_test_support.h"

namespace {

using logintest::Backend;
using logintest::BusinessIds;
using logintest::World;
using standin::Answer;
namespace prefs = LoginPrefs;

// Expected when the info host gives no answer either, so there is no notice to show.
const char* const kNotConnected =
    "You are not connected with the game server.\nPlease check your connection.";
const char* const kPicturePath = "/me/picture?type=square&height=256&width=256&redirect=false";

// A device that logged in as a guest before: the account exists and the keys are stored.
standin::LocalAccount ReturningGuest(Backend& backend, const std::filesystem::path& folder) {
  // The API's own refCode for the account is stored as the guest id, so the automatic log-in sends
  // an id that the API knows.
  standin::LocalAccount a = backend.api.AddAccount("GUE", "");
  // The keys must be in the folder before a World is built on it, so tests call this first.
  eng::Prefs stored(folder);
  stored.SetString(prefs::FIRST_REG, "Y");
  stored.SetString(prefs::GUEST_ID, a.refCode);
  stored.SetString(prefs::LAST_LOGIN, "GUE");
  stored.SetString(prefs::MUSIC, "Y");
  stored.SetString(prefs::FX, "Y");
  stored.SetString(prefs::LANGUAGE, "eng");
  return a;
}

size_t Count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<size_t>(std::count(v.begin(), v.end(), s));
}

// This alert has the single check button without the OK and Cancel group. The spinner is part of
// the test because an alert beneath it would still count as active.
bool ServerErrorShown(World& w) {
  return w.h.isActive("alertCheckBt") && !w.h.isActive("alertOCBtGo") && !w.spinnerShown();
}

// A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs on
// to its next line.
void TapGuestAndOk(World& w) {
  ASSERT_TRUE(w.h.tap("guestLoginGo"));
  ASSERT_TRUE(w.h.tap("alertOkBt"));
}

TEST(LoginFailures, NoAnswerAskTheInfoHostThenShowItsNoticeWhoseButtonQuits) {
  Backend backend;
  // Override holds for every request to the path, where OverrideOnce serves a single one, so the
  // repeats are closed as well.
  backend.api.Override("/api/user/newUserReg", Answer::Close());
  backend.api.Override(
      "/info/noti/sysNoti",
      Answer::Json(
          {{"code", 0}, {"data", {{"check", "P"}, {"msg", "Back at 10:00 after works."}}}}));
  World w(backend);
  w.StartAtLogin();
  TapGuestAndOk(w);
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("alertCheckBt"); }));
  // The registration goes out four times, the first try and three repeats, before the info host is
  // asked. That host answers, so one request to it is enough.
  EXPECT_EQ(backend.paths(),
            (std::vector<std::string>{"/api/user/newUserReg", "/api/user/newUserReg",
                                      "/api/user/newUserReg", "/api/user/newUserReg",
                                      "/info/noti/sysNoti"}));
  const auto noti = backend.requestsTo("/info/noti/sysNoti").at(0);
  EXPECT_EQ(noti.fieldNames(), (std::vector<std::string>{"siteCode", "gameCode"}));
  EXPECT_EQ(w.h.text("alertTxt"), "Back at 10:00 after works.");
  EXPECT_EQ(w.h.text("alertCheckTxt"), w.text("S02", "11"));
  EXPECT_TRUE(ServerErrorShown(w));
  EXPECT_TRUE(w.traced("alert Back at 10:00 after works."));
  // Showing the notice must not quit by itself; the request to quit comes from the button.
  EXPECT_FALSE(w.h.device().quitRequested());
  ASSERT_TRUE(w.h.tap("alertCheckBt"));
  EXPECT_TRUE(w.h.device().quitRequested());
}

TEST(LoginFailures, TheInfoHostsNoticeIsShownAsSentWithNoTagApplied) {
  // If the tags were applied, the zero size and the fully transparent colour would hide words.
  // Visible text and a width equal to those of the raw string show that the tags stay plain
  // characters.
  const std::string notice = "<size=0>Back</size> at <color=#00000000>10:00</color>";
  Backend backend;
  backend.api.Override("/api/user/newUserReg", Answer::Close());
  backend.api.Override("/info/noti/sysNoti",
                       Answer::Json({{"code", 0}, {"data", {{"check", "E"}, {"msg", notice}}}}));
  World w(backend);
  w.StartAtLogin();
  TapGuestAndOk(w);
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("alertCheckBt"); }));
  const eng::Text* alert = w.h.find("alertTxt")->GetComponent<eng::Text>();
  EXPECT_EQ(alert->visibleText(), notice);
  EXPECT_FLOAT_EQ(alert->preferredWidth(), eng::MeasureText(notice, alert->fontSize).x);
  EXPECT_TRUE(w.traced("alert " + notice));
}

TEST(LoginFailures, NoAnswerAtAllToTheAutomaticLogInShowsTheNotConnectedText) {
  Backend backend;
  zbtest::TempDir device;
  // With a stored guest the log-in starts by itself, so this test taps nothing.
  ReturningGuest(backend, device.path());
  backend.api.Override("/api/user/newLogin", Answer::Close());
  backend.api.Override("/info/noti/sysNoti", Answer::Close());
  World w(backend, {device.path()});
  w.StartAtLogin();
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("alertCheckBt"); }));
  const auto paths = backend.paths();
  // Each of the two hosts gets its own four tries; the fixed text comes up only after both have
  // run out.
  EXPECT_EQ(Count(paths, "/api/user/newLogin"), 4u);
  EXPECT_EQ(Count(paths, "/info/noti/sysNoti"), 4u);
  EXPECT_EQ(w.h.text("alertTxt"), kNotConnected);
  EXPECT_TRUE(ServerErrorShown(w));
  // The stored state stays for the next start.
  EXPECT_EQ(w.prefs().GetString(prefs::FIRST_REG), "Y");
}

TEST(LoginFailures, MinusHundredWithAFacebookTokenRegistersThatAccount) {
  Backend backend;
  World w(backend);
  w.outside.facebook->SetLogIn(true, "fb-77");
  w.outside.facebook->SetGraph("/me/ids_for_business", BusinessIds("fb-77-app"));
  // A picture address that is not https is never fetched; the default avatar goes up.
  w.outside.facebook->SetGraph(
      kPicturePath, R"({"data":{"url":")" + backend.server.url("/image/fb.jpg") + R"("}})");
  w.StartAtLogin();
  ASSERT_TRUE(w.h.tap("fbLoginGo"));
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby"); }));

  EXPECT_EQ(w.outside.facebook->permissions(), (std::vector<std::string>{"public_profile"}));
  // No account was added to the API, so the log-in finds none and a registration follows. From
  // there the steps are those of a guest's first run: picture upload, picture registration,
  // version check.
  EXPECT_EQ(backend.postPaths(),
            (std::vector<std::string>{"/api/user/newLogin", "/api/user/newUserReg",
                                      "/image/imageBasicReg", "/api/user/userBasicImgReg",
                                      "/api/game/gameVersion"}));
  const auto login = backend.requestsTo("/api/user/newLogin").at(0);
  // The id from the business list is sent, not the fb-77 given to SetLogIn.
  EXPECT_EQ(login.field("userId"), "fb-77-app");
  EXPECT_EQ(login.field("idType"), "FAC");
  // The list has one id here, so anUserId is absent altogether rather than sent without a value.
  EXPECT_EQ(login.fieldNames(), (std::vector<std::string>{"siteCode", "userId", "gameCode",
                                                          "idType", "pltCode", "version"}));
  const auto reg = backend.requestsTo("/api/user/newUserReg").at(0);
  EXPECT_EQ(reg.field("userId"), "fb-77-app");
  EXPECT_EQ(reg.field("idType"), "FAC");
  EXPECT_EQ(Count(backend.paths(), "/image/fb.jpg"), 0u);
  EXPECT_EQ(Count(w.outside.facebook->graphPaths(), kPicturePath), 1u);

  const standin::LocalAccount account = backend.api.accounts().at(0);
  EXPECT_EQ(w.prefs().GetInt(prefs::IS_LOGIN), 1);
  // The stored id is the refCode that the API gave the account, not the Facebook id used to
  // register it.
  EXPECT_EQ(w.prefs().GetString(prefs::FAC_ID), account.refCode);
  EXPECT_EQ(w.prefs().GetString(prefs::LAST_LOGIN), "FAC");
  EXPECT_EQ(w.prefs().GetString(prefs::FIRST_REG), "Y");
  EXPECT_FALSE(w.prefs().HasKey(prefs::GUEST_ID));
  EXPECT_TRUE(w.user->isLinkFB);
  EXPECT_FALSE(w.user->isLinkGOO);
}

TEST(LoginFailures, AFacebookLogInSendsTheOtherAppsIdOnlyWhenThereIsOne) {
  Backend backend;
  // The account exists beforehand, so the log-in succeeds and no registration is needed.
  backend.api.AddAccount("FAC", "fb-77-app");
  World w(backend);
  w.outside.facebook->SetLogIn(true, "fb-77");
  w.outside.facebook->SetGraph("/me/ids_for_business", BusinessIds("fb-77-app", "fb-77-other"));
  w.StartAtLogin();
  ASSERT_TRUE(w.h.tap("fbLoginGo"));
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby"); }));
  const auto login = backend.requestsTo("/api/user/newLogin").at(0);
  // Compared with the one-id case, anUserId appears between userId and gameCode. The comparison
  // covers order as well as presence, so moving a field in the request fails here.
  EXPECT_EQ(login.fieldNames(),
            (std::vector<std::string>{"siteCode", "userId", "anUserId", "gameCode", "idType",
                                      "pltCode", "version"}));
  EXPECT_EQ(login.field("anUserId"), "fb-77-other");
  EXPECT_EQ(w.hub->fbStandId, "fb-77-other");
  EXPECT_TRUE(w.hub->isSocialTask);  // stays set after a successful sign-in
}

// The parameter is the code that the log-in answers with; both values must lead to the same steps.
class LoginSuspended : public ::testing::TestWithParam<int> {};

TEST_P(LoginSuspended, ToastsSignsOutAndDeletesThePreferences) {
  Backend backend;
  backend.api.AddAccount("FAC", "fb-77-app");
  // Served once, with the account present: a second log-in would succeed and reach the lobby. The
  // list of posts at the end shows that none is sent.
  backend.api.OverrideOnce("/api/user/newLogin", Answer::Code(GetParam()));
  World w(backend);
  w.outside.facebook->SetLogIn(true, "fb-77");
  w.outside.facebook->SetGraph("/me/ids_for_business", BusinessIds("fb-77-app"));
  w.StartAtLogin();
  ASSERT_TRUE(w.h.tap("fbLoginGo"));
  const std::string toast = "toast This account has been suspended[Contact CS Team]";
  ASSERT_TRUE(w.pump([&] { return w.traced(toast); }));
  EXPECT_EQ(w.outside.facebook->logOuts(), 0);  // not before the toast has gone
  // The sign-out comes later than the toast, so it needs a wait of its own; checking straight
  // after the toast would fail.
  ASSERT_TRUE(w.pump([&] { return w.outside.facebook->logOuts() == 1; }));
  EXPECT_EQ(w.hub->fbMergeId, "");
  EXPECT_FALSE(w.prefs().HasKey(prefs::LAST_LOGIN));
  EXPECT_FALSE(w.prefs().HasKey(prefs::LANGUAGE));
  EXPECT_FALSE(w.prefs().HasKey(prefs::MUSIC));
  // A fresh log-in scene with the buttons of a first run.
  ASSERT_TRUE(w.pump([&] { return w.inScene("Login") && w.h.isActive("guestLoginGo"); }));
  // The search starts at the toast because the trace already holds a "scene Login" from the first
  // start, which would match whether or not the scene was loaded again.
  const auto toastAt = w.traces.begin() + static_cast<long>(w.traceIndex(toast));
  EXPECT_NE(std::find(toastAt, w.traces.end(), "scene Login"), w.traces.end());
  EXPECT_EQ(backend.postPaths(), (std::vector<std::string>{"/api/user/newLogin"}));
}

INSTANTIATE_TEST_SUITE_P(Codes, LoginSuspended, ::testing::Values(-200, -300));

TEST(LoginFailures, MinusHundredWithoutASocialTokenForgetsTheDeviceAndStartsAfresh) {
  Backend backend;
  zbtest::TempDir device;
  ReturningGuest(backend, device.path());
  // The same code that makes a Facebook log-in register has another result for a guest with no
  // social token: the stored keys are erased and the first-run buttons come back. With FIRST_REG
  // gone, no automatic log-in follows.
  backend.api.OverrideOnce("/api/user/newLogin", Answer::Code(-100));
  World w(backend, {device.path()});
  w.StartAtLogin();
  ASSERT_TRUE(w.pump([&] { return w.inScene("Login") && w.h.isActive("guestLoginGo"); }));
  EXPECT_FALSE(w.prefs().HasKey(prefs::FIRST_REG));
  EXPECT_FALSE(w.prefs().HasKey(prefs::GUEST_ID));
  EXPECT_TRUE(w.user->isFirstUser);
}

TEST(LoginFailures, AnUnlistedCodeReloadsTheSceneAndTheAutomaticLogInTriesAgain) {
  Backend backend;
  zbtest::TempDir device;
  ReturningGuest(backend, device.path());
  // The code is served once. The first log-in gets -7 and the scene loads again; the second log-in
  // reaches the real account and goes on to the lobby. That makes two requests and two "scene
  // Login" traces.
  backend.api.OverrideOnce("/api/user/newLogin", Answer::Code(-7));
  World w(backend, {device.path()});
  w.StartAtLogin();
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby"); }));
  EXPECT_EQ(Count(backend.paths(), "/api/user/newLogin"), 2u);
  EXPECT_EQ(Count(w.traces, "scene Login"), 2u);
  // The stored keys have to survive the reload, since the second automatic log-in depends on them.
  EXPECT_EQ(w.prefs().GetString(prefs::FIRST_REG), "Y");
}

// Answers after which nothing on the screen could go on: each ends at the server-error alert.
struct StuckCase {
  const char* name;
  bool returning;  // an automatic guest log-in; otherwise a first-run guest registration
  const char* path;
  Answer answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StuckCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const StuckCase& c, std::ostream* os) {
  *os << c.name;
}

class LoginNeverStuck : public ::testing::TestWithParam<StuckCase> {};

TEST_P(LoginNeverStuck, EndsAtTheServerErrorAlert) {
  const StuckCase& c = GetParam();
  Backend backend;
  // The folder is passed to the World in both cases; left empty, it makes a first run.
  zbtest::TempDir device;
  if (c.returning) ReturningGuest(backend, device.path());
  backend.api.Override(c.path, c.answer);
  World w(backend, {device.path()});
  w.StartAtLogin();
  // A returning guest logs in without help, while a first run waits for the button and the OK.
  if (!c.returning) TapGuestAndOk(w);
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("alertCheckBt"); }));
  EXPECT_TRUE(ServerErrorShown(w));
  EXPECT_TRUE(w.inScene("Login"));
  // The info host is asked even where the API did answer, as with code 500 or 9999, and not just
  // after a closed connection. The count is a minimum, so repeats are allowed.
  EXPECT_GE(Count(backend.paths(), "/info/noti/sysNoti"), 1u);
  // The alert must also last: these frames give a late reload or another log-in time to replace
  // it.
  w.frames(60);
  EXPECT_TRUE(w.inScene("Login"));
  EXPECT_TRUE(ServerErrorShown(w));
}

// The two version cases let the log-in itself succeed and fail the step after it, so they cover an
// alert raised with a session already open. The case names become test names, which GoogleTest
// limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoginNeverStuck,
    ::testing::Values(
        StuckCase{"GuestRegistration500", false, "/api/user/newUserReg", Answer::Code(500)},
        StuckCase{"RegistrationOtherCode", false, "/api/user/newUserReg", Answer::Code(-9)},
        StuckCase{"LogInTakenOver", true, "/api/user/newLogin", Answer::Code(9999)},
        StuckCase{"VersionNotZero", true, "/api/game/gameVersion", Answer::Code(-1)},
        StuckCase{"VersionNoAnswer", true, "/api/game/gameVersion", Answer::Close()}),
    [](const ::testing::TestParamInfo<StuckCase>& i) { return std::string(i.param.name); });

// Returns the whole file, so a comparison catches a change to any key and not just to those a test
// names. A file that cannot be opened reads as empty text, so one that is absent before and after
// compares equal.
std::string PrefsFile(World& w) {
  std::ifstream in(w.prefs().file());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Code 0 whose data does not name an account, to a log-in or a registration: the server-error
// alert, and the stored keys as they were (a returning guest keeps the id of its account).
struct NoDataCase {
  const char* name;
  Answer answer;
};

void PrintTo(const NoDataCase& c, std::ostream* os) {
  *os << c.name;
}

// The bool chooses the request that gets the bad answer: true for a returning guest's log-in,
// false for a first-run registration.
class LoginCodeZeroWithoutData : public ::testing::TestWithParam<std::tuple<bool, NoDataCase>> {};

TEST_P(LoginCodeZeroWithoutData, StoresNothingAndEndsAtTheServerErrorAlert) {
  const auto& [returning, c] = GetParam();
  Backend backend;
  zbtest::TempDir device;
  std::string guestId;
  if (returning) guestId = ReturningGuest(backend, device.path()).refCode;
  backend.api.Override(returning ? "/api/user/newLogin" : "/api/user/newUserReg", c.answer);
  World w(backend, {device.path()});
  w.StartAtLogin();
  // Taken once the log-in scene is up and before the guest button is tapped, so the comparison
  // shows what the answer changed and not what the start wrote.
  const std::string before = PrefsFile(w);
  if (!returning) TapGuestAndOk(w);
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("alertCheckBt"); }));
  EXPECT_TRUE(ServerErrorShown(w));
  EXPECT_EQ(PrefsFile(w), before);
  EXPECT_EQ(w.prefs().GetString(prefs::GUEST_ID), guestId);
  // The version check follows a successful log-in, so no request for it shows that the flow
  // stopped at the bad answer.
  EXPECT_EQ(Count(backend.paths(), "/api/game/gameVersion"), 0u);
  EXPECT_EQ(w.user->sessionId, 0);
}

TEST(LoginFailures, AfterACodeZeroWithoutDataTheNextStartFindsTheGuestAccountAgain) {
  Backend backend;
  zbtest::TempDir device;
  const std::string guestId = ReturningGuest(backend, device.path()).refCode;
  // Only the first start gets the bare code; the second gets the API's real answer for the stored
  // account.
  backend.api.OverrideOnce("/api/user/newLogin", Answer::Code(0));
  {
    // This World is destroyed at the end of the block, before the next one opens the same folder,
    // just as an app is closed and started again.
    World first(backend, {device.path()});
    first.StartAtLogin();
    ASSERT_TRUE(first.pump([&] { return first.h.isActive("alertCheckBt"); }));
  }
  World next(backend, {device.path()});
  next.StartAtLogin();
  ASSERT_TRUE(next.pump([&] { return next.inScene("Lobby"); }));
  EXPECT_EQ(next.user->refCode, guestId);
  // The backend records both starts, so back() picks the request of the second one.
  EXPECT_EQ(backend.requestsTo("/api/user/newLogin").back().field("userId"), guestId);
}

// Two entry paths times five answers make ten tests. The last two cases each spoil one half of the
// account: a session without a refCode, then a refCode with session 0. Either alone must count as
// no account.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoginCodeZeroWithoutData,
    ::testing::Combine(
        ::testing::Bool(),
        ::testing::Values(
            NoDataCase{"CodeOnly", Answer::Code(0)},
            NoDataCase{"EmptyObject", Answer::EmptyObject()},
            NoDataCase{"DataNotAnObject", Answer::Json({{"code", 0}, {"data", "none"}})},
            NoDataCase{"NoRefCode", Answer::Json({{"code", 0}, {"data", {{"sessionId", 5}}}})},
            NoDataCase{
                "NoSession",
                Answer::Json({{"code", 0}, {"data", {{"refCode", "R-9"}, {"sessionId", 0}}}})})),
    [](const auto& i) {
      // The same five names occur on both paths, and the prefix keeps the test names unique: true
      // with CodeOnly gives LogInCodeOnly, false gives RegistrationCodeOnly.
      return std::string(std::get<0>(i.param) ? "LogIn" : "Registration") +
             std::get<1>(i.param).name;
    });

// A server that answers every log-in -100 and every registration 500: one round, then the
// server-error alert.
class LoginRegistrationPingPong : public ::testing::TestWithParam<std::string> {};

TEST_P(LoginRegistrationPingPong, EndsAfterOneRoundAtTheServerErrorAlert) {
  Backend backend;
  backend.api.Override("/api/user/newLogin", Answer::Code(-100));
  backend.api.Override("/api/user/newUserReg", Answer::Code(500));
  World w(backend);
  w.outside.facebook->SetLogIn(true, "fb-77");
  w.outside.facebook->SetGraph("/me/ids_for_business", BusinessIds("fb-77-app"));
  w.StartAtLogin();
  ASSERT_TRUE(w.h.tap(GetParam()));
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("alertCheckBt"); }));
  EXPECT_TRUE(ServerErrorShown(w));
  // Waiting on after the alert gives a second round time to show up in the list checked next.
  w.frames(90);
  // The log-in gets -100 and leads to a registration; its 500 leads back to one more log-in. The
  // second -100 must stop there and ask the info host, because registering again would repeat the
  // loop for as long as the server gave these answers.
  EXPECT_EQ(backend.postPaths(),
            (std::vector<std::string>{"/api/user/newLogin", "/api/user/newUserReg",
                                      "/api/user/newLogin", "/info/noti/sysNoti"}));
  EXPECT_TRUE(ServerErrorShown(w));
  EXPECT_FALSE(w.prefs().HasKey(prefs::FIRST_REG));
}

// The values are the names of the buttons to tap; both social log-ins must stop after the same
// four requests.
INSTANTIATE_TEST_SUITE_P(Buttons, LoginRegistrationPingPong,
                         ::testing::Values("fbLoginGo", "googleLoginGo"));

TEST(LoginFailures, MinusHundredToAGuestWhileASocialTokenIsHeldEndsAtTheServerErrorAlert) {
  Backend backend;
  zbtest::TempDir device;
  ReturningGuest(backend, device.path());
  backend.api.OverrideOnce("/api/user/newLogin", Answer::Code(-100));
  World w(backend, {device.path()});
  w.outside.facebook->SetLogIn(true, "fb-77");
  w.outside.facebook->SetGraph("/me/ids_for_business", BusinessIds("fb-77-app"));
  w.StartAtLogin();
  w.hub->FBSignIn(true);  // signed in to Facebook before the automatic guest log-in runs
  // The Facebook id has to be in place before the guest log-in is answered. Otherwise the -100
  // would be handled as in the case without a social token, and the stored keys would be erased.
  ASSERT_TRUE(w.pump([&] { return !w.hub->fbMergeId.empty(); }, 30));
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("alertCheckBt"); }));
  EXPECT_TRUE(ServerErrorShown(w));
  // There is no newUserReg here: the -100 answered a guest's log-in, so the Facebook account held
  // at the time must not be registered in its place.
  EXPECT_EQ(backend.postPaths(),
            (std::vector<std::string>{"/api/user/newLogin", "/info/noti/sysNoti"}));
  EXPECT_EQ(backend.requestsTo("/api/user/newLogin").at(0).field("idType"), "GUE");
}

TEST(LoginFailures, AnAutomaticGuestLogInWithoutAStoredGuestIdDoesNotLeaveTheSpinnerUp) {
  Backend backend;
  zbtest::TempDir device;
  {
    // These two keys say that a guest logged in before, but GUEST_ID is left out, so the automatic
    // log-in has no id to send.
    eng::Prefs stored(device.path());
    stored.SetString(prefs::FIRST_REG, "Y");
    stored.SetString(prefs::LAST_LOGIN, "GUE");
  }
  World w(backend, {device.path()});
  w.StartAtLogin();
  // At 30 frames a second this is two seconds, longer than the second and a half after which the
  // automatic log-in runs.
  w.frames(60);
  EXPECT_FALSE(w.spinnerShown());
  EXPECT_TRUE(backend.postPaths().empty());
}

// Sets the shared server-error flag in the frame in which `path`'s answer reaches the client,
// before the awaiting caller resumes: what another call that failed just then would do.
eng::Task RaiseServerErrorOnArrival(logintest::SettledTransport* http, std::string path,
                                    UserData* user) {
  // The coroutine has its own copy of path because the parameter is taken by value; a reference to
  // the caller's temporary string would dangle after the first wait. The transport and the user
  // are plain pointers and must outlive the task.
  auto arrived = [http, path] { return http->deliveredEndingWith(path) > 0; };
  co_await eng::WaitUntil(arrived);
  user->isServerError = true;
}

TEST(LoginFailures, TheLogInGoesOnFromItsOwnAnswerWhenAnotherCallSetsTheSharedFlag) {
  Backend backend;
  zbtest::TempDir device;
  ReturningGuest(backend, device.path());
  World w(backend, {device.path()});
  // Started before the log-in scene, so the task is already waiting when the answer arrives.
  w.h.engine().StartTask(RaiseServerErrorOnArrival(w.http.get(), "/user/newLogin", w.user));
  w.StartAtLogin();
  // Waiting for either outcome lets a wrong turn to the alert end the wait at once; the next line
  // then tells which one came.
  ASSERT_TRUE(w.pump([&] { return w.inScene("Lobby") || w.h.isActive("alertGo"); }));
  EXPECT_TRUE(w.inScene("Lobby"));
  // No request to the info host shows that the flag set by the other call did not start the error
  // steps.
  EXPECT_EQ(Count(backend.paths(), "/info/noti/sysNoti"), 0u);
}

}  // namespace
