#pragma once
// The shop, on the scene object "Store": coconut bought for real money through the app
// stores, chips bought with coconut, and the web shop for accounts that have one.
//
// A coconut purchase is registered with the API first (which gives a purchase number), then
// bought in the store with that number as payload, and finally handed to the API, which
// credits the coconut. The store is told that the purchase is processed only once the API
// has credited it: until then the store keeps it and hands it over again at the next
// initialisation, so that a purchase survives a failed registration or an app that stopped
// midway.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/shop_page_bridge.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "platform/store_services.h"

class CommonFunction;
class ConfirmBox;
class LobbyManager;
class MainThreadHandoff;
class StoreInfo;

class StoreManager : public eng::Component {
 public:
  using WebViewData = ::WebViewData;

  eng::Ref<CommonFunction> common;
  // None where the shop is placed outside the lobby.
  eng::Ref<LobbyManager> lobbyManager;

  eng::Ref<eng::GameObject> StoreGo;
  eng::Ref<eng::Text> storeTitle;
  eng::Ref<eng::Text> storeCashAmt;
  eng::Ref<eng::Text> storeCoconut;
  eng::Ref<eng::RecyclingList> ccnGoRect;
  eng::Ref<eng::RecyclingList> chipGoRect;
  std::vector<eng::Ref<eng::GameObject>> taps;
  std::vector<eng::Ref<eng::Image>> tapBts;
  eng::Ref<ConfirmBox> confirmBox;
  std::shared_ptr<platform::WebViewService> webView;

  // Coconut products, parallel, in answer order.
  std::vector<int32_t> coconutCpNum;
  std::vector<std::string> coconutCpType;
  std::vector<std::string> coconutCpId;
  std::vector<double> coconutProdAmt;
  std::vector<double> coconutCashAmt;
  std::vector<int32_t> coconutVipPoint;
  std::vector<int32_t> coconutBonus;
  std::vector<double> coconutRealCashAmt;
  // Chip products, parallel.
  std::vector<int32_t> chipCpNum;
  std::vector<std::string> chipCpType;
  std::vector<std::string> chipCpId;
  std::vector<double> chipProdAmt;
  std::vector<double> chipCashAmt;

  // The purchase service once initialised: one per app, re-created by each product load.
  static inline std::shared_ptr<platform::StoreController> m_StoreController;
  std::string _tempCpid;
  const std::string specialOfferYn = "N";
  int32_t maxcoconutBonus = 0;
  std::string purNo;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void OnClickStoreOpen();
  void OnClickTap(int _type);
  void OnClickCoconut();
  eng::Task StoreProductLoad(bool _isClick);

  eng::Task PurchaseCoconut(eng::Ref<StoreInfo> _storeInfo);
  eng::Task PurchaseChip(eng::Ref<StoreInfo> _storeInfo);
  eng::Task PurchaseComplete(std::string _purNo, std::string _productId, std::string _orderId,
                             std::string _reciptToken, bool _isAnd);
  void BuyProductID(const std::string& _productId, const std::string& _payload);
  void InitStore();

  // The purchase service's listener, on the main thread.
  void OnInitializeFailed(const std::string& reason);
  void ProcessPurchase(const platform::StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);
  void OnInitialized(std::shared_ptr<platform::StoreController> controller);

  // Writes an amount in the short form and flashes the text.
  void CashChange(eng::Text* _text, double _cash);
  eng::Task CashChangeProgress(eng::Ref<eng::Text> _text);

  // The web shop's address for the session; "" without a usable web shop.
  static std::string WebShopUrl();
  PageBridge& bridge() { return bridge_; }

 private:
  void TakeCoconutProducts(const nlohmann::json& list);
  void TakeChipProducts(const nlohmann::json& list);
  std::string Short(double amount) const;
  void RefreshTopBar();
  // A purchase the server did not clearly answer: said so, the chip balance read again.
  void SayUnknown(const std::string& failureElement);
  // Registrations under way, by the store's transaction id: a purchase handed over twice is
  // registered once.
  std::vector<std::string> registering_;
  std::shared_ptr<MainThreadHandoff> handoff_;
  PageBridge bridge_;
  // The service the controller came from: a controller of another (earlier) service is none.
  static inline std::weak_ptr<platform::StoreService> controllerService_;
  platform::StoreController* controller() const;
};
