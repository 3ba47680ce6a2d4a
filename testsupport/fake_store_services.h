#pragma once
// Scriptable fakes of the store and web-view services. Like the real ones they call back
// from a thread of their own (a ServiceThread), so the client must hand what they report to
// its main thread. The store keeps every purchase that was not confirmed and hands it over
// again at the next initialisation, as the app stores do.
//
//   zbtest::FakeStoreServices shop;                       // installed until it goes
//   shop.store->SetAvailable({"ccn_1"});
//   ... the client initialises the store and buys "ccn_1" ...
//   shop.store->CompletePurchase("ccn_1", "GPA.1", receipt);
//   shop.WaitIdle();
//   shop.webView->SendMessage("tarvo:close");
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/store_services.h"
#include "testsupport/fake_outside_services.h"

namespace zbtest {

// A receipt as the stores' service gives it for Google Play: "Payload" is JSON text whose
// "json" member is JSON text carrying the purchase token.
std::string PlayReceipt(const std::string& purchaseToken, const std::string& signature = "sig");

class FakeStore : public platform::StoreService {
 public:
  explicit FakeStore(std::shared_ptr<ServiceThread> thread);

  // Script.
  void SetInitFails(bool on);
  // Products that can be bought (of those the client initialised with).
  void SetAvailable(std::set<std::string> productIds);
  // The store finishes the purchase started last (its product and payload).
  void CompletePurchase(std::string transactionId, std::string receipt);
  void FailPurchase(std::string reason);
  // A purchase the store holds from an earlier run, handed over at the next initialisation.
  void AddPending(platform::StorePurchase purchase);

  // Records.
  int initializations() const;
  std::vector<std::string> initializedIds() const;
  struct Started {
    std::string productId, payload;
  };
  std::vector<Started> started() const;
  std::vector<std::string> confirmed() const;
  // Purchases the store still holds (not confirmed).
  size_t pendingCount() const;

  void Initialize(std::vector<std::string> consumableIds,
                  std::shared_ptr<platform::StoreListener> listener) override;

 private:
  class Controller;
  std::shared_ptr<ServiceThread> thread_;
  mutable std::mutex mu_;
  bool initFails_ = false;
  std::set<std::string> available_;
  std::vector<std::string> ids_;
  std::shared_ptr<platform::StoreListener> listener_;
  int inits_ = 0;
  std::vector<Started> started_;
  std::vector<std::string> confirmed_;
  std::map<std::string, platform::StorePurchase> pending_;  // by transaction id
};

class FakeWebView : public platform::WebViewService {
 public:
  explicit FakeWebView(std::shared_ptr<ServiceThread> thread);

  // The page's events, from the service thread (dropped before Init).
  void SendMessage(std::string message);
  void PageLoaded(std::string url);

  // Records.
  std::vector<std::string> loads() const;
  std::vector<std::string> scripts() const;
  platform::WebViewMargins margins() const;
  bool shown() const;
  int inits() const;

  void Init(std::function<void(std::string)> onMessage, std::function<void(std::string)> onError,
            std::function<void(std::string)> onLoaded) override;
  void SetMargins(platform::WebViewMargins margins) override;
  void Load(const std::string& url) override;
  void Show() override;
  void Hide() override;
  void EvaluateJS(const std::string& script) override;

 private:
  std::shared_ptr<ServiceThread> thread_;
  mutable std::mutex mu_;
  std::function<void(std::string)> onMessage_, onLoaded_;
  std::vector<std::string> loads_, scripts_;
  platform::WebViewMargins margins_{-1, -1, -1, -1};
  bool shown_ = false;
  int inits_ = 0;
};

class FakeRotation : public platform::ScreenRotationService {
 public:
  std::vector<platform::ScreenRotation> rotations() const;
  void SetRotation(platform::ScreenRotation rotation) override;

 private:
  mutable std::mutex mu_;
  std::vector<platform::ScreenRotation> rotations_;
};

// The fakes on one service thread, installed as the client's store services for the object's
// lifetime (the earlier services come back afterwards).
class FakeStoreServices {
 public:
  FakeStoreServices();
  ~FakeStoreServices();
  FakeStoreServices(const FakeStoreServices&) = delete;
  FakeStoreServices& operator=(const FakeStoreServices&) = delete;

  bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  std::shared_ptr<ServiceThread> thread = std::make_shared<ServiceThread>();
  std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>(thread);
  std::shared_ptr<FakeWebView> webView = std::make_shared<FakeWebView>(thread);
  std::shared_ptr<FakeRotation> rotation = std::make_shared<FakeRotation>();

 private:
  platform::StoreServices previous_;
};

}  // namespace zbtest
