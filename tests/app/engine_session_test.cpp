/*
 * Checks two kinds of lasting app state through the harness: a component singleton, created on
 * first read or found when the scene already has one, and the user record, whose reset restores
 * session fields to their defaults but leaves settings, the server address and the error flags
 * alone.
 */
#include <gtest/gtest.h>

#include "app/app_config.h"
#include "app/user_data.h"
#include "testsupport/harness.h"

namespace {

struct Hub : Singleton<Hub> {};

TEST(Singleton, FirstReadCreatesAPersistentServiceAndLaterReadsReturnIt) {
  zbtest::Harness h;
  h.engine().scenes().Register("Lobby", [](eng::Engine&) {});
  Hub* first = Hub::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Hub");
  EXPECT_EQ(Hub::Instance(), first);
  h.loadScene("Lobby");
  h.step(1);
  // The same pointer and a count of one after the scene change show that the service survived and
  // was not made twice.
  EXPECT_EQ(Hub::Instance(), first);
  EXPECT_EQ(h.engine().FindObjectsOfType<Hub>().size(), 1u);
}

TEST(Singleton, AServicePlacedInTheSceneIsFound) {
  zbtest::Harness h;
  auto* placed = h.engine().CreateObject("Services")->AddComponent<Hub>();
  EXPECT_EQ(Hub::Instance(), placed);
  // A service created by the read would sit on an object named Hub, so there must be none.
  EXPECT_EQ(h.find("Hub"), nullptr);
}

TEST(UserData, ResetClearsTheSessionAndKeepsSwitchesAddressesAndRunFlags) {
  zbtest::Harness h;
  UserData* u = UserData::Instance();
  EXPECT_EQ(u->siteCode, 1);
  EXPECT_EQ(u->gameCode, "C03");
  EXPECT_EQ(u->musicYN, "Y");
  EXPECT_EQ(u->lastPlayRoomNo, "");
  u->sessionId = 77;
  u->authCode = "secret";
  u->cashAmt = 1e6;
  u->siteCode = 9;
  u->gameCode = "X";
  u->appVersion = "0";
  u->userImg = eng::MakeSprite("me", 4, 4);
  u->isFirstWv = true;
  // The default is Y, so an N after the reset cannot be a default put back.
  u->musicYN = "N";
  u->fxYN = "N";
  u->languageType = "nat";
  u->apiServerUrl = "https://api.test";
  u->isDuplicate = true;
  u->isServerError = true;
  u->pltCode = "PCC";
  u->ResetUserdata();
  EXPECT_EQ(u->sessionId, 0);
  EXPECT_EQ(u->authCode, "");
  EXPECT_EQ(u->cashAmt, 0);
  EXPECT_EQ(u->siteCode, 1);
  EXPECT_EQ(u->gameCode, "C03");
  EXPECT_EQ(u->appVersion, AppConfig::Get().appVersion);
  EXPECT_EQ(u->userImg, nullptr);
  EXPECT_FALSE(u->isFirstWv);
  EXPECT_EQ(u->musicYN, "N");
  EXPECT_EQ(u->fxYN, "N");
  EXPECT_EQ(u->languageType, "nat");
  EXPECT_EQ(u->apiServerUrl, "https://api.test");
  EXPECT_TRUE(u->isDuplicate);
  EXPECT_TRUE(u->isServerError);
  EXPECT_EQ(u->pltCode, "PCC");
}

}  // namespace
