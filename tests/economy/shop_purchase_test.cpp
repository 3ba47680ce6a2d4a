// Buying coconut through the store and chips with coconut. The store is told that a purchase
// is processed only once the API has credited it, so that no purchase is lost on the way.
#include "economy/shop_receipt.h"
#include "shop_fixture.h"

namespace {

using shoptest::ShopTest;

// Sets up the path on which everything succeeds: both products available, a purchase number
// granted and the registration credited. A test that needs a failure scripts the same path again,
// and the later answer replaces this one.
class ShopPurchaseTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    services.store->SetAvailable({"ccn_100", "ccn_500"});
    http->Script("/purchase/purchaseApp", zbtest::Json(R"({"code":0,"data":{"purNo":"P-1001"}})"));
    // 625 is the balance of 500 from the product answer plus the 125 that ccn_100 gives with its
    // bonus.
    http->Script("/purchase/newInAppReg", zbtest::Json(R"({"code":0,"data":{"coconut":625}})"));
  }

  // Opens the coconut tab and taps the buy button of row `row`.
  void BuyCoconut(int row) {
    OpenShop();
    // A failed ASSERT leaves only this helper, not the calling test, so the caller goes on and its
    // own checks fail as well.
    ASSERT_TRUE(h.tap("tapBt0"));
    // The tab's rows need frames to be laid out before one can be looked up.
    h.step(2);
    StoreInfo* info = RowInfo("ccnGoRect", row);
    ASSERT_NE(info, nullptr);
    info->OnClickBuyCoconut();
    Settle();
  }
};

// Walks through the purchase in order: a number from the API, the store's purchase, the
// registration and the confirmation. The registration answer is held back, so the state between
// the last two steps can be examined.
TEST_F(ShopPurchaseTest, ACoconutPurchaseIsCreditedAndOnlyThenConfirmedToTheStore) {
  EnterShopLobby();
  BuyCoconut(0);
  const auto app = http->requestsTo("/purchase/purchaseApp");
  ASSERT_EQ(app.size(), 1u);
  EXPECT_EQ(app[0].fieldNames(), (std::vector<std::string>{"siteCode", "sessionId", "purCode",
                                                           "gameCode", "productId", "authCode"}));
  EXPECT_EQ(app[0].field("productId"), "ccn_100");
  ASSERT_EQ(services.store->started().size(), 1u);
  EXPECT_EQ(services.store->started()[0].productId, "ccn_100");
  // The purchase number travels as the store's payload. The store returns it with the purchase, so
  // the two stay together even after a restart.
  EXPECT_EQ(services.store->started()[0].payload, "P-1001");
  EXPECT_TRUE(Spinner());
  EXPECT_EQ(shop->_tempCpid, "ccn_100");

  // The store finishes; the API has not answered yet: nothing is confirmed or shown.
  http->Script("/purchase/newInAppReg", zbtest::Held());
  // The signature is a marker text; the end of the test searches each line shown to the player for
  // it.
  services.store->CompletePurchase("GPA.1", zbtest::PlayReceipt("tok-1", "SECRET-SIG"));
  Settle();
  const auto reg = http->requestsTo("/purchase/newInAppReg");
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg[0].fieldNames(),
            (std::vector<std::string>{"purNo", "siteCode", "sessionId", "gameCode", "productId",
                                      "orderId", "packageName", "purToken", "purStatusCode",
                                      "purComment", "special", "authCode"}));
  EXPECT_EQ(reg[0].field("purNo"), "P-1001");
  EXPECT_EQ(reg[0].field("orderId"), "GPA.1");
  EXPECT_EQ(reg[0].field("purToken"), "tok-1");
  EXPECT_EQ(reg[0].field("packageName"), "com.Velmora.Zembrin");
  EXPECT_EQ(reg[0].field("purStatusCode"), "COM");
  EXPECT_EQ(reg[0].field("purComment"), "Buy productId : ccn_100");
  EXPECT_EQ(reg[0].field("special"), "N");
  // The request is out but unanswered. Confirming now would make the store forget a purchase that
  // the API might still refuse to credit.
  EXPECT_TRUE(services.store->confirmed().empty());
  EXPECT_TRUE(Shown("toast").empty());

  // Only this answer lets the purchase go on: the balance is taken from it and the store's pending
  // entry is cleared.
  http->AnswerHeld(zbtest::Json(R"({"code":0,"data":{"coconut":625}})"));
  Settle();
  EXPECT_EQ(services.store->confirmed(), (std::vector<std::string>{"GPA.1"}));
  EXPECT_EQ(services.store->pendingCount(), 0u);
  EXPECT_EQ(user->coconut, 625);
  EXPECT_EQ(h.text("storeCoconut"), "625");
  EXPECT_EQ(Shown("toast"), (std::vector<std::string>{S02("71")}));
  // The receipt's signature is shown nowhere.
  for (const auto& [kind, text] : shown.lines) EXPECT_EQ(text.find("SECRET-SIG"), std::string::npos);
}

TEST_F(ShopPurchaseTest, ThePriceIsSentOnlyForAccountsWithAWebShop) {
  for (const std::string link : {"", "https://shop.test/c"}) {
    SCOPED_TRACE(link);
    ScriptProducts(shoptest::ProductsAnswer(shoptest::TwoCoconutProducts(), {}, 0, link));
    EnterShopLobby();
    BuyCoconut(0);
    const auto app = http->requestsTo("/purchase/purchaseApp");
    // Requests pile up over both rounds of the loop, so the last one belongs to the current
    // account.
    ASSERT_FALSE(app.empty());
    EXPECT_EQ(app.back().field("purAmt"), link.empty() ? "" : "4.99");
    // An absent field and an empty one both read as empty text; the count tells them apart. There
    // are six fields without purAmt and seven with it.
    EXPECT_EQ(app.back().fieldNames().size(), link.empty() ? 6u : 7u);
  }
}

TEST_F(ShopPurchaseTest, APurchaseWhoseRegistrationFailsIsKeptAndRegisteredAtTheNextLoad) {
  EnterShopLobby();
  BuyCoconut(0);
  http->Script("/purchase/newInAppReg", zbtest::Json(R"({"code":-5})"));
  services.store->CompletePurchase("GPA.7", zbtest::PlayReceipt("tok-7"));
  Settle();
  // An unconfirmed purchase stays pending in the store, and this is what makes the second attempt
  // below possible.
  EXPECT_TRUE(services.store->confirmed().empty());
  EXPECT_EQ(services.store->pendingCount(), 1u);
  EXPECT_EQ(user->coconut, 500);
  // The spinner must go on failure too, or the player would be left waiting for a purchase that is
  // not going to finish in this attempt.
  EXPECT_FALSE(Spinner());

  // A later purchase number does not belong to the kept purchase: it keeps its own.
  shop->purNo = "P-OTHER";
  http->Script("/purchase/newInAppReg", zbtest::Json(R"({"code":0,"data":{"coconut":625}})"));
  OpenShop();  // the product load initialises the store, which hands the purchase over again
  const auto reg = http->requestsTo("/purchase/newInAppReg");
  // The first of the two is the refused registration, so the second load sent exactly one more.
  ASSERT_EQ(reg.size(), 2u);
  // The number comes from the payload kept with the purchase, not from shop->purNo, which now
  // belongs to something else.
  EXPECT_EQ(reg[1].field("purNo"), "P-1001");
  EXPECT_EQ(reg[1].field("orderId"), "GPA.7");
  EXPECT_EQ(services.store->confirmed(), (std::vector<std::string>{"GPA.7"}));
  // The product load answers 500 again, so 625 also shows that the registration's balance was
  // applied after it.
  EXPECT_EQ(user->coconut, 625);
}

TEST_F(ShopPurchaseTest, APurchaseLeftByAnEarlierRunIsRegisteredWhenTheShopStarts) {
  // The purchase has to be pending before the lobby is entered, since the store hands it over when
  // it is initialised.
  services.store->AddPending({"ccn_500", "GPA.9", zbtest::PlayReceipt("tok-9"), "P-0900"});
  EnterShopLobby();
  Settle();
  const auto reg = http->requestsTo("/purchase/newInAppReg");
  ASSERT_EQ(reg.size(), 1u);
  // No purchase number was requested in this run; P-0900 can only have come from the stored
  // payload.
  EXPECT_EQ(reg[0].field("purNo"), "P-0900");
  EXPECT_EQ(reg[0].field("productId"), "ccn_500");
  EXPECT_EQ(reg[0].field("purToken"), "tok-9");
  EXPECT_EQ(services.store->confirmed(), (std::vector<std::string>{"GPA.9"}));
}

TEST_F(ShopPurchaseTest, NoStorePurchaseStartsWithoutANumberOrAnAvailableProduct) {
  struct Case {
    const char* name;
    std::string appAnswer;
    std::set<std::string> available;
    bool initFails;
  };
  // Each case breaks one condition: a refusal that still carries a number, a number that is not
  // text, a store that offers ccn_500 but not the tapped ccn_100, and a store that fails to
  // initialise.
  const Case cases[] = {
      {"refused", R"({"code":-1,"data":{"purNo":"P-1"}})", {"ccn_100"}, false},
      {"no number", R"({"code":0,"data":{"purNo":7}})", {"ccn_100"}, false},
      {"not available", R"({"code":0,"data":{"purNo":"P-1"}})", {"ccn_500"}, false},
      {"store unavailable", R"({"code":0,"data":{"purNo":"P-1"}})", {"ccn_100"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both store settings have to be in place before the lobby is entered, because the store is
    // initialised there.
    services.store->SetInitFails(c.initFails);
    services.store->SetAvailable(c.available);
    http->Script("/purchase/purchaseApp", zbtest::Json(c.appAnswer));
    EnterShopLobby();
    // The fake store keeps its list of started purchases between cases, so only growth counts.
    const size_t before = services.store->started().size();
    BuyCoconut(0);
    EXPECT_EQ(services.store->started().size(), before);
    EXPECT_FALSE(Spinner());
  }
}

TEST_F(ShopPurchaseTest, AFailedStorePurchaseOnlyHidesTheSpinner) {
  EnterShopLobby();
  BuyCoconut(1);
  EXPECT_TRUE(Spinner());
  services.store->FailPurchase("UserCancelled");
  Settle();
  EXPECT_FALSE(Spinner());
  // Without a completed store purchase there is nothing to register, and a cancellation is not
  // reported with a toast either.
  EXPECT_TRUE(http->requestsTo("/purchase/newInAppReg").empty());
  EXPECT_TRUE(Shown("toast").empty());
}

TEST(ShopReceipt, TheTokenIsReadOnlyFromAWellFormedPlayReceipt) {
  struct Case {
    const char* name;
    std::string receipt, token;
  };
  // A receipt nests JSON as text twice: Payload is a string holding an object whose json is again
  // a string. Building it with dump gets the inner quotes escaped correctly.
  const std::string payloadWithNumberToken =
      nlohmann::json{{"json", R"({"purchaseToken":5})"}}.dump();
  const Case cases[] = {
      {"play receipt", zbtest::PlayReceipt("tok-1"), "tok-1"},
      {"not json", "{{", ""},
      {"no payload", R"({"Store":"AppleAppStore"})", ""},
      {"payload not text", R"({"Payload":{"json":"{}"}})", ""},
      {"inner json not json", R"({"Payload":"{\"json\":\"[[\"}"})", ""},
      {"token not text", nlohmann::json{{"Payload", payloadWithNumberToken}}.dump(), ""},
  };
  // Each malformed receipt has to give an empty token and must not throw, whichever level is
  // broken.
  for (const Case& c : cases) EXPECT_EQ(PurchaseTokenOf(c.receipt), c.token) << c.name;
}

TEST_F(ShopPurchaseTest, ChipsAreExchangedForCoconutAfterConfirmation) {
  struct Case {
    double coconut;
    bool confirms;
  };
  // The first product costs 10 coconut.
  for (const Case c : {Case{10, true}, Case{9, false}}) {
    SCOPED_TRACE(c.coconut);
    ScriptProducts(shoptest::ProductsAnswer({}, shoptest::TwoChipProducts(), c.coconut));
    EnterShopLobby();
    OpenShop();
    // Drops earlier toasts, so that those checked below come from this click.
    shown.clear();
    StoreInfo* row = RowInfo("chipGoRect", 0);
    ASSERT_NE(row, nullptr);
    row->OnClickExchange();
    h.step(2);
    // A balance of exactly 10 is enough for a price of 10 and opens the question; 9 gives a toast
    // instead and no question.
    EXPECT_EQ(h.isActive("confirmBg"), c.confirms);
    EXPECT_EQ(Shown("toast"),
              c.confirms ? std::vector<std::string>{} : std::vector<std::string>{S02("42")});
  }

  // The confirmed exchange, refused and then accepted by the API.
  ScriptProducts(shoptest::ProductsAnswer({}, shoptest::TwoChipProducts(), 10));
  EnterShopLobby();
  OpenShop();
  // The refusal comes first, which also checks that a refused exchange can be tried again from the
  // same row.
  for (const bool accepted : {false, true}) {
    SCOPED_TRACE(accepted);
    http->Script("/purchase/purchaseItem",
                 zbtest::Json(accepted ? R"({"code":0,"data":{"cashAmt":3000000,"coconut":0}})"
                                       : R"({"code":-2})"));
    h.stepSeconds(6);  // the toast before has gone
    shown.clear();
    RowInfo("chipGoRect", 0)->OnClickExchange();
    h.step(1);
    ASSERT_TRUE(h.tap("yesBt"));
    Settle();
    // Each outcome has its own message: "38" for the accepted exchange and "70" for the refused
    // one.
    EXPECT_EQ(Shown("toast"), (std::vector<std::string>{S02(accepted ? "38" : "70")}));
  }
  const auto item = http->requestsTo("/purchase/purchaseItem");
  ASSERT_EQ(item.size(), 2u);
  EXPECT_EQ(item[1].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "cpId", "authCode"}));
  EXPECT_EQ(item[1].field("cpId"), "chip_1m");
  // Both balances are taken from the answer; here they agree with the product, 2000000 plus
  // 1000000 chips and 10 coconut less 10.
  EXPECT_EQ(user->cashAmt, 3000000);
  EXPECT_EQ(user->coconut, 0);
  EXPECT_EQ(h.text("storeCashAmt"), "3M");
  EXPECT_EQ(h.text("storeCoconut"), "0");
  // The lobby's own cash display has to follow, not only the one in the shop.
  EXPECT_EQ(h.text("userFrontCash"), "3M");
  EXPECT_FALSE(h.isActive("confirmBg"));
}

// Calls CashChange directly, with no purchase. The text changes at once, while the colour is
// followed on both sides of the one-second mark: after 0.9 and after 1.1 seconds.
TEST_F(ShopPurchaseTest, ANewBalanceFlashesYellowAndEndsWhiteAfterOneSecond) {
  EnterShopLobby();
  OpenShop();
  eng::Text* text = shop->storeCashAmt.get();
  shop->CashChange(text, 1500);
  EXPECT_EQ(text->text, "1.5K");
  const eng::Color white{1, 1, 1, 1};
  EXPECT_NE(text->color, white);
  h.stepSeconds(0.9);
  EXPECT_NE(text->color, white);  // the last yellow
  h.stepSeconds(0.2);
  EXPECT_EQ(text->color, white);
}

}  // namespace
