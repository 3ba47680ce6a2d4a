#pragma once
// What the shop tests share: the lobby with the fake store and web view installed, product
// answers built from a few fields, and reads of the shop's rows.
#include <string>
#include <vector>

#include "../lobby/lobby_fixture.h"
#include "economy/shop_store_info.h"
#include "economy/shop_store_manager.h"
#include "testsupport/fake_store_services.h"

namespace shoptest {

struct Coconut {
  std::string cpId;
  double prodAmt, cashAmt, realCashAmt;
  int vipPoint = 0;
  int bonus = 0;
};
struct Chips {
  std::string cpId;
  double prodAmt, cashAmt;
};

// A product-list answer with code 0; `coconutLink` non-empty gives the account a web shop.
inline std::string ProductsAnswer(const std::vector<Coconut>& coconut,
                                  const std::vector<Chips>& chips, double coconutAmt = 500,
                                  std::string coconutLink = "") {
  nlohmann::json plt = nlohmann::json::array(), loc = nlohmann::json::array();
  int n = 0;
  for (const Coconut& c : coconut)
    plt.push_back({{"cpNum", ++n},
                   {"cpType", "C"},
                   {"cpId", c.cpId},
                   {"prodAmt", c.prodAmt},
                   {"cashAmt", c.cashAmt},
                   {"vipPoint", c.vipPoint},
                   {"bonus", c.bonus},
                   {"realCashAmt", c.realCashAmt}});
  for (const Chips& c : chips)
    loc.push_back({{"cpNum", ++n},
                   {"cpType", "I"},
                   {"cpId", c.cpId},
                   {"prodAmt", c.prodAmt},
                   {"cashAmt", c.cashAmt}});
  const std::string yn = coconutLink.empty() ? "N" : "Y";
  return nlohmann::json{{"code", 0},
                        {"data",
                         {{"cashAmt", 2000000},
                          {"coconut", coconutAmt},
                          {"coconutYn", yn},
                          {"coconutLink", coconutLink},
                          {"pltList", plt},
                          {"locList", loc}}}}
      .dump();
}

inline std::vector<Coconut> TwoCoconutProducts() {
  return {{"ccn_100", 4.99, 100, 125, 50, 25}, {"ccn_500", 19.99, 500, 500}};
}
inline std::vector<Chips> TwoChipProducts() {
  return {{"chip_1m", 10, 1000000}, {"chip_5m", 40, 5000000}};
}

class ShopTest : public lobbytest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    h.engine().prefs().SetInt("FIRST", 1);
    user->userId = "user-9";
    ScriptProducts(ProductsAnswer(TwoCoconutProducts(), TwoChipProducts()));
  }

  void ScriptProducts(const std::string& answer) {
    http->Script("/cash/newCashProduct", zbtest::Json(answer));
  }

  // The lobby with the shop's first product load answered and the store initialised.
  void EnterShopLobby() {
    EnterLobby();
    Settle();
    shop = h.engine().Find("Store")->GetComponent<StoreManager>();
    ASSERT_NE(shop, nullptr);
  }

  // Lets the fakes' callbacks reach the main thread and the answers come.
  void Settle(int frames = 3) {
    for (int i = 0; i < 3; ++i) {
      services.WaitIdle();
      h.step(frames);
    }
  }

  void OpenShop() {
    ASSERT_TRUE(h.tap("storeBt"));
    Settle();
  }

  // The row object of the list under `listName` that shows row `index`.
  eng::GameObject* Row(const std::string& listName, int index) {
    auto* list = h.find(listName)->GetComponent<eng::RecyclingList>();
    for (const auto& [i, obj] : list->visibleRows())
      if (i == index) return obj;
    return nullptr;
  }
  StoreInfo* RowInfo(const std::string& listName, int index) {
    eng::GameObject* row = Row(listName, index);
    return row ? row->GetComponent<StoreInfo>() : nullptr;
  }

  bool Spinner() const { return loading->loading && loading->loading->activeSelf(); }

  zbtest::FakeStoreServices services;
  StoreManager* shop = nullptr;
};

}  // namespace shoptest
