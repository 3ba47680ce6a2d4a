/*
 * Plays the store, web view and screen rotation inside the test process: the test scripts the
 * outcomes, the client's calls are recorded, and callbacks are posted to the service thread. A
 * purchase enters started_ through the controller, CompletePurchase puts it in pending_ and posts
 * it to the listener, and confirmation takes it out again. Each fake guards its state with its own
 * mutex, released before a client callback runs, so that callback may call back into the fake.
 * FakeStoreServices swaps the fakes into the global services and later restores the earlier ones.
 */
#include "testsupport/fake_store_services.h"

#include <nlohmann/json.hpp>

namespace zbtest {

// The result takes three parses to reach the token: the receipt, then the text in Payload, then
// the text in json. Each inner dump() makes a string; without it the reader would find a nested
// object instead. The order and transaction ids stay GPA.0000 whatever the token.
std::string PlayReceipt(const std::string& purchaseToken, const std::string& signature) {
  const nlohmann::json purchaseData{{"orderId", "GPA.0000"}, {"purchaseToken", purchaseToken}};
  const nlohmann::json payload{{"json", purchaseData.dump()}, {"signature", signature}};
  return nlohmann::json{
      {"Store", "GooglePlay"}, {"TransactionID", "GPA.0000"}, {"Payload", payload.dump()}}
      .dump();
}

// ---- FakeStore ----

class FakeStore::Controller : public platform::StoreController {
 public:
  explicit Controller(FakeStore* store) : store_(store) {}
  bool IsProductAvailable(const std::string& productId) const override {
    std::lock_guard lock(store_->mu_);
    // Both lists must hold the product: with ids_ {a, b} and available_ {b, c}, only b can be
    // bought.
    for (const std::string& id : store_->ids_)
      if (id == productId) return store_->available_.count(productId) != 0;
    return false;
  }
  void InitiatePurchase(const std::string& productId, const std::string& payload) override {
    std::lock_guard lock(store_->mu_);
    store_->started_.push_back({productId, payload});
  }
  void ConfirmPendingPurchase(const std::string& transactionId) override {
    std::lock_guard lock(store_->mu_);
    store_->confirmed_.push_back(transactionId);
    // Confirming an id that is not held erases nothing, yet confirmed_ still records it, so
    // repeated confirmations show up in the record.
    store_->pending_.erase(transactionId);
  }

 private:
  FakeStore* store_;
};

FakeStore::FakeStore(std::shared_ptr<ServiceThread> thread) : thread_(std::move(thread)) {}

void FakeStore::SetInitFails(bool on) {
  std::lock_guard lock(mu_);
  initFails_ = on;
}
void FakeStore::SetAvailable(std::set<std::string> productIds) {
  std::lock_guard lock(mu_);
  available_ = std::move(productIds);
}

void FakeStore::CompletePurchase(std::string transactionId, std::string receipt) {
  std::shared_ptr<platform::StoreListener> listener;
  platform::StorePurchase p;
  {
    std::lock_guard lock(mu_);
    // started_ is read and not popped, so a second call completes the same product again under its
    // own transaction id. With nothing started or no listener, the call has no effect.
    if (started_.empty() || !listener_) return;
    p = {started_.back().productId, std::move(transactionId), std::move(receipt),
         started_.back().payload};
    // Stored before the callback is posted, so a confirmation made from within ProcessPurchase
    // finds the entry to erase. A reused transaction id replaces the held purchase.
    pending_[p.transactionId] = p;
    listener = listener_;
  }
  thread_->Post([listener, p] { listener->ProcessPurchase(p); });
}

void FakeStore::FailPurchase(std::string reason) {
  std::shared_ptr<platform::StoreListener> listener;
  std::string product;
  {
    std::lock_guard lock(mu_);
    if (started_.empty() || !listener_) return;
    product = started_.back().productId;
    listener = listener_;
  }
  // A failed purchase never enters pending_, so later initialisations do not hand it over.
  thread_->Post([listener, product, reason] { listener->OnPurchaseFailed(product, reason); });
}

void FakeStore::AddPending(platform::StorePurchase purchase) {
  std::lock_guard lock(mu_);
  pending_[purchase.transactionId] = std::move(purchase);
}

int FakeStore::initializations() const {
  std::lock_guard lock(mu_);
  return inits_;
}
std::vector<std::string> FakeStore::initializedIds() const {
  std::lock_guard lock(mu_);
  return ids_;
}
std::vector<FakeStore::Started> FakeStore::started() const {
  std::lock_guard lock(mu_);
  return started_;
}
std::vector<std::string> FakeStore::confirmed() const {
  std::lock_guard lock(mu_);
  return confirmed_;
}
size_t FakeStore::pendingCount() const {
  std::lock_guard lock(mu_);
  return pending_.size();
}

void FakeStore::Initialize(std::vector<std::string> consumableIds,
                           std::shared_ptr<platform::StoreListener> listener) {
  bool fails;
  std::vector<platform::StorePurchase> held;
  {
    std::lock_guard lock(mu_);
    // The count, ids and listener are updated even when this initialisation is set to fail.
    ++inits_;
    ids_ = std::move(consumableIds);
    listener_ = listener;
    fails = initFails_;
    for (const auto& [id, p] : pending_) held.push_back(p);
  }
  if (!listener) return;
  // The held purchases stay in pending_ on failure, so a later successful initialisation still
  // delivers them.
  if (fails) {
    thread_->Post([listener] { listener->OnInitializeFailed("PurchasingUnavailable"); });
    return;
  }
  auto controller = std::make_shared<Controller>(this);
  // One task does both steps, so the listener has its controller before the first held purchase
  // arrives. Purchases follow in transaction id order, the order of the map.
  thread_->Post([listener, controller, held] {
    listener->OnInitialized(controller);
    for (const platform::StorePurchase& p : held) listener->ProcessPurchase(p);
  });
}

// ---- FakeWebView ----

FakeWebView::FakeWebView(std::shared_ptr<ServiceThread> thread) : thread_(std::move(thread)) {}

void FakeWebView::SendMessage(std::string message) {
  thread_->Post([this, message] {
    std::function<void(std::string)> f;
    {
      std::lock_guard lock(mu_);
      // The handler is looked up at delivery, not when the message is posted, and copied so that
      // it runs with the mutex free; it may then call Load or Hide, which take the same lock.
      f = onMessage_;
    }
    if (f) f(message);
  });
}
void FakeWebView::PageLoaded(std::string url) {
  thread_->Post([this, url] {
    std::function<void(std::string)> f;
    {
      std::lock_guard lock(mu_);
      f = onLoaded_;
    }
    if (f) f(url);
  });
}

std::vector<std::string> FakeWebView::loads() const {
  std::lock_guard lock(mu_);
  return loads_;
}
std::vector<std::string> FakeWebView::scripts() const {
  std::lock_guard lock(mu_);
  return scripts_;
}
platform::WebViewMargins FakeWebView::margins() const {
  std::lock_guard lock(mu_);
  return margins_;
}
bool FakeWebView::shown() const {
  std::lock_guard lock(mu_);
  return shown_;
}
int FakeWebView::inits() const {
  std::lock_guard lock(mu_);
  return inits_;
}

// The error handler is discarded, so this fake reports no page errors. A repeated Init replaces
// the other two handlers.
void FakeWebView::Init(std::function<void(std::string)> onMessage, std::function<void(std::string)>,
                       std::function<void(std::string)> onLoaded) {
  std::lock_guard lock(mu_);
  ++inits_;
  onMessage_ = std::move(onMessage);
  onLoaded_ = std::move(onLoaded);
}
void FakeWebView::SetMargins(platform::WebViewMargins margins) {
  std::lock_guard lock(mu_);
  margins_ = margins;
}
// Only records the address; the loaded event comes when the test calls PageLoaded.
void FakeWebView::Load(const std::string& url) {
  std::lock_guard lock(mu_);
  loads_.push_back(url);
}
void FakeWebView::Show() {
  std::lock_guard lock(mu_);
  shown_ = true;
}
void FakeWebView::Hide() {
  std::lock_guard lock(mu_);
  shown_ = false;
}
void FakeWebView::EvaluateJS(const std::string& script) {
  std::lock_guard lock(mu_);
  scripts_.push_back(script);
}

// ---- FakeRotation ----

std::vector<platform::ScreenRotation> FakeRotation::rotations() const {
  std::lock_guard lock(mu_);
  return rotations_;
}
void FakeRotation::SetRotation(platform::ScreenRotation rotation) {
  std::lock_guard lock(mu_);
  rotations_.push_back(rotation);
}

// ---- FakeStoreServices ----

FakeStoreServices::FakeStoreServices() : previous_(platform::StoreServices::Get()) {
  platform::StoreServices& s = platform::StoreServices::Get();
  s.store = store;
  s.webView = webView;
  s.rotation = rotation;
}

FakeStoreServices::~FakeStoreServices() {
  platform::StoreServices::Get() = previous_;
  // The members outlive this body, so callbacks still queued can use the fakes while the thread
  // drains.
  thread->WaitIdle();
}

bool FakeStoreServices::WaitIdle(std::chrono::milliseconds timeout) {
  return thread->WaitIdle(timeout);
}

}  // namespace zbtest
