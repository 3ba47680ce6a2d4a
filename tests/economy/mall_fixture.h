#pragma once
// What the coin mall tests share: the lobby with the fake web view, an offer answer built
// from a few fields, and a signed-in Facebook account at VIP level 3.
#include <string>

#include "economy/coin_mall.h"
#include "engine/image_codec.h"
#include "shop_fixture.h"

namespace malltest {

inline std::string OfferAnswer(std::string startDate, std::string change = "Y",
                               std::string app = "N", int vipLevel = 3,
                               std::string vcImg = "/voucher/v1.jpg") {
  return nlohmann::json{{"code", 0},
                        {"data",
                         {{"vcImg", vcImg},
                          {"startDate", startDate},
                          {"endDate", startDate.empty() ? "" : "2026123123"},
                          {"change", change},
                          {"app", app},
                          {"vcAppAmt", 25000},
                          {"vcAmt", 50000},
                          {"vipLevel", vipLevel}}}}
      .dump();
}

inline zbtest::FakeAnswer Picture() {
  eng::Texture t;
  t.width = 2;
  t.height = 2;
  t.rgba.assign(16, 200);
  return zbtest::Body(eng::EncodeJpeg(t), "image/jpeg");
}

class MallTest : public shoptest::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    user->idType = "FAC";
    user->vipLevel = 3;
    user->chocoAmt = 1200;
    http->Script("/choco/chocoChangeView", zbtest::Json(OfferAnswer("2026010100")));
    http->Script("https://img.test/voucher/v1.jpg", Picture());
  }

  void EnterMallLobby() {
    EnterShopLobby();
    mall = h.engine().Find("CoinMall")->GetComponent<CoinMall>();
    ASSERT_NE(mall, nullptr);
  }

  void OpenMall() {
    ASSERT_TRUE(h.tap("coinMallBt"));
    Settle();
  }

  // Waits until any toast has gone and forgets what was shown.
  void ClearToasts() {
    h.stepSeconds(6);
    shown.clear();
  }

  CoinMall* mall = nullptr;
};

}  // namespace malltest
