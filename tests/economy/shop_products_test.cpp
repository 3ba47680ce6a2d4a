// The shop's product lists: the load at start and on opening, the rows of both lists, the
// tabs and the shop button's bonus badge.
#include "shop_fixture.h"
#include "testsupport/widget_reads.h"

namespace {

using shoptest::ProductsAnswer;
using shoptest::ShopTest;

// Nothing here taps the shop button, so the one request and the filled lists come from entering
// the lobby alone.
TEST_F(ShopTest, TheStartLoadFillsTheListsAndStoreButLeavesThePanelHidden) {
  EnterShopLobby();
  EXPECT_FALSE(h.isActive("StoreGo"));
  const auto loads = http->requestsTo("/cash/newCashProduct");
  ASSERT_EQ(loads.size(), 1u);
  // The names are compared as an ordered vector, so a missing, additional or reordered field
  // fails.
  EXPECT_EQ(loads[0].fieldNames(),
            (std::vector<std::string>{"siteCode", "sessionId", "gameCode", "pltCode", "authCode"}));
  EXPECT_EQ(loads[0].field("pltCode"), user->pltCode);
  EXPECT_EQ(shop->coconutCpId, (std::vector<std::string>{"ccn_100", "ccn_500"}));
  EXPECT_EQ(shop->coconutRealCashAmt, (std::vector<double>{125, 500}));
  EXPECT_EQ(shop->chipCashAmt, (std::vector<double>{1000000, 5000000}));
  // The first product carries a bonus of 25 and the second the default 0; the larger one is kept.
  EXPECT_EQ(shop->maxcoconutBonus, 25);
  EXPECT_EQ(user->cashAmt, 2000000);
  EXPECT_EQ(user->coconut, 500);
  EXPECT_EQ(user->coconutYn, "N");
  EXPECT_EQ(services.store->initializations(), 1);
  // Only coconut products go to the store. Chips are paid for in coconut, so their ids must not be
  // registered there.
  EXPECT_EQ(services.store->initializedIds(), shop->coconutCpId);
}

TEST_F(ShopTest, OpeningShowsTheChipTabAndTheWebShopTabOnlyForAccountsWithOne) {
  // ProductsAnswer turns the empty link into coconutYn "N" and the other one into "Y", which
  // decides whether the third tab shows.
  for (const std::string link : {"", "https://shop.test/coconut"}) {
    SCOPED_TRACE(link);
    // The answer must be scripted before the lobby is entered, because the first product load
    // happens there. Opening the shop loads again and gets the same answer.
    ScriptProducts(
        ProductsAnswer(shoptest::TwoCoconutProducts(), shoptest::TwoChipProducts(), 500, link));
    EnterShopLobby();
    OpenShop();
    EXPECT_TRUE(h.isActive("StoreGo"));
    EXPECT_EQ(h.text("storeTitle"), S02("01"));
    // Cash is shortened, 2000000 to 2M, while a coconut balance of 500 is written in full.
    EXPECT_EQ(h.text("storeCashAmt"), "2M");
    EXPECT_EQ(h.text("storeCoconut"), "500");
    EXPECT_TRUE(h.isActive("tap1"));
    EXPECT_FALSE(h.isActive("tap0"));
    EXPECT_TRUE(h.isActive("tapBt0"));
    EXPECT_EQ(h.isActive("tapBt2"), !link.empty());
    // The object tapBt0 is active although tapBts[0] is not: the tapBts entries follow the chosen
    // tab, not the visibility of the buttons.
    EXPECT_TRUE(shop->tapBts[1]->isActiveAndEnabled());
    EXPECT_FALSE(shop->tapBts[0]->isActiveAndEnabled());

    ASSERT_TRUE(h.tap("tapBt0"));
    EXPECT_TRUE(h.isActive("tap0"));
    EXPECT_FALSE(h.isActive("tap1"));
    EXPECT_TRUE(shop->tapBts[0]->isActiveAndEnabled());
  }
}

TEST_F(ShopTest, CoconutRowsShowBonusAndVipPointsOnlyWhereTheProductHasThem) {
  EnterShopLobby();
  OpenShop();
  ASSERT_TRUE(h.tap("tapBt0"));
  h.step(2);
  struct Case {
    int row;
    bool bonus, vip;
    int fontSize;
    std::string cash, newCash, bonusText, price;
  };
  // The first product gives 125 for a base of 100, so its row shows the base in the smaller size
  // 15 beside the new amount and a +25% badge. The second gives 500 for 500 and keeps size 20 with
  // neither.
  for (const Case& c : {Case{0, true, true, 15, "100", "125", "+25%", "$ 4.99"},
                        Case{1, false, false, 20, "500", "", "", "$ 19.99"}}) {
    SCOPED_TRACE(c.row);
    StoreInfo* row = RowInfo("ccnGoRect", c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ccnCashTxt->text, c.cash);
    EXPECT_EQ(row->ccnCashTxt->fontSize, c.fontSize);
    EXPECT_EQ(row->ccnCashTxt->gameObject()->Find("Image")->activeSelf(), c.bonus);
    EXPECT_EQ(row->newCcnCashTxt->gameObject()->activeSelf(), c.bonus);
    // The badge is the parent of the bonus text, so the parent is what gets hidden, not the text
    // alone.
    EXPECT_EQ(row->bonusTxt->gameObject()->parent()->activeSelf(), c.bonus);
    // Hidden texts are not checked, as a row without a bonus may leave them as they were.
    if (c.bonus) {
      EXPECT_EQ(row->newCcnCashTxt->text, c.newCash);
      EXPECT_EQ(row->bonusTxt->text, c.bonusText);
    }
    EXPECT_EQ(row->ccnVipBonusGo->activeSelf(), c.vip);
    EXPECT_EQ(row->ccnProdPriceTxt->text, c.price);
    EXPECT_EQ(row->ccnBg->sprite, row->ccnBgSprite[c.row]);
  }
  EXPECT_EQ(RowInfo("ccnGoRect", 0)->ccnVipPointTxt->text, "<b>50</b>\n pts");

  // The row that showed VIP points shows none for a product without them.
  ScriptProducts(ProductsAnswer({{"ccn_9", 1, 10, 10}}, shoptest::TwoChipProducts()));
  // Opening the shop again repeats the product load, which binds row 0 to the new product.
  OpenShop();
  ASSERT_TRUE(h.tap("tapBt0"));
  h.step(2);
  StoreInfo* row = RowInfo("ccnGoRect", 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ccnCpId, "ccn_9");
  EXPECT_FALSE(row->ccnVipBonusGo->activeSelf());
  EXPECT_FALSE(row->bonusTxt->gameObject()->parent()->activeSelf());
  // Row 0 used size 15 for the bonus product before, so binding has to set the size back as well
  // as hide the badges.
  EXPECT_EQ(row->ccnCashTxt->fontSize, 20);
}

TEST_F(ShopTest, ChipRowsShowChipsAndTheirCoconutPrice) {
  EnterShopLobby();
  OpenShop();
  // No tab is tapped first, because the shop opens on the chip tab.
  StoreInfo* row = RowInfo("chipGoRect", 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->chipCpId, "chip_5m");
  EXPECT_EQ(row->chipCashText->text, "5M");
  // The price is an amount of coconut, so it carries no dollar sign, unlike the price in a coconut
  // row.
  EXPECT_EQ(row->chipProdPriceText->text, "40");
  EXPECT_EQ(row->chipBg->sprite, row->chipBgSprite[1]);
}

TEST_F(ShopTest, TheBonusBadgeFollowsTheBestCoconutBonus) {
  struct Case {
    std::vector<shoptest::Coconut> products;
    bool shown;
    std::string text;
  };
  // A best bonus of 0 hides the badge. With bonuses of 10 and 25 it shows the larger one, not the
  // first or the sum.
  for (const Case& c : {Case{{{"a", 1, 10, 10, 0, 0}}, false, ""},
                        Case{{{"a", 1, 10, 11, 0, 10}, {"b", 2, 20, 25, 0, 25}}, true, "+25%"}}) {
    SCOPED_TRACE(c.text);
    ScriptProducts(ProductsAnswer(c.products, {}));
    EnterShopLobby();
    // The shop is never opened here: the badge has to be right after the start load alone.
    EXPECT_EQ(h.isActive("bonusObject"), c.shown);
    if (c.shown) {
      EXPECT_EQ(h.text("bonusText"), c.text);
    }
  }
}

TEST_F(ShopTest, ListsFollowWhatTheAnswerCarries) {
  EnterShopLobby();
  struct Case {
    const char* name;
    nlohmann::json data;
    int coconutRows, chipRows, inits;
  };
  const Case cases[] = {
      // Present but empty: no rows, the products stay, the store is initialised again.
      {"empty lists",
       {{"pltList", nlohmann::json::array()}, {"locList", nlohmann::json::array()}},
       0,
       0,
       1},
      // Absent or of another type: no rows, no store initialisation.
      {"absent lists", nlohmann::json::object(), 0, 0, 0},
      {"mistyped lists", {{"pltList", "x"}, {"locList", 7}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store counts initialisations over the whole test, so each case compares with the count
    // just before it.
    const int before = services.store->initializations();
    ScriptProducts(nlohmann::json{{"code", 0}, {"data", c.data}}.dump());
    OpenShop();
    EXPECT_EQ(shop->ccnGoRect->totalCount, c.coconutRows);
    EXPECT_EQ(shop->chipGoRect->totalCount, c.chipRows);
    EXPECT_EQ(services.store->initializations() - before, c.inits);
    // The rows disappear in each case, yet the two product ids from the start load stay.
    EXPECT_EQ(shop->coconutCpId.size(), 2u);
    EXPECT_TRUE(h.isActive("StoreGo"));
  }
  // A refused load changes nothing, and the panel does not appear.
  shop->StoreGo->SetActive(false);
  // The refused answer carries a cashAmt of 1 on purpose: had its data been read in spite of the
  // code, the balance below would be 1 instead of 2000000.
  ScriptProducts(R"({"code":-1,"data":{"cashAmt":1}})");
  OpenShop();
  EXPECT_FALSE(h.isActive("StoreGo"));
  EXPECT_EQ(user->cashAmt, 2000000);
}

}  // namespace
