/*
 * Loads the waiting gifts into parallel vectors, which the rows read by index, and claims one gift
 * or all of them on the server. A claim holds claiming_ through ClaimGuard while its request runs
 * and lets go before it acts on the outcome. When done, it copies the new balances into UserData,
 * shows them and brings list, icon and buttons in line. With an unknown outcome nothing is taken
 * off the local lists; SayUnknown starts a fresh load instead.
 */
#include "social/gift_box.h"

#include <memory>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/outcome_unknown.h"
#include "app/scroll_message.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/api_post.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"
#include "social/gift_info.h"

namespace {

std::string S02(const std::string& id) {
  return LanguageManager::Instance()->LocalLanguage("S02", id);
}

// One claim at a time: set while a claim's request runs, cleared when it ends, also when its
// task is stopped (a row's task ends with the row).
class ClaimGuard {
 public:
  explicit ClaimGuard(GiftBox* box) : box_(box) { box->SetClaiming(true); }
  ~ClaimGuard() {
    // The task can end after the box is gone or while the engine is shutting down; the buttons are
    // left alone in both cases.
    eng::Engine* e = eng::Engine::current();
    if (GiftBox* box = box_.get(); box && e && !e->tearingDown()) box->SetClaiming(false);
  }
  ClaimGuard(const ClaimGuard&) = delete;
  ClaimGuard& operator=(const ClaimGuard&) = delete;

 private:
  eng::Ref<GiftBox> box_;
};

}  // namespace

// Sets the flag that both claim tasks test on entry, then switches the claim-all button and the
// getGiftBt button of each row found under the list. The flag is what keeps a second claim out;
// the buttons only show it.
void GiftBox::SetClaiming(bool on) {
  claiming_ = on;
  std::vector<eng::Button*> buttons;
  if (ReciveAllGo)
    if (auto* all = ReciveAllGo->GetComponent<eng::Button>()) buttons.push_back(all);
  if (GiftBoxRect)
    for (GiftInfo* row : GiftBoxRect->gameObject()->GetComponentsInChildren<GiftInfo>(true))
      if (eng::GameObject* get = row->gameObject()->Find("getGiftBt"))
        if (auto* b = get->GetComponent<eng::Button>()) buttons.push_back(b);
  for (eng::Button* b : buttons) b->interactable = !on;
}

// Used when a claim may or may not have been booked, so neither balances nor gifts are changed by
// guesswork. The callback holds a Ref because it can run after the box is gone.
void GiftBox::SayUnknown() {
  eng::Ref<GiftBox> self(this);
  SayOutcomeUnknown(*this, "", [self] {
    if (self) self->BalanceDisplay();
  });
  // What is left to claim shows in a fresh list.
  StartCoroutine(LoadGiftList());
}

void GiftBox::OnEnable() {
  common = CommonFunction::Instance();
  if (!lobbyManager)
    if (eng::GameObject* o = engine().Find("LobbyManager"))
      lobbyManager = o->GetComponent<LobbyManager>();
}

// Example: [{"A":100}, {"A":0,"B":5,"C":7}, {"A":30}] gives cashAmt 100 and chocoAmt 5. The 7 is
// passed over because the search stops at the first amount above 0, and the 30 because emplace
// does not overwrite. Anything but an array gives an empty map.
GiftItems GiftBox::ItemsOf(const nlohmann::json& list) {
  GiftItems items;
  if (!list.is_array()) return items;
  static const std::pair<const char*, const char*> columns[] = {
      {"A", "cashAmt"}, {"B", "chocoAmt"}, {"C", "coconutAmt"}};
  for (const nlohmann::json& item : list)
    for (const auto& [column, key] : columns) {
      const int32_t amount = jsonread::Int(item, column);
      if (amount > 0) {
        items.emplace(key, amount);  // a currency named again keeps its first amount
        break;
      }
    }
  return items;
}

eng::Task GiftBox::LoadGiftCount() {
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/giftBox/giftListCount", SessionGameForm(*UserData::Instance()), true, outcome);
  // Without an answer the icon keeps its last state; a refusal, in contrast, is shown as an empty
  // box.
  if (!outcome->answered()) co_return;
  if (outcome->reply.code() != 0) {
    ShowEmpty();
    co_return;
  }
  if (NoticeGiftIconGo) NoticeGiftIconGo->SetActive(outcome->reply.GetInt("data.count") > 0);
}

void GiftBox::ShowEmpty() {
  if (NoticeGiftIconGo) NoticeGiftIconGo->SetActive(false);
  if (ReciveAllGo) ReciveAllGo->SetActive(false);
  if (EmptyContentTxt) {
    EmptyContentTxt->text = S02("27");
    EmptyContentTxt->gameObject()->SetActive(true);
  }
}

void GiftBox::ShowGiftsLeft() {
  const bool any = !giftNo.empty();
  if (NoticeGiftIconGo) NoticeGiftIconGo->SetActive(any);
  if (ReciveAllGo) {
    ReciveAllGo->SetActive(any);
    if (auto* label = ReciveAllGo->GetComponentInChildren<eng::Text>(true))
      label->text = S02("146");
  }
  if (EmptyContentTxt) {
    EmptyContentTxt->text = S02("27");
    EmptyContentTxt->gameObject()->SetActive(!any);
  }
}

void GiftBox::OnClickOpenGiftBox() {
  StartCoroutine(LoadGiftList());
}

void GiftBox::OnClickGetAllGift() {
  StartCoroutine(ReciveAllGift());
}

// Fetches the gifts and rebuilds the vectors from them, then redraws from the first row. With no
// answer it changes nothing and does not open the panel; an error code shows the empty state.
eng::Task GiftBox::LoadGiftList() {
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/giftBox/giftList", SessionGameForm(*UserData::Instance()), false, outcome);
  if (!outcome->answered()) co_return;
  const ApiReply& reply = outcome->reply;
  if (reply.code() != 0) {
    ShowEmpty();
    co_return;
  }
  const nlohmann::json& gifts = reply.data();
  eng::RecyclingList* list = GiftBoxRect.get();
  if (!gifts.is_array()) {
    if (list) list->totalCount = 0;
  } else if (!gifts.empty()) {
    // The vectors are emptied together and then get one entry each per gift, so that index i means
    // the same gift in all of them. GiftInfo::ScrollCellIndex relies on this.
    ClearLists();
    for (const nlohmann::json& gift : gifts) {
      giftNo.push_back(jsonread::Int64(gift, "giftNo"));
      engTitle.push_back(jsonread::String(gift, "engTitle"));
      natTitle.push_back(jsonread::String(gift, "natTitle"));
      regDate.push_back(jsonread::String(gift, "regDate"));
      // itemDic is only a holder for the gift being read; after the loop it has the last gift's
      // items.
      itemDic = ItemsOf(jsonread::Array(gift, "list"));
      giftItemList.push_back(itemDic);
    }
    if (list) list->totalCount = static_cast<int>(giftNo.size());
    ShowGiftsLeft();
    if (GiftBoxGo) GiftBoxGo->SetActive(true);
  } else {
    if (EmptyContentTxt) {
      EmptyContentTxt->text = S02("27");
      EmptyContentTxt->gameObject()->SetActive(true);
    }
    if (ReciveAllGo) ReciveAllGo->SetActive(false);
    if (list) {
      list->totalCount = 0;
      list->gameObject()->SetActive(false);
      list->gameObject()->SetActive(true);
    }
    if (GiftBoxGo) GiftBoxGo->SetActive(true);
  }
  // Comes after totalCount is set, since the cells are laid out from that count.
  if (list) {
    list->RefreshCells();
    list->RefillCells(0);
  }
}

// Runs as a task of the tapped row, so it can be stopped at the co_await when the row goes; the
// guard in the task's frame then frees the claim buttons.
eng::Task GiftBox::ReciveGift(int64_t _giftNo) {
  if (claiming_) co_return;
  auto guard = std::make_unique<ClaimGuard>(this);
  WWWForm form;
  const UserData* user = UserData::Instance();
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("gameCode", user->gameCode);
  form.AddField("giftNo", _giftNo);
  form.AddField("authCode", user->authCode);
  auto outcome = std::make_shared<RequestOutcome>();
  // Claims pass RetryPolicy::Once, unlike the two loads above: a claim changes balances, so it is
  // not treated like a read that may be repeated.
  co_await ApiPost("/giftBox/giftReg", std::move(form), true, outcome, RetryPolicy::Once);
  // Released by hand, not at the end of the task, so that the buttons work again before any of the
  // early returns and follow-up steps.
  guard.reset();
  const RequestOutcome::Result result = outcome->result();
  if (outcome->answered()) SoundManager::Instance()->StartClip("Lobby/fx_reward", false, 1);
  if (result == RequestOutcome::Result::Unknown) {
    SayUnknown();
    co_return;
  }
  if (result == RequestOutcome::Result::TakenOver) co_return;
  if (result == RequestOutcome::Result::Refused) {
    if (GiftBoxRect) {
      GiftBoxRect->totalCount = 0;
      GiftBoxRect->RefreshCells();
    }
    co_return;
  }
  TakeBalances(outcome->reply);
  // The gift leaves the local lists at once, so icon and button are right before the fresh list
  // arrives; LoadGiftList then brings the server's view and the new totalCount.
  RemoveGift(_giftNo);
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", "53", {}));
  ShowGiftsLeft();
  StartCoroutine(LoadGiftList());
}

eng::Task GiftBox::ReciveAllGift() {
  if (claiming_) co_return;
  auto guard = std::make_unique<ClaimGuard>(this);
  SoundManager::Instance()->StartClip("Lobby/fx_reward", false, 1);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await ApiPost("/giftBox/giftAllReg", SessionGameForm(*UserData::Instance()), true, outcome,
                   RetryPolicy::Once);
  guard.reset();
  // Unknown starts its own reload and then leaves by the next line, as does any other result but
  // Done.
  if (outcome->result() == RequestOutcome::Result::Unknown) SayUnknown();
  if (outcome->result() != RequestOutcome::Result::Done) co_return;
  TakeBalances(outcome->reply);
  ClearLists();
  StartCoroutine(ScrollMessage::Instance()->ScrollMsg("S02", "53", {}));
  ShowEmpty();
  if (GiftBoxRect) {
    GiftBoxRect->totalCount = 0;
    GiftBoxRect->RefreshCells();
  }
}

void GiftBox::TakeBalances(const ApiReply& reply) {
  // The answer carries the new totals.
  UserData* user = UserData::Instance();
  // The current value is passed as the fallback for each total. These are totals, not differences,
  // so they replace the old amounts.
  user->cashAmt = reply.GetDouble("data.cashAmt", user->cashAmt);
  user->coconut = reply.GetDouble("data.coconut", user->coconut);
  user->chocoAmt = reply.GetDouble("data.chocoAmt", user->chocoAmt);
  BalanceDisplay();
}

void GiftBox::BalanceDisplay() {
  if (LobbyManager* lobby = lobbyManager.get()) lobby->FrontUserInfoSet();
  // In the lobby gameManager is empty, the cast gives null and only the lobby's display is
  // refreshed.
  auto* table = dynamic_cast<GiftBoxTable*>(gameManager.get());
  eng::Text* rp = table ? table->RpBtText() : nullptr;
  if (!rp || !common) return;
  const double choco = UserData::Instance()->chocoAmt;
  // The flag is true up to and including 999999 and false from 1000000 on.
  rp->text = common->NumberonPoint(choco, choco <= 999999);
}

void GiftBox::ClearLists() {
  giftNo.clear();
  engTitle.clear();
  natTitle.clear();
  regDate.clear();
  giftItemList.clear();
}

// Looks the gift up by number because the lists may have been reloaded while the claim ran. It
// erases the same index from each vector and stops at the first match; an unknown number changes
// nothing.
void GiftBox::RemoveGift(int64_t number) {
  for (size_t i = 0; i < giftNo.size(); ++i)
    if (giftNo[i] == number) {
      const auto at = static_cast<std::ptrdiff_t>(i);
      giftNo.erase(giftNo.begin() + at);
      engTitle.erase(engTitle.begin() + at);
      natTitle.erase(natTitle.begin() + at);
      regDate.erase(regDate.begin() + at);
      giftItemList.erase(giftItemList.begin() + at);
      return;
    }
}
