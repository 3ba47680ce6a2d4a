// The voucher page of the pay host in the in-app web view.
#include "app/app_config.h"
#include "mall_fixture.h"

namespace {

using malltest::MallTest;
using platform::ScreenRotation;

// Opens the pay host's voucher page from the coin mall and plays the page's side through a fake
// web view. Messages and page loads sent to that view stand for success, closing and links, and
// the tests read back the loaded addresses, screen rotations, toasts and device calls. The shared
// app configuration is changed during set-up and put back in tear-down, so the host set here does
// not reach other tests.
class MallVoucherTest : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    savedConfig = AppConfig::Get();
    AppConfig::Get().payHost = "https://pay.test";
    // 900 differs from the 1200 the fixture gives the player, so a refreshed balance can be told
    // from the old one.
    http->Script("/choco/userChoco", zbtest::Json(R"({"code":0,"data":{"chocoAmt":900}})"));
  }
  void TearDown() override {
    AppConfig::Get() = savedConfig;
    MallTest::TearDown();
  }

  void OpenVoucherPage() {
    EnterMallLobby();
    OpenMall();
    ASSERT_TRUE(h.tap("rpVoucherBt"));
    Settle();
  }

  // The device records other calls too, so only the "open" ones are picked out, in the order they
  // were made.
  std::vector<eng::RecordingDevice::Call> Opened() {
    std::vector<eng::RecordingDevice::Call> out;
    for (const auto& c : h.device().calls())
      if (c.what == "open") out.push_back(c);
    return out;
  }

  AppConfig savedConfig;
};

TEST_F(MallVoucherTest, ThePageOpensInPortraitWithTheSessionInItsAddress) {
  OpenVoucherPage();
  ASSERT_EQ(services.webView->loads().size(), 1u);
  EXPECT_EQ(services.webView->loads()[0],
            "https://pay.test/voucher/voucherChange?siteCode=1&sessionId=77&gameCode=C03"
            "&pltCode=" +
                user->pltCode + "&idType=FAC&authCode=auth-1");
  EXPECT_TRUE(services.webView->shown());
  EXPECT_EQ(services.rotation->rotations(),
            (std::vector<ScreenRotation>{ScreenRotation::Portrait}));
}

TEST_F(MallVoucherTest, ThePageIsRefusedToGuestsLowLevelsAndClosedOrAppliedOffers) {
  struct Case {
    std::string idType;
    int vipLevel;
    std::string change, app, toast;
  };
  for (const Case& c : {Case{"GUE", 3, "Y", "N", "80"}, Case{"FAC", 1, "Y", "N", "81"},
                        Case{"FAC", 3, "N", "N", "118"}, Case{"FAC", 3, "Y", "Y", "118"}}) {
    SCOPED_TRACE(c.idType + std::to_string(c.vipLevel) + c.change + c.app);
    http->Script("/choco/chocoChangeView",
                 zbtest::Json(malltest::OfferAnswer("2026010100", c.change, c.app, c.vipLevel)));
    // The level under test travels in the offer answer alone; user->vipLevel is not changed for
    // the low-level case.
    user->idType = c.idType;
    EnterMallLobby();
    OpenMall();
    // Drops toasts from the way here, because the check below compares the whole list.
    ClearToasts();
    ASSERT_TRUE(h.tap("rpVoucherBt"));
    h.step(2);
    EXPECT_EQ(Shown("toast"), (std::vector<std::string>{S02(c.toast)}));
    EXPECT_TRUE(services.webView->loads().empty());
  }
}

TEST_F(MallVoucherTest, SuccessMarksTheOfferAppliedUntilTheServerSaysOtherwise) {
  OpenVoucherPage();
  services.webView->SendMessage("tarvo:success");
  Settle();
  EXPECT_EQ(mall->app, "Y");
  ASSERT_FALSE(services.webView->scripts().empty());
  // rfind with position 0 matches only at the start, so this asks whether the last script begins
  // with that call.
  EXPECT_EQ(services.webView->scripts().back().rfind("tarvoCall(", 0), 0u);
  services.webView->SendMessage("tarvo:close");
  Settle();
  ClearToasts();
  ASSERT_TRUE(h.tap("rpVoucherBt"));
  h.step(2);
  EXPECT_EQ(Shown("toast"), (std::vector<std::string>{S02("118")}));
  EXPECT_EQ(services.webView->loads().size(), 1u);
  // Opening the coin mall again takes the server's word.
  OpenMall();
  // The scripted offer still says "N", which replaces the "Y" set locally by the success message.
  EXPECT_EQ(mall->app, "N");
}

TEST_F(MallVoucherTest, ClosingTurnsTheScreenBackAndRefreshesTheRp) {
  OpenVoucherPage();
  // Loading about:blank is the page's other way to close, besides the "tarvo:close" message.
  services.webView->PageLoaded("about:blank");
  Settle();
  EXPECT_FALSE(services.webView->shown());
  EXPECT_EQ(services.rotation->rotations(),
            (std::vector<ScreenRotation>{ScreenRotation::Portrait, ScreenRotation::LandscapeRight,
                                         ScreenRotation::Auto}));
  const auto choco = http->requestsTo("/choco/userChoco");
  ASSERT_EQ(choco.size(), 1u);
  EXPECT_EQ(choco[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "authCode"}));
  EXPECT_EQ(user->chocoAmt, 900);
  EXPECT_EQ(h.text("rpText"), "900");
  EXPECT_EQ(h.text("userFrontRP"), "900");
}

TEST_F(MallVoucherTest, OnlyRealWebAddressesFromThePageOpenInTheBrowser) {
  OpenVoucherPage();
  struct Case {
    std::string message;
    bool opens;
  };
  // The refused cases include two that begin with "http" but lack "://" after the scheme, so a
  // bare prefix test would not pass.
  for (const Case& c : {Case{"https://help.test/voucher", true}, Case{"http://help.test/", true},
                        Case{"httpfile:///etc/passwd", false}, Case{"http:evil", false},
                        Case{"javascript:alert(1)", false}}) {
    SCOPED_TRACE(c.message);
    // Earlier cases leave their calls in the record, so only the difference counts.
    const size_t before = Opened().size();
    services.webView->SendMessage(c.message);
    Settle();
    EXPECT_EQ(Opened().size() - before, c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(Opened().back().arg, c.message);
    }
    EXPECT_TRUE(services.webView->shown());  // the page stays
  }
}

}  // namespace
