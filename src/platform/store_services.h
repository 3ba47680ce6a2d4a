#pragma once
// The app stores' in-app purchase service and the in-app web view with its script bridge.
// Like the other outside services they call back from threads of their own; callers hand
// what they get to the main thread. On this platform neither exists: the desktop versions
// say so, and the client takes its failure paths.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A finished store purchase that the app has to process. Its texts come from outside and
// are untrusted; the receipt carries the store's signature and is never logged.
struct StorePurchase {
  std::string productId;
  std::string transactionId;
  std::string receipt;  // the store's receipt as JSON text
  std::string payload;  // the payload the purchase was started with ("" when the store has none)
};

// The purchase service once initialised: products and purchases.
class StoreController {
 public:
  virtual ~StoreController() = default;
  // Whether a product of that id is known and can be bought now.
  virtual bool IsProductAvailable(const std::string& productId) const = 0;
  virtual void InitiatePurchase(const std::string& productId, const std::string& payload) = 0;
  // The app has processed the purchase: the store may consume it. Until then the store keeps
  // the purchase and hands it over again at the next initialisation.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

// What the purchase service reports (from its own thread).
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitializeFailed(std::string reason) = 0;
  virtual void ProcessPurchase(StorePurchase purchase) = 0;
  virtual void OnPurchaseFailed(std::string productId, std::string reason) = 0;
  virtual void OnInitialized(std::shared_ptr<StoreController> controller) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  // Consumable products by id, each under the same id in every store.
  virtual void Initialize(std::vector<std::string> consumableIds,
                          std::shared_ptr<StoreListener> listener) = 0;
};

struct WebViewMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// An in-app web view. Messages are what the page sends through the bridge; page loads carry
// the loaded address. Both are untrusted.
class WebViewService {
 public:
  virtual ~WebViewService() = default;
  virtual void Init(std::function<void(std::string message)> onMessage,
                    std::function<void(std::string error)> onError,
                    std::function<void(std::string url)> onLoaded) = 0;
  virtual void SetMargins(WebViewMargins margins) = 0;
  virtual void Load(const std::string& url) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void EvaluateJS(const std::string& script) = 0;
};

// Screen rotation, which the voucher page turns to portrait while it shows.
enum class ScreenRotation { Auto, Portrait, LandscapeRight };
class ScreenRotationService {
 public:
  virtual ~ScreenRotationService() = default;
  virtual void SetRotation(ScreenRotation rotation) = 0;
};

// The services the shop and the coin mall use; the runner installs the desktop ones, tests
// install fakes.
struct StoreServices {
  std::shared_ptr<StoreService> store;
  std::shared_ptr<WebViewService> webView;
  std::shared_ptr<ScreenRotationService> rotation;

  static StoreServices& Get();
  // Desktop services: no store and no web view here.
  static StoreServices Desktop();
};

}  // namespace platform
