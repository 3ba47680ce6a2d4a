// The version check after the log-in: the comparison, and the forced update's alert.
#include <gtest/gtest.h>

#include "app/login_prefs.h"
#include "login_test_support.h"

namespace {

using logintest::Backend;
using logintest::World;
using logintest::WorldOptions;
using standin::Answer;

// Checks how two version strings are ordered and what the log-in then does with that order. The
// table test calls the comparison directly and needs no world. The flow tests share a fixture
// whose Start scripts the version answer, stores a returning guest on the device, starts the world
// at the log-in and runs it until the lobby or the alert shows. What follows is read from the
// scene, the alert's widgets and the user data.
struct Order {
  const char* app;
  const char* server;
  // The order of app against server: -1 older, 0 equal, 1 newer, and no value when either string
  // cannot be read as a version.
  std::optional<int> expected;
};

TEST(LoginVersion, VersionsCompareTheirPartsAsNumbersFromTheLeft) {
  // Missing parts count as zero, so 1.0 equals 1.0.0. In 1.0.9 against 1.0.10 the last parts give
  // 9 < 10, where a text comparison would put "1" before "9". The twenty-digit number does not fit
  // in 64 bits and gives no order.
  const Order cases[] = {
      {"1.0.9", "1.0.10", -1}, {"1.0.10", "1.0.9", 1},
      {"1.0.12", "1.0.12", 0}, {"1.1", "1.0.12", 1},
      {"1.0", "1.0.0", 0},     {"1.0.0.1", "1.0", 1},
      {"2", "1.99.99", 1},     {"1.0.100", "1.0.99", 1},
      {"01.02", "1.2", 0},     {"1.0.x", "1.0.0", {}},
      {"", "1.0", {}},         {"1..2", "1.2", {}},
      {"-1.0", "1.0", {}},     {"1.0", "1.0 ", {}},
      {"1.0.", "1.0", {}},     {"99999999999999999999", "1", {}},
  };
  for (const Order& c : cases)
    EXPECT_EQ(LoginManager::versionCalculate(c.app, c.server), c.expected)
        << c.app << " vs " << c.server;
}

struct VersionAnswer {
  std::string platform;
  std::string appVersion;
  std::string andVersion;
  std::string iosVersion;
  int update;
};

// A returning guest whose log-in is answered and whose version answer is `v`.
class VersionFlow : public ::testing::Test {
 protected:
  void Start(const VersionAnswer& v) {
    backend.api.Override("/api/game/gameVersion", Answer::Json({{"code", 0},
                                                                {"data",
                                                                 {{"andVersion", v.andVersion},
                                                                  {"iosVersion", v.iosVersion},
                                                                  {"update", v.update}}}}));
    const standin::LocalAccount a = backend.api.AddAccount("GUE", "");
    {
      // The block ends this store's life before the world is built on the same path.
      eng::Prefs stored(device.path());
      stored.SetString(LoginPrefs::FIRST_REG, "Y");
      stored.SetString(LoginPrefs::GUEST_ID, a.refCode);
      stored.SetString(LoginPrefs::LAST_LOGIN, "GUE");
    }
    world = std::make_unique<World>(backend, WorldOptions{device.path(), v.appVersion, v.platform});
    world->StartAtLogin();
    // Either outcome ends the wait, so each test must still check which one came.
    world->pump([&] { return world->inScene("Lobby") || world->h.isActive("alertGo"); });
  }

  // Members are destroyed in reverse order, so the world goes before the directory and the backend
  // it was given.
  Backend backend;
  zbtest::TempDir device;
  std::unique_ptr<World> world;
};

TEST_F(VersionFlow, AnOlderAppOnAndroidWithAForcedUpdateGetsTheUpdateAlert) {
  Start({"AND", "1.0.9", "1.0.10", "9.9.9", 1});
  World& w = *world;
  EXPECT_TRUE(w.inScene("Login"));
  EXPECT_EQ(w.h.text("alertTxt"), w.text("S01", "03"));
  EXPECT_EQ(w.h.text("alertOkTxt"), w.text("S01", "04"));
  EXPECT_EQ(w.h.text("alertCancelTxt"), w.text("S01", "05"));
  EXPECT_TRUE(w.traced("alert " + w.text("S01", "03")));
  EXPECT_EQ(w.user->serverAppVersion, "1.0.10");
  EXPECT_FALSE(w.h.isActive("alertCheckBt"));

  ASSERT_TRUE(w.h.tap("alertOkBt"));
  ASSERT_FALSE(w.h.device().calls().empty());
  EXPECT_EQ(w.h.device().calls().back().arg,
            AppConfig::Get().androidStoreAddress + AppConfig::Get().androidPackageId);
  EXPECT_TRUE(w.inScene("Login"));  // only update or quit
  ASSERT_TRUE(w.h.tap("alertCancelBt"));
  EXPECT_TRUE(w.h.device().quitRequested());
}

TEST_F(VersionFlow, WithoutAForcedUpdateTheOlderAppGoesToTheLobby) {
  Start({"AND", "1.0.9", "1.0.10", "", 0});
  EXPECT_TRUE(world->inScene("Lobby"));
}

TEST_F(VersionFlow, IosReadsItsOwnVersion) {
  // 1.0.9 equals the iOS version, so the forced update has nothing to do; against the Android
  // 1.0.10 the app would be older.
  Start({"IOS", "1.0.9", "1.0.10", "1.0.9", 1});
  EXPECT_TRUE(world->inScene("Lobby"));
  EXPECT_EQ(world->user->serverAppVersion, "1.0.9");
}

TEST_F(VersionFlow, AServerVersionThatDoesNotReadForcesNoUpdate) {
  // The last character is the letter o, so the comparison has no value.
  Start({"AND", "1.0.9", "1.0.1o", "", 1});
  EXPECT_TRUE(world->inScene("Lobby"));
}

TEST_F(VersionFlow, ThisPlatformSkipsTheCheckAndKeepsTheAndroidVersion) {
  // The app is older than both versions and the update is forced, so only a skipped check leads to
  // the lobby.
  Start({"", "1.0.9", "2.0.0", "3.0.0", 1});
  EXPECT_EQ(world->user->pltCode, "PCC");
  EXPECT_TRUE(world->inScene("Lobby"));
  EXPECT_EQ(world->user->serverAppVersion, "2.0.0");
}

}  // namespace
