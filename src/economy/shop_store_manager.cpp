/*
 * Runs the shop: loads products and balances, feeds the two lists and carries out purchases. A
 * load fills parallel lists that the rows read by index, then starts the platform's store with the
 * coconut ids. Buying coconut goes from PurchaseCoconut, which gets a purchase number from the
 * server, through BuyProductID to the store, whose report comes back to ProcessPurchase;
 * PurchaseComplete then registers the purchase and only afterwards confirms it to the store. An
 * exchange for chips is a single server request. Balances live in UserData and are taken from the
 * server's replies.
 */
#include "economy/shop_store_manager.h"

#include <algorithm>
#include <charconv>

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/confirm_box.h"
#include "app/language_manager.h"
#include "app/loading_scene.h"
#include "app/main_thread_handoff.h"
#include "app/outcome_unknown.h"
#include "app/scene_find.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "economy/shop_receipt.h"
#include "economy/shop_store_info.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "lobby/lobby_manager.h"
#include "net/api_post.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"

namespace {

constexpr eng::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

// The shortest decimal text of an amount ("4.99", "10000").
std::string Decimal(double value) {
  char buf[64];
  // to_chars ignores the locale, so the separator is a point whatever the device's language.
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "0";
}

// The id is taken by value, so it lives in the coroutine's frame while the message is shown.
eng::Task Toast(std::string element) {
  co_await ScrollMessage::Instance()->ScrollMsg("S02", element, {});
}

// Hands the purchase service's reports to the shop on the main thread; reports that come
// after the shop has gone are dropped (the store keeps an unconfirmed purchase).
class StoreListenerHandoff : public platform::StoreListener {
 public:
  StoreListenerHandoff(std::shared_ptr<MainThreadHandoff> handoff, eng::Ref<StoreManager> shop)
      : handoff_(std::move(handoff)), shop_(std::move(shop)) {}
  void OnInitializeFailed(std::string reason) override {
    OnMainThread(handoff_, shop_, [](StoreManager& s, const std::string& r) {
      s.OnInitializeFailed(r);
    })(std::move(reason));
  }
  void ProcessPurchase(platform::StorePurchase purchase) override {
    OnMainThread(handoff_, shop_, [](StoreManager& s, const platform::StorePurchase& p) {
      s.ProcessPurchase(p);
    })(std::move(purchase));
  }
  void OnPurchaseFailed(std::string productId, std::string reason) override {
    OnMainThread(handoff_, shop_, [](StoreManager& s, const std::string& id, const std::string& r) {
      s.OnPurchaseFailed(id, r);
    })(std::move(productId), std::move(reason));
  }
  void OnInitialized(std::shared_ptr<platform::StoreController> controller) override {
    OnMainThread(handoff_, shop_,
                 [](StoreManager& s, const std::shared_ptr<platform::StoreController>& c) {
                   s.OnInitialized(c);
                 })(std::move(controller));
  }

 private:
  std::shared_ptr<MainThreadHandoff> handoff_;
  eng::Ref<StoreManager> shop_;
};

}  // namespace

void StoreManager::OnEnable() {
  common = CommonFunction::Instance();
  // Made once and kept through later enables, because store listeners and web view callbacks
  // already given out hold this same handoff.
  if (!handoff_) handoff_ = std::make_shared<MainThreadHandoff>(&engine().mainQueue());
  if (!lobbyManager)
    if (eng::GameObject* o = engine().Find("LobbyManager"))
      lobbyManager = o->GetComponent<LobbyManager>();
  if (!confirmBox) confirmBox = FindInActiveScene<ConfirmBox>(engine());
  if (!webView) webView = platform::StoreServices::Get().webView;
}

void StoreManager::Start() {
  // Fills the lists, the bonus for the badge and the store before the first click, without opening
  // the panel.
  StartCoroutine(StoreProductLoad(false));
}

void StoreManager::OnDestroy() {
  // Store and web view callbacks may still hold the handoff after this object is gone, so it is
  // closed here and not merely released.
  if (handoff_) handoff_->Close();
}

std::string StoreManager::Short(double amount) const {
  return CommonFunction::Instance()->NumberonPoint(amount);
}

void StoreManager::RefreshTopBar() {
  if (LobbyManager* lobby = lobbyManager.get()) lobby->FrontUserInfoSet();
}

// Used when a request ends without a clear answer. The callback handed over redraws the chip
// balance and the top bar from UserData; it sends no request itself, and it does nothing once the
// shop is gone.
void StoreManager::SayUnknown(const std::string& failureElement) {
  eng::Ref<StoreManager> self(this);
  SayOutcomeUnknown(*this, failureElement, [self] {
    if (!self) return;
    if (self->storeCashAmt) self->storeCashAmt->text = self->Short(UserData::Instance()->cashAmt);
    self->RefreshTopBar();
  });
}

// Gives the controller only while the service it came from is still the current one. lock() fails
// when that service has been destroyed, and the comparison fails when another has taken its place.
// Callers must expect null, also before the store has reported that it is ready.
platform::StoreController* StoreManager::controller() const {
  if (!m_StoreController) return nullptr;
  const auto service = controllerService_.lock();
  if (!service || service != platform::StoreServices::Get().store) return nullptr;
  return m_StoreController.get();
}

// ---- Opening and tabs ----

void StoreManager::OnClickStoreOpen() {
  if (storeTitle) storeTitle->text = LanguageManager::Instance()->LocalLanguage("S02", "01");
  // The first two buttons are shown in any case, the web shop's only when the flag stored by the
  // last load is "Y".
  for (size_t i = 0; i < tapBts.size(); ++i)
    if (eng::Image* highlight = tapBts[i].get())
      if (eng::GameObject* button = highlight->gameObject()->parent())
        button->SetActive(i < 2 || UserData::Instance()->coconutYn == "Y");
  // The panel is not shown here: the load activates it as its last step, so a load that fails
  // leaves it as it was.
  StartCoroutine(StoreProductLoad(true));
  // The shop opens on the chip tab.
  OnClickTap(1);
}

void StoreManager::OnClickTap(int _type) {
  // Any other number, such as the third button's 2, means the web shop. It returns before the
  // highlights change, so the tab seen until now stays selected behind the page.
  if (_type != 0 && _type != 1) {
    OnClickCoconut();
    return;
  }
  for (size_t i = 0; i < tapBts.size(); ++i)
    if (eng::Image* highlight = tapBts[i].get())
      highlight->setEnabled(static_cast<int>(i) == _type);
  // Stops at two, since the third tab has no content of its own to show.
  for (size_t i = 0; i < 2 && i < taps.size(); ++i)
    if (eng::GameObject* tab = taps[i].get()) tab->SetActive(static_cast<int>(i) == _type);
}

// ---- Product load ----

eng::Task StoreManager::StoreProductLoad(bool _isClick) {
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("pltCode", user->pltCode);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/cash/newCashProduct", std::move(form), true, outcome);
  // Without an answer, or with a code other than 0, the method leaves here: balances, lists and
  // panel keep their state.
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;
  const ApiReply& reply = outcome->reply;
  // A balance missing from the reply keeps its present value instead of falling to 0.
  user->cashAmt = reply.GetDouble("data.cashAmt", user->cashAmt);
  user->coconut = reply.GetDouble("data.coconut", user->coconut);
  if (storeCashAmt) storeCashAmt->text = Short(user->cashAmt);
  if (storeCoconut) storeCoconut->text = Short(user->coconut);
  user->coconutYn = reply.GetString("data.coconutYn");
  user->coconutLink = reply.GetString("data.coconutLink");

  const nlohmann::json* plt = jsonread::Find(reply.data(), "pltList");
  // An array, even an empty one, also starts the store service anew; anything else only empties
  // the coconut list. In each case the count is set before the cells are refreshed, because the
  // refresh works from it.
  if (plt && plt->is_array()) {
    if (!plt->empty()) {
      TakeCoconutProducts(*plt);
      if (ccnGoRect) ccnGoRect->totalCount = static_cast<int>(coconutCpId.size());
    } else if (ccnGoRect) {
      ccnGoRect->totalCount = 0;
    }
    if (ccnGoRect) ccnGoRect->RefreshCells();
    InitStore();
  } else if (ccnGoRect) {
    ccnGoRect->totalCount = 0;
    ccnGoRect->RefreshCells();
  }

  const nlohmann::json& loc = reply.GetArray("data.locList");
  if (!loc.empty()) TakeChipProducts(loc);
  if (chipGoRect) {
    // The count is taken from the filled vector and not from the reply, since entries that are not
    // objects are left out. A reply with 5 entries, one of them a plain number, gives 4 rows.
    chipGoRect->totalCount = loc.empty() ? 0 : static_cast<int>(chipCpId.size());
    chipGoRect->RefreshCells();
  }
  // Comes last, so the panel opens with its balances and rows already filled; the load from Start
  // passes false.
  if (StoreGo) StoreGo->SetActive(_isClick);
}

// Replaces the coconut products. The vectors run in parallel: index i must mean the same product
// in all of them, so a new field needs its clear here and its push in the loop.
void StoreManager::TakeCoconutProducts(const nlohmann::json& list) {
  coconutCpNum.clear();
  coconutCpType.clear();
  coconutCpId.clear();
  coconutProdAmt.clear();
  coconutCashAmt.clear();
  coconutVipPoint.clear();
  coconutBonus.clear();
  coconutRealCashAmt.clear();
  // Reset with the lists, or an offer that has ended would stay on the shop button's badge.
  // Bonuses of 0, 25 and 10 leave 25 here.
  maxcoconutBonus = 0;
  for (const nlohmann::json& p : list) {
    // Skipped before the first push, which keeps the vectors equally long.
    if (!p.is_object()) continue;
    coconutCpNum.push_back(jsonread::Int(p, "cpNum"));
    coconutCpType.push_back(jsonread::String(p, "cpType"));
    coconutCpId.push_back(jsonread::String(p, "cpId"));
    coconutProdAmt.push_back(jsonread::Double(p, "prodAmt"));
    coconutCashAmt.push_back(jsonread::Double(p, "cashAmt"));
    coconutVipPoint.push_back(jsonread::Int(p, "vipPoint"));
    coconutBonus.push_back(jsonread::Int(p, "bonus"));
    coconutRealCashAmt.push_back(jsonread::Double(p, "realCashAmt"));
    maxcoconutBonus = std::max(maxcoconutBonus, coconutBonus.back());
  }
}

// Replaces the chip products under the same rule of parallel vectors as TakeCoconutProducts.
void StoreManager::TakeChipProducts(const nlohmann::json& list) {
  chipCpNum.clear();
  chipCpType.clear();
  chipCpId.clear();
  chipProdAmt.clear();
  chipCashAmt.clear();
  for (const nlohmann::json& p : list) {
    if (!p.is_object()) continue;
    chipCpNum.push_back(jsonread::Int(p, "cpNum"));
    chipCpType.push_back(jsonread::String(p, "cpType"));
    chipCpId.push_back(jsonread::String(p, "cpId"));
    chipProdAmt.push_back(jsonread::Double(p, "prodAmt"));
    chipCashAmt.push_back(jsonread::Double(p, "cashAmt"));
  }
}

// ---- The purchase service ----

void StoreManager::InitStore() {
  // Dropped first, so controller() gives null and BuyProductID starts nothing until the service
  // reports that it is ready with the new ids.
  m_StoreController.reset();
  controllerService_.reset();
  const std::shared_ptr<platform::StoreService> service = platform::StoreServices::Get().store;
  if (!service || !handoff_) return;
  std::vector<std::string> ids;
  for (const std::string& id : coconutCpId)
    if (!id.empty()) ids.push_back(id);
  // The listener holds the handoff and a Ref instead of a bare pointer, since the service may keep
  // it longer than the shop lives.
  service->Initialize(std::move(ids), std::make_shared<StoreListenerHandoff>(
                                          handoff_, eng::Ref<StoreManager>(this)));
}

void StoreManager::OnInitialized(std::shared_ptr<platform::StoreController> controller) {
  m_StoreController = std::move(controller);
  // Remembered beside the controller for the check in controller(); the reference is weak and does
  // not keep the service alive.
  controllerService_ = platform::StoreServices::Get().store;
}

// Nothing to undo: InitStore has already cleared the controller, so purchases simply do not start.
void StoreManager::OnInitializeFailed(const std::string&) {}

void StoreManager::OnPurchaseFailed(const std::string&, const std::string&) {
  // Takes away the spinner that BuyProductID put up.
  LoadingScene::Instance()->Loading(false);
}

void StoreManager::BuyProductID(const std::string& _productId, const std::string& _payload) {
  platform::StoreController* store = controller();
  // All the checks stand before the spinner, because after it only a report from the store or the
  // catch below takes it away.
  if (!store || _productId.empty() || !store->IsProductAvailable(_productId)) return;
  LoadingScene::Instance()->Loading(true);
  // Set before the store is called, so it is ready if the report comes without a product id.
  _tempCpid = _productId;
  try {
    // The purchase number travels as the payload, and ProcessPurchase reads it back from the
    // report.
    store->InitiatePurchase(_productId, _payload);
  } catch (...) {
    // The service's own failure: no purchase runs, so the spinner goes.
    LoadingScene::Instance()->Loading(false);
  }
}

void StoreManager::ProcessPurchase(const platform::StorePurchase& purchase) {
  LoadingScene::Instance()->Loading(false);
  // A purchase handed over again (an earlier run's, or one whose registration failed) names
  // its own product and purchase number; the fields only hold the latest purchase's.
  const std::string productId = purchase.productId.empty() ? _tempCpid : purchase.productId;
  const std::string number = purchase.payload.empty() ? purNo : purchase.payload;
  // Both are needed: the number names the purchase to the server, and the transaction id is what
  // the store is later told to confirm.
  if (number.empty() || purchase.transactionId.empty()) return;  // the store keeps it
  // The store may report a transaction again while its registration is still under way; the second
  // report is dropped, or two requests would run for one purchase. Once the answer is in, the id
  // is free again, so a failed registration can be repeated.
  if (std::find(registering_.begin(), registering_.end(), purchase.transactionId) !=
      registering_.end())
    return;
  registering_.push_back(purchase.transactionId);
  StartCoroutine(PurchaseComplete(number, productId, purchase.transactionId,
                                  PurchaseTokenOf(purchase.receipt), false));
}

// ---- Buying coconut ----

eng::Task StoreManager::PurchaseCoconut(eng::Ref<StoreInfo> _storeInfo) {
  const StoreInfo* row = _storeInfo.get();
  if (!row) co_return;
  // Id and price are copied before the first wait: while the request runs, the list may give the
  // row another product or the row may go.
  const std::string productId = row->ccnCpId;
  const double price = row->ccnProdAmt;
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("purCode", user->pltCode);
  form.AddField("gameCode", user->gameCode);
  form.AddField("productId", productId);
  form.AddField("authCode", user->authCode);
  // The price is sent only for players who have the web shop, under the same condition that
  // WebShopUrl uses.
  if (user->coconutYn == "Y" && !user->coconutLink.empty()) form.AddField("purAmt", Decimal(price));
  auto outcome = std::make_shared<RequestOutcome>();
  // Unlike the product load, this asks the server to open a purchase, so it is sent with
  // RetryPolicy::Once.
  co_await ApiPost("/purchase/purchaseApp", std::move(form), true, outcome, RetryPolicy::Once);
  // Only an unknown result is put to the player here; of all results, only Done goes on to the
  // store.
  if (outcome->result() == RequestOutcome::Result::Unknown) SayUnknown("70");
  if (outcome->result() != RequestOutcome::Result::Done) co_return;
  const std::string number = outcome->reply.GetString("data.purNo");
  if (number.empty()) co_return;  // without a number the purchase could not be registered
  // Kept as the fallback for a report without a payload; the number also goes along with the
  // purchase itself.
  purNo = number;
  BuyProductID(productId, purNo);
}

// Registers a purchase the store has reported. The strings are taken by value, since the coroutine
// runs on after the caller's have gone. _orderId is the store's transaction id: it is the key in
// registering_ and the name under which the purchase is confirmed.
eng::Task StoreManager::PurchaseComplete(std::string _purNo, std::string _productId,
                                         std::string _orderId, std::string _reciptToken,
                                         bool /*_isAnd*/) {
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("purNo", _purNo);
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("productId", _productId);
  form.AddField("orderId", _orderId);
  form.AddField("packageName", AppConfig::Get().androidPackageId);
  form.AddField("purToken", _reciptToken);
  form.AddField("purStatusCode", "COM");
  form.AddField("purComment", "Buy productId : " + _productId);
  form.AddField("special", specialOfferYn);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/purchase/newInAppReg", std::move(form), true, outcome, RetryPolicy::Once);
  // Done before the result is looked at, so it happens on every outcome. An id left behind would
  // make ProcessPurchase drop each later report of this purchase.
  registering_.erase(std::remove(registering_.begin(), registering_.end(), _orderId),
                     registering_.end());
  // Not credited, or not known to be: the store keeps the purchase and hands it over again
  // at the next start, when it is registered once more.
  if (outcome->result() == RequestOutcome::Result::Unknown) SayUnknown("");
  if (outcome->result() != RequestOutcome::Result::Done) co_return;
  // Credited: only now may the store consume it.
  if (platform::StoreController* store = controller()) store->ConfirmPendingPurchase(_orderId);
  // The reply carries the new total, not the amount bought, so it replaces the balance. If 500
  // coconuts become 600, the reply says 600.
  user->coconut = outcome->reply.GetDouble("data.coconut", user->coconut);
  SoundManager* sound = SoundManager::Instance();
  // Stopped first, so the reward sound does not play over an earlier effect.
  sound->StopClip("FX");
  sound->StartClip("Lobby/fx_reward", false, 1);
  CashChange(storeCoconut.get(), user->coconut);
  RefreshTopBar();
  if (confirmBox) confirmBox->ClosedConfirm();
  StartCoroutine(Toast("71"));
}

// ---- Exchanging coconut for chips ----

eng::Task StoreManager::PurchaseChip(eng::Ref<StoreInfo> _storeInfo) {
  // The row is read only up to the first wait, as the list may reuse it while the request runs;
  // after that everything comes from the reply.
  const StoreInfo* row = _storeInfo.get();
  if (!row) co_return;
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("cpId", row->chipCpId);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/purchase/purchaseItem", std::move(form), true, outcome, RetryPolicy::Once);
  // Here a refusal is told to the player as well, with the same text id that SayUnknown receives.
  // TakenOver ends without a word from this method. Nothing below runs unless the server has done
  // the exchange.
  switch (outcome->result()) {
    case RequestOutcome::Result::Done:
      break;
    case RequestOutcome::Result::Unknown:
      SayUnknown("70");
      co_return;
    case RequestOutcome::Result::Refused:
      StartCoroutine(Toast("70"));
      co_return;
    case RequestOutcome::Result::TakenOver:
      co_return;
  }
  StartCoroutine(Toast("38"));
  // An exchange moves both balances, so both are read from the reply: coconut goes down and chips
  // go up. Only the chips, which the player has gained, are drawn with the flash.
  user->cashAmt = outcome->reply.GetDouble("data.cashAmt", user->cashAmt);
  user->coconut = outcome->reply.GetDouble("data.coconut", user->coconut);
  SoundManager* sound = SoundManager::Instance();
  sound->StopClip("FX");
  sound->StartClip("Lobby/fx_reward", false, 1);
  CashChange(storeCashAmt.get(), user->cashAmt);
  if (storeCoconut) storeCoconut->text = Short(user->coconut);
  RefreshTopBar();
  if (confirmBox) confirmBox->ClosedConfirm();
}

// ---- Amount flash ----

void StoreManager::CashChange(eng::Text* _text, double _cash) {
  // The callers pass whatever their Ref holds, which may be null in a scene without that text.
  if (!_text) return;
  _text->text = Short(_cash);
  // The flash runs on after this call, so it holds the text as a Ref and tests it at each step.
  StartCoroutine(CashChangeProgress(eng::Ref<eng::Text>(_text)));
}

eng::Task StoreManager::CashChangeProgress(eng::Ref<eng::Text> _text) {
  // Steps 0, 2 and 4 are yellow, 1, 3 and 5 white. The first comes at once and the others 0.2
  // seconds apart, so the flash lasts one second. The number of steps must stay even, or the text
  // would end up yellow.
  for (int i = 0; i < 6; ++i) {
    if (i > 0) co_await eng::WaitForSeconds(0.2);
    if (eng::Text* t = _text.get()) t->color = i % 2 == 0 ? kYellow : kWhite;
  }
}

// ---- Web shop ----

std::string StoreManager::WebShopUrl() {
  const UserData* user = UserData::Instance();
  // An empty result means that this player has no web shop, and OnClickCoconut then does nothing.
  // Flag and link both come from the latest successful product load.
  if (user->coconutYn != "Y" || user->coconutLink.empty()) return "";
  return user->coconutLink + "?siteCode=" + std::to_string(user->siteCode) +
         "&sessionId=" + std::to_string(user->sessionId) + "&userId=" + user->userId +
         "&gameCode=" + user->gameCode + "&authCode=" + user->authCode +
         "&pltCode=" + user->pltCode;
}

void StoreManager::OnClickCoconut() {
  const std::string url = WebShopUrl();
  if (url.empty()) return;
  // The view's callbacks hold their own copies of the handoff and the Ref, so they do not depend
  // on this object being alive.
  std::shared_ptr<MainThreadHandoff> handoff = handoff_;
  eng::Ref<StoreManager> self(this);
  // Open runs the lambda itself, before it loads the address. The empty hooks at the end mean that
  // the shop adds nothing of its own to messages or closing; the bridge handles the close words
  // alone.
  bridge_.Open(webView, url,
               [handoff, self](platform::WebViewService& view) {
                 view.Init(
                     OnMainThread(handoff, self,
                                  [](StoreManager& s, const std::string& message) {
                                    s.bridge().OnPageMessage(message);
                                  }),
                     [](std::string) {},  // page errors are not the player's concern
                     OnMainThread(handoff, self, [](StoreManager& s, const std::string& url) {
                       s.bridge().OnPageLoaded(url);
                     }));
               },
               {});
}
