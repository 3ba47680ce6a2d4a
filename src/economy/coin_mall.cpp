/*
 * Runs the coin mall as coroutines that post to the server, copy the answer into UserData or the
 * component's fields, and then redraw. CoinChangeView loads the voucher offer and opens the panel.
 * An exchange goes from OnClickCoinToCash through the confirmation pop-up to CoinToCashCor, which
 * takes both new balances from the answer. CoinHistory fills parallel lists that the history rows
 * read by index. The voucher page talks back through the page bridge, and closing it reads the RP
 * balance again with myChocoView.
 */
#include "economy/coin_mall.h"

#include "app/app_config.h"
#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/main_thread_handoff.h"
#include "app/outcome_unknown.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "economy/coin_mall_chip_mover.h"
#include "engine/engine.h"
#include "lobby/lobby_manager.h"
#include "net/api_post.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"
#include "platform/url.h"

namespace {

// With 0.05 s between chips, the last of the 12 starts 0.55 s after the first.
constexpr int kFlyingChips = 12;

std::string S02(const std::string& id) {
  return LanguageManager::Instance()->LocalLanguage("S02", id);
}

std::string Full(double amount) {
  return CommonFunction::Instance()->NumberonPoint(amount, true);
}

// The element is taken by value so that the coroutine owns it while it is suspended; a reference
// to the caller's temporary would dangle.
eng::Task Toast(std::string element) {
  co_await ScrollMessage::Instance()->ScrollMsg("S02", element, {});
}

// Whole RP amounts, as the exchange buttons give them.
std::string WholeNumber(double amount) {
  // The cast drops the fraction: 50.0 becomes "50", where std::to_string on the double would give
  // "50.000000".
  return std::to_string(static_cast<long long>(amount));
}

}  // namespace

// Each part is filled in where it is still empty, so enabling the object again keeps the same
// handoff, lobby and web view, including ones set from outside.
void CoinMall::OnEnable() {
  common = CommonFunction::Instance();
  if (!handoff_) handoff_ = std::make_shared<MainThreadHandoff>(&engine().mainQueue());
  if (!lobbyManager)
    if (eng::GameObject* o = engine().Find("LobbyManager"))
      lobbyManager = o->GetComponent<LobbyManager>();
  if (!webView) webView = platform::StoreServices::Get().webView;
}

void CoinMall::OnDestroy() {
  // The web view's callbacks share ownership of the handoff, so it can outlive this component and
  // has to be closed explicitly.
  if (handoff_) handoff_->Close();
}

void CoinMall::ShowBalances() {
  const UserData* user = UserData::Instance();
  if (rpText) rpText->text = Full(user->chocoAmt);
  if (chipCoinText) chipCoinText->text = Full(user->cashAmt);
}

// ---- Opening ----

void CoinMall::OnClickCoinMall() {
  StartCoroutine(CoinChangeView());
}

eng::Task CoinMall::CoinChangeView() {
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/choco/chocoChangeView", SessionGameForm(*UserData::Instance()), false,
                   outcome);
  // Without a good answer the panel stays closed and the earlier offer is kept.
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;
  const ApiReply& reply = outcome->reply;
  const std::string newImg = reply.GetString("data.vcImg");
  // The comparison must come before vcImg is overwritten. An unchanged picture is loaded again
  // below without showing the loading icon.
  if (newImg != vcImg && loadingIcon) loadingIcon->SetActive(true);
  vcImg = newImg;
  startDate = reply.GetString("data.startDate");
  endDate = reply.GetString("data.endDate");
  change = reply.GetString("data.change");
  app = reply.GetString("data.app");
  vcAppAmt = reply.GetDouble("data.vcAppAmt");
  vcAmt = reply.GetDouble("data.vcAmt");
  UserData* user = UserData::Instance();
  // The present level is the fallback, so an answer without the field does not lower the player's
  // VIP level and close the exchange.
  user->vipLevel = reply.GetInt("data.vipLevel", user->vipLevel);

  // An empty start date means there is no voucher offer; the balances and the panel are still
  // shown.
  if (startDate.empty()) {
    if (vcItem) vcItem->SetActive(false);
  } else {
    if (vcItem) vcItem->SetActive(true);
    if (vcItemAmt) vcItemAmt->text = CommonFunction::Instance()->NumberonPoint(vcAmt);
    if (vcItemAppAmt) vcItemAppAmt->text = Full(vcAppAmt);
    StartCoroutine(LoadVcIcon());
  }
  ShowBalances();
  if (coinMallMain) coinMallMain->SetActive(true);
}

eng::Task CoinMall::LoadVcIcon() {
  // Opening the mall twice gives serials 1 and 2. If download 1 finishes last, it finds
  // iconSerial_ at 2 and leaves the newer picture alone.
  const int serial = ++iconSerial_;
  eng::Ref<CoinMall> self(this);
  // A picture path from the server that would change the host downloads nothing.
  const std::string url =
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, vcImg);
  std::function<void(eng::SpritePtr)> show = [self, serial](eng::SpritePtr sprite) {
    // The mall may be gone by the time the download ends, so the reference is resolved inside the
    // callback.
    CoinMall* mall = self.get();
    if (!mall || mall->iconSerial_ != serial) return;
    if (mall->vcIcon) {
      mall->vcIcon->sprite = std::move(sprite);
      mall->vcIcon->gameObject()->SetActive(true);
    }
    if (mall->loadingIcon) mall->loadingIcon->SetActive(false);
  };
  // A picture that cannot come takes the loading icon away too.
  std::function<void()> none = [self, serial] {
    CoinMall* mall = self.get();
    if (mall && mall->iconSerial_ == serial && mall->loadingIcon)
      mall->loadingIcon->SetActive(false);
  };
  co_await NetworkManager::Instance()->RequestImgData(url, std::move(show), "", std::move(none));
}

// ---- Exchange for chips ----

void CoinMall::OnClickCoinToCash(int _chocoAmt) {
  const UserData* user = UserData::Instance();
  if (user->idType == "GUE") {
    // Guests are turned away first and get element 80, whatever their VIP level; a level of 0 or 1
    // gets 81. OnClickRpWV applies the same two checks.
    StartCoroutine(Toast("80"));
  } else if (user->vipLevel <= 1) {
    StartCoroutine(Toast("81"));
  } else {
    ActiveInfoPopUp(_chocoAmt);
  }
}

void CoinMall::ActiveInfoPopUp(int _chocoAmt) {
  // The listener added below carries its own amount. Without this removal, opening the pop-up for
  // 50 and then for 100 would make one click exchange both.
  if (redeemBt) redeemBt->onClick.RemoveAllListeners();
  if (transactionTitle) transactionTitle->text = S02("101");
  if (transactionInfoText) transactionInfoText->text = S02("102");
  if (confirmBT) confirmBT->text = S02("11");
  if (userNickText) userNickText->text = UserData::Instance()->userNic;
  // At 100 chips per RP, 50 RP reads as 5000 followed by " Chip".
  if (itemValueText) itemValueText->text = Full(_chocoAmt * kChipsPerRp) + " Chip";
  if (redeemBt) {
    eng::Ref<CoinMall> self(this);
    // The chips will hang under the pop-up's parent, because the pop-up itself is hidden before
    // they start to fly.
    eng::Ref<eng::GameObject> from(notiBG ? notiBG->parent() : nullptr);
    const double amount = _chocoAmt;
    redeemBt->onClick.AddListener([self, from, amount] {
      CoinMall* mall = self.get();
      if (!mall) return;
      mall->StartCoroutine(mall->CoinToCashCor(amount, from));
      SoundManager::Instance()->CommonClickFX();
    });
  }
  if (notiBG) notiBG->SetActive(true);
}

eng::Task CoinMall::CoinToCashCor(double _chocoAmt, eng::Ref<eng::GameObject> btTransform) {
  // The form is filled before the first suspension, so it holds the session values as they were at
  // the click.
  UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("chocoAmt", WholeNumber(_chocoAmt));
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  // No spinner covers this exchange: its button waits for the answer instead.
  eng::Ref<eng::Button> button = redeemBt;
  // A second click while the request is open would start another exchange, so the button is locked
  // until the answer. It is released before the result is examined, which leaves it usable on
  // every path below.
  if (button) button->interactable = false;
  auto outcome = std::make_shared<RequestOutcome>();
  // This is the post that spends RP, and the one in this class that passes RetryPolicy::Once.
  co_await ApiPost("/choco/chocoToCash", std::move(form), false, outcome, RetryPolicy::Once);
  if (button) button->interactable = true;
  const ApiReply& reply = outcome->reply;
  switch (outcome->result()) {
    case RequestOutcome::Result::Done:
      break;
    // The exchange may or may not have gone through, so no amount is credited and no reward is
    // shown. myChocoView asks the server for the RP balance, and the callback redraws from
    // whatever UserData holds by then.
    case RequestOutcome::Result::Unknown: {
      eng::Ref<CoinMall> self(this);
      SayOutcomeUnknown(*this, "", [self] {
        if (!self) return;
        if (LobbyManager* lobby = self->lobbyManager.get()) lobby->FrontUserInfoSet();
        self->ShowBalances();
      });
      StartCoroutine(myChocoView());
      co_return;
    }
    // The pop-up stays open after a refusal. Codes -100 and -300 have their own toast; other codes
    // end here without one.
    case RequestOutcome::Result::Refused:
      if (reply.code() == -100) StartCoroutine(Toast("82"));
      if (reply.code() == -300) StartCoroutine(Toast("81"));
      co_return;
    case RequestOutcome::Result::TakenOver:
      co_return;
  }

  // The server's balances replace the local ones rather than being computed here; a missing field
  // keeps the present value.
  user->cashAmt = reply.GetDouble("data.cashAmt", user->cashAmt);
  user->chocoAmt = reply.GetDouble("data.chocoAmt", user->chocoAmt);
  if (LobbyManager* lobby = lobbyManager.get()) lobby->FrontUserInfoSet();
  if (notiBG) notiBG->SetActive(false);
  if (reciveEff) reciveEff->SetActive(true);
  if (rewardChip) rewardChip->text = Full(_chocoAmt * kChipsPerRp) + " Chip";
  if (rewardTitle) rewardTitle->text = S02("95");
  // The reward stays up for 5 seconds. The lobby was refreshed before this wait, while the mall's
  // own balance texts change after the last chip has started.
  co_await eng::WaitForSeconds(5);
  if (reciveEff) reciveEff->SetActive(false);
  SoundManager::Instance()->CommonCashFX();
  for (int i = 0; i < kFlyingChips; ++i) {
    if (i > 0) co_await eng::WaitForSeconds(0.05);
    // The parent is resolved again for each chip, since it can disappear during the pauses. The
    // remaining chips are then skipped, but the balances are still redrawn.
    if (eng::GameObject* parent = btTransform.get()) {
      if (eng::GameObject* chip = engine().Instantiate(coinMallChip, parent)) {
        auto* mover = chip->GetComponent<CoinMallChipMover>();
        // A template without a mover gets one here; without it the chip would stay where it was
        // created.
        if (!mover) mover = chip->AddComponent<CoinMallChipMover>();
        mover->target = coinMallChipMovertarger;
      }
    }
  }
  ShowBalances();
}

// ---- History ----

void CoinMall::OnClickHistory() {
  StartCoroutine(CoinHistory());
}

eng::Task CoinMall::CoinHistory() {
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/choco/chocoToVoucherHis", SessionGameForm(*UserData::Instance()), true,
                   outcome);
  if (!outcome->answered()) co_return;
  const ApiReply& reply = outcome->reply;
  eng::RecyclingList* list = scrollRectToMsg.get();
  if (reply.code() == 0) {
    if (list) {
      // The list is emptied before the vectors are cleared, so that no visible row points at
      // entries being rebuilt.
      list->totalCount = 0;
      list->RefreshCells();
    }
    int count = 0;
    // Data that is not an array leaves the old vectors in place, but the count of 0 shows no rows.
    if (reply.data().is_array()) {
      vcAppDateList.clear();
      vcAppAmtList.clear();
      vcAmtList.clear();
      vcTypeList.clear();
      vcStatusList.clear();
      mobileNumList.clear();
      for (const nlohmann::json& e : reply.data()) {
        // A bad entry is skipped for all six lists at once, which keeps them parallel. Three
        // entries with one of them not an object give two rows.
        if (!e.is_object()) continue;
        vcAppDateList.push_back(jsonread::String(e, "vcAppDate"));
        vcAppAmtList.push_back(jsonread::Double(e, "vcAppAmt"));
        vcAmtList.push_back(jsonread::Double(e, "vcAmt"));
        const std::string type = jsonread::String(e, "vcType");
        // A missing type is stored as "_", which RPHisInfo shows through its default chip branch.
        vcTypeList.push_back(type.empty() ? "_" : type);
        vcStatusList.push_back(jsonread::String(e, "vcStatus"));
        mobileNumList.push_back(jsonread::String(e, "mobileNum"));
      }
      count = static_cast<int>(vcAppDateList.size());
    }
    if (list) {
      list->totalCount = count;
      list->RefreshCells();
    }
  }
  // The panel opens for an answered request with an error code too; the list then keeps the rows
  // of the last good answer.
  if (hisTitle) hisTitle->text = S02("79");
  if (hisDate) hisDate->text = S02("103");
  if (hisCoin) hisCoin->text = S02("104");
  if (coinMallHis) coinMallHis->SetActive(true);
  if (list) list->RefreshCells();
}

// ---- Voucher page ----

std::string CoinMall::VoucherUrl() {
  // The address is built from UserData at the moment of the call, so a page opened after a new
  // sign-in carries the new session.
  const UserData* user = UserData::Instance();
  return AppConfig::Get().payHost +
         "/voucher/voucherChange?siteCode=" + std::to_string(user->siteCode) +
         "&sessionId=" + std::to_string(user->sessionId) + "&gameCode=" + user->gameCode +
         "&pltCode=" + user->pltCode + "&idType=" + user->idType + "&authCode=" + user->authCode;
}

void CoinMall::Rotate(platform::ScreenRotation rotation) {
  if (const auto& r = platform::StoreServices::Get().rotation) r->SetRotation(rotation);
}

void CoinMall::OnClickRpWV() {
  const UserData* user = UserData::Instance();
  if (user->idType == "GUE") {
    StartCoroutine(Toast("80"));
    return;
  }
  if (user->vipLevel < 2) {
    StartCoroutine(Toast("81"));
    return;
  }
  // Both values come from the last CoinChangeView. A successful voucher sets app to "Y", so
  // another try gets this toast until the offer is loaded again.
  if (change == "N" || app == "Y") {
    StartCoroutine(Toast("118"));
    return;
  }
  std::shared_ptr<MainThreadHandoff> handoff = handoff_;
  eng::Ref<CoinMall> self(this);
  PageBridge::Hooks hooks;
  hooks.onMessage = [self](const std::string& message) {
    if (CoinMall* mall = self.get()) mall->OnVoucherMessage(message);
  };
  hooks.onClosed = [self] {
    CoinMall* mall = self.get();
    if (!mall) return;
    // The page was shown in portrait, so the screen is first turned back to landscape and then
    // released to automatic rotation. The order matters, as the last call is the mode that stays.
    mall->Rotate(platform::ScreenRotation::LandscapeRight);
    mall->Rotate(platform::ScreenRotation::Auto);
    // The page may have spent RP, so the balance is fetched again however the page was closed.
    mall->StartCoroutine(mall->myChocoView());
  };
  const bool opened = bridge_.Open(
      webView, VoucherUrl(),
      [handoff, self](platform::WebViewService& view) {
        // Messages and load events go through OnMainThread because they end up changing this
        // component, which belongs to the engine's main thread.
        view.Init(
            OnMainThread(
                handoff, self,
                [](CoinMall& m, const std::string& message) { m.bridge().OnPageMessage(message); }),
            [](std::string) {},  // page errors are not the player's concern
            OnMainThread(handoff, self, [](CoinMall& m, const std::string& url) {
              m.bridge().OnPageLoaded(url);
            }));
      },
      std::move(hooks));
  // A page that did not open must not leave the game in portrait, as no closing hook would turn it
  // back.
  if (opened) Rotate(platform::ScreenRotation::Portrait);
}

void CoinMall::OnVoucherMessage(const std::string& message) {
  // The page may report success in the bare or the prefixed form; both have the same effect.
  if (message == "success" || message == "tarvo:success") {
    app = "Y";
  } else if (message.rfind("http", 0) == 0) {
    // Only a real web address goes to the system browser; the page chooses nothing else.
    const std::optional<platform::Url> url = platform::ParseUrl(message);
    if (url && (url->scheme == "http" || url->scheme == "https")) {
      Rotate(platform::ScreenRotation::Auto);
      engine().device().OpenURL(message);
    }
  }
}

eng::Task CoinMall::myChocoView() {
  const UserData* user = UserData::Instance();
  WWWForm form = SessionAuthForm(*user);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/choco/userChoco", std::move(form), false, outcome);
  if (!outcome->answered() || outcome->reply.code() != 0) co_return;
  // The RP balance is stored first because ShowBalances reads it from UserData; chips are not part
  // of this refresh.
  UserData::Instance()->chocoAmt =
      outcome->reply.GetDouble("data.chocoAmt", UserData::Instance()->chocoAmt);
  if (LobbyManager* lobby = lobbyManager.get()) lobby->FrontUserInfoSet();
  ShowBalances();
}
