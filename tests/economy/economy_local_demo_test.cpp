// The safe box and the VIP centre against the canned local API over real HTTP, as the local
// demo runs them: chips move between hand and safe on the stand-in's account, a move beyond
// what a side holds is refused, and the VIP centre opens on the account's level.
#include <gtest/gtest.h>

#include "../app/login_test_support.h"
#include "economy/safe_box_manager.h"
#include "economy/vip_center.h"
#include "testsupport/widget_reads.h"

namespace {

using logintest::Backend;
using logintest::World;

class LocalDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.EnterLobbyAsGuest());
    w.frames(5);
  }

  standin::LocalAccount Account() const { return backend.api.accounts().at(0); }

  Backend backend;
  World w{backend};
};

TEST_F(LocalDemoTest, ChipsMoveIntoTheSafeAndBackOnTheAccount) {
  ASSERT_TRUE(w.h.tap("safeBoxBt"));
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("safeboxGO"); }));
  EXPECT_EQ(zbtest::sliderValue(w.h, "chipSlider"), 0.0f);

  ASSERT_TRUE(zbtest::setSlider(w.h, "chipSlider", 0.25f));
  ASSERT_TRUE(w.h.tap("pullPushBt"));
  ASSERT_TRUE(w.pump([&] { return Account().safeAmt > 0; }));
  w.frames(3);
  EXPECT_EQ(Account().safeAmt, 250000);
  EXPECT_EQ(Account().cashAmt, 750000);
  EXPECT_EQ(w.user->cashAmt, 750000);

  ASSERT_TRUE(zbtest::setSlider(w.h, "chipSlider", 0.0f));
  ASSERT_TRUE(w.h.tap("pullPushBt"));
  ASSERT_TRUE(w.pump([&] { return Account().safeAmt == 0; }));
  w.frames(3);
  EXPECT_EQ(w.user->cashAmt, 1000000);

  // More than the safe holds is refused and nothing moves.
  auto* box = w.h.engine().Find("SafeBoxManager")->GetComponent<SafeBoxManager>();
  ASSERT_NE(box, nullptr);
  const size_t before = backend.requestsTo("/api/safeBox/newUserSafeBoxReg").size();
  box->StartCoroutine(box->SBReg("O", 1000));
  ASSERT_TRUE(
      w.pump([&] { return backend.requestsTo("/api/safeBox/newUserSafeBoxReg").size() > before; }));
  w.frames(3);
  EXPECT_EQ(Account().cashAmt, 1000000);
  EXPECT_EQ(w.user->cashAmt, 1000000);
}

TEST_F(LocalDemoTest, TheVipCentreOpensOnTheAccountsLevel) {
  EXPECT_EQ(w.user->vipLevel, 2);
  EXPECT_EQ(w.user->vipLevelName, "SILVER");
  ASSERT_TRUE(w.h.tap("vipCenterBt"));
  ASSERT_TRUE(w.pump([&] { return w.h.isActive("vipCenterGo"); }));
  w.frames(2);
  auto* vip = w.h.engine().Find("VIPCenter")->GetComponent<VipCenter>();
  EXPECT_EQ(vip->listVipLevelName.size(), 7u);
  EXPECT_EQ(vip->vipCenterRect->currentPage(), 1);
  eng::GameObject* silver = vip->vipCenterObj[1].get();
  ASSERT_NE(silver, nullptr);
  EXPECT_EQ(silver->name(), "SILVER");
  EXPECT_EQ(silver->Find("gaugeText")->GetComponent<eng::Text>()->text, "200 / 4000");
}

}  // namespace
