// The web shop in the in-app web view and the page bridge between the app and its pages.
#include "economy/shop_page_bridge.h"
#include "shop_fixture.h"

namespace {

using shoptest::ShopTest;

// Gives the account a web shop by replacing the base fixture's product answer, which has no link.
// This works because the lobby, and with it the first load, is entered only later by each test.
class ShopWebTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    ScriptProducts(shoptest::ProductsAnswer(shoptest::TwoCoconutProducts(), {}, 0, kLink));
  }

  void OpenWebShop() {
    EnterShopLobby();
    OpenShop();
    ASSERT_TRUE(h.tap("tapBt2"));
    Settle();
  }

  std::vector<std::string> Answers() const {
    std::vector<std::string> out;
    // The web view records each script it is given, including the bridge injected on page loads;
    // only the answers start with tarvoCall.
    for (const std::string& s : services.webView->scripts())
      if (s.rfind("tarvoCall(", 0) == 0) out.push_back(s);
    return out;
  }

  static constexpr const char* kLink = "https://shop.test/coconut";
};

TEST_F(ShopWebTest, TheWebShopOpensFullScreenWithTheSessionInItsAddress) {
  OpenWebShop();
  ASSERT_EQ(services.webView->loads().size(), 1u);
  // The session is appended to the link as a query. The platform code is read from the user
  // instead of being written out.
  EXPECT_EQ(services.webView->loads()[0],
            "https://shop.test/coconut?siteCode=1&sessionId=77&userId=user-9&gameCode=C03"
            "&authCode=auth-1&pltCode=" +
                user->pltCode);
  EXPECT_TRUE(services.webView->shown());
  const platform::WebViewMargins m = services.webView->margins();
  EXPECT_EQ(m.left + m.top + m.right + m.bottom, 0);
}

TEST_F(ShopWebTest, TheTabDoesNothingWithoutAUsableWebShop) {
  struct Case {
    std::string yn, link;
  };
  for (const Case& c : {Case{"N", kLink}, Case{"Y", ""}, Case{"Y", "javascript:alert(1)"}}) {
    SCOPED_TRACE(c.yn + " " + c.link);
    EnterShopLobby();
    // The fields are set after the load, so a combination such as "Y" with an empty link, which
    // ProductsAnswer cannot produce, can be tested.
    user->coconutYn = c.yn;
    user->coconutLink = c.link;
    // Called directly, because the tab's button is hidden for an account without a web shop and
    // could not be tapped.
    shop->OnClickTap(2);
    Settle();
    EXPECT_TRUE(services.webView->loads().empty());
    EXPECT_FALSE(services.webView->shown());
  }
}

TEST_F(ShopWebTest, EveryMessageIsAnsweredFirstAndTheCloseWordsHideTheView) {
  OpenWebShop();
  // The quote and the line separator U+2028 would break a script literal if they were inserted as
  // they are.
  user->userId = "a\"b</script>\u2028";
  struct Case {
    std::string message;
    bool hides;
  };
  for (const Case& c :
       {Case{"hello", false}, Case{"close", true}, Case{"tarvo:close", true}, Case{"blank", true},
        Case{"about:blank", true}, Case{"javascript:alert(1)", false}}) {
    SCOPED_TRACE(c.message);
    // The case before may have hidden the view, so each one starts with it shown.
    services.webView->Show();
    const size_t before = Answers().size();
    services.webView->SendMessage(c.message);
    Settle();
    // Exactly one answer is expected even for the words that close the view.
    ASSERT_EQ(Answers().size(), before + 1);
    EXPECT_EQ(services.webView->shown(), !c.hides);
  }
  // The player's data, escaped so that it cannot end the script's text.
  const std::string answer = Answers().back();
  EXPECT_EQ(answer, R"(tarvoCall({"userId":"a\"b</script>\u2028","sessionId":77,"siteCode":1}))");
  // "tarvoCall(" takes 10 characters and the closing bracket one, so dropping 11 in all leaves the
  // JSON argument, which has to parse back to the same id.
  const auto data = nlohmann::json::parse(answer.substr(10, answer.size() - 11));
  EXPECT_EQ(data["userId"], user->userId);
}

TEST_F(ShopWebTest, EveryPageLoadGetsTheBridgeAndACloseAddressHidesTheView) {
  OpenWebShop();
  struct Case {
    std::string url;
    bool hides;
  };
  for (const Case& c : {Case{"https://shop.test/coconut/list", false}, Case{"tarvo:close", true},
                        Case{"about:blank", true}}) {
    SCOPED_TRACE(c.url);
    services.webView->Show();
    services.webView->PageLoaded(c.url);
    Settle();
    ASSERT_FALSE(services.webView->scripts().empty());
    // The bridge is injected for the closing addresses too, not only for pages that stay open.
    EXPECT_EQ(services.webView->scripts().back(), PageBridge::BridgeScript());
    EXPECT_EQ(services.webView->shown(), !c.hides);
  }
  EXPECT_NE(PageBridge::BridgeScript().find("window.webkit.messageHandlers.tarvoControl"),
            std::string::npos);
  // The prefix turns the word close into tarvo:close, one of the addresses that hide the view
  // above.
  EXPECT_NE(PageBridge::BridgeScript().find("'tarvo:' + msg"), std::string::npos);
}

TEST_F(ShopWebTest, APageOfAnotherHostIsToldNothingOfThePlayer) {
  OpenWebShop();
  services.webView->PageLoaded("https://elsewhere.test/page");
  services.webView->SendMessage("hello");
  Settle();
  // Silence is expected here, not an answer without the data. The host of the page loaded last
  // decides.
  EXPECT_TRUE(Answers().empty());
  // Back on the shop's host, the page is answered again.
  services.webView->PageLoaded("https://shop.test/coconut/done");
  services.webView->SendMessage("hello");
  Settle();
  // The total is still one, so the message sent from the other host was not answered late.
  EXPECT_EQ(Answers().size(), 1u);
}

}  // namespace
