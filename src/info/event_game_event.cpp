/*
 * Loads the event list and then each paged event's detail, and runs the window that shows one
 * event at a time. The data sits in two sets of parallel lists: one by list index, filled by
 * MakePages, and one by order of arrival, filled by TakeDetail; EventPageActive joins them by
 * event number. A third numbering, the position in _eventCnt, drives the arrows. MakePages has to
 * run before the details are requested, and shownDetail_ tells the rows which detail to read.
 */
#include "info/event_game_event.h"

#include <algorithm>
#include <memory>

#include "app/common_function.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "info/banner_noti_webview.h"
#include "net/network_manager.h"
#include "net/session_form.h"

namespace {

// The entries of a server list that are objects; anything else is no entry.
std::vector<const nlohmann::json*> Entries(const nlohmann::json& list) {
  // The pointers point into `list`, so they hold only while it lives unchanged.
  std::vector<const nlohmann::json*> out;
  for (const nlohmann::json& e : list)
    if (e.is_object()) out.push_back(&e);
  return out;
}

}  // namespace

// The rows shorten their amounts through `common`; without it their reward text stays empty.
void GameEvent::OnEnable() {
  common = CommonFunction::Instance();
}

void GameEvent::Start() {
  StartCoroutine(LoadEventPage());
}

// Runs in strict order: list, details, first page, event window, then banner window. An answer
// with an error code makes no pages but still goes on to the banners, while no answer ends
// everything.
eng::Task GameEvent::LoadEventPage() {
  UserData* user = UserData::Instance();
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/event/eventList",
                                                   SessionGameForm(*user), nullptr, true, outcome);
  // No answer at all: nothing opens by itself.
  if (!outcome->answered()) co_return;

  const ApiReply& reply = outcome->reply;
  if (reply.code() == 0) {
    MakePages(reply);
    if (!eventNo.empty()) {
      // One detail after another, so that the details keep the order of the pages.
      const std::vector<int32_t> pages = _eventCnt;
      // The loop runs over a copy, so the member list may change while a request is pending.
      for (const int32_t index : pages) co_await EventView(index);
      if (!_eventCnt.empty()) EventPageActive(_eventCnt.front());
    }
    if (eventBt) eventBt->interactable = !eventNo.empty();
  }

  // The flag is set only when the window really opens by itself, so a start without events does
  // not use it up.
  if (!user->isFirstCalendar && eventBt && eventBt->interactable) {
    user->isFirstCalendar = true;
    if (gameEventGo) gameEventGo->SetActive(true);
  }

  // The banner window opens by itself only after the banners have loaded and never over the
  // event window.
  eng::Ref<NotiWebview> banners = notiWebview;
  // With no banner window the wait ends at once instead of holding the coroutine for good.
  eng::WaitUntil bannersLoaded([banners] { return !banners || banners->isWvLoad; });
  co_await bannersLoaded;
  eng::Ref<eng::GameObject> window = gameEventGo;
  eng::WaitWhile windowOpen([window] { return window && window->activeSelf(); });
  co_await windowOpen;
  // The flag is spent even when there are no banners to show.
  if (!user->isFirstWv) {
    user->isFirstWv = true;
    if (banners && !banners->notiWvGo.empty()) banners->OnClickWv();
  }
}

// Adds one entry to each per-event list for every object in "data", whatever its type. For types
// E01, E04, E02 the ranking index becomes 1 and _eventCnt becomes {0, 2}, so the second page shows
// event 2.
void GameEvent::MakePages(const ApiReply& reply) {
  const std::vector<const nlohmann::json*> events = Entries(reply.GetArray("data"));
  for (const nlohmann::json* e : events) {
    const auto index = static_cast<int32_t>(eventNo.size());
    eng::GameObject* page = engine().Instantiate(eventPagePreFab, eventPageRootTf.get());
    eng::RecyclingList* list = nullptr;
    if (page) {
      page->setName("EventMain" + std::to_string(index));
      // Shown one at a time, by EventPageActive.
      page->SetActive(false);
      if (eng::GameObject* l = page->Find(kPageList)) list = l->GetComponent<eng::RecyclingList>();
    }
    // Pushed even when null: a missing page or list must still take its place, or later indices
    // would point at another event's page.
    eventPageGo.emplace_back(page);
    eventScrollObj.emplace_back(list);

    eventNo.push_back(jsonread::Int64(*e, "eventNo"));
    eventType.push_back(jsonread::String(*e, "eventType"));
    natTitle.push_back(jsonread::String(*e, "natTitle"));
    engTitle.push_back(jsonread::String(*e, "engTitle"));
    startDate.push_back(jsonread::String(*e, "startDate"));
    endDate.push_back(jsonread::String(*e, "endDate"));
    if (eventType.back() == "E04")
      rnkEventIdx = index;
    else
      _eventCnt.push_back(index);
  }
  // The window starts on page 0, so only the next arrow can be needed, and only from two pages on.
  ShowArrow(1, _eventCnt.size() > 1);
}

// An index outside the list ends without a request. The reply is handled in the callback, which
// keeps the list index because the detail lists are numbered differently.
eng::Task GameEvent::EventView(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= eventNo.size()) co_return;
  const UserData* user = UserData::Instance();
  WWWForm form;
  form.AddField("siteCode", user->siteCode);
  form.AddField("sessionId", user->sessionId);
  form.AddField("eventNo", eventNo[static_cast<size_t>(index)]);
  form.AddField("gameCode", user->gameCode);
  form.AddField("authCode", user->authCode);
  // The reply may come after the component is gone, so the callback goes through a reference it
  // can test.
  eng::Ref<GameEvent> self(this);
  std::function<void(const ApiReply&)> take = [self, index](const ApiReply& reply) {
    if (self) self->TakeDetail(index, reply);
  };
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/event/eventView",
                                                   std::move(form), std::move(take), true);
}

// Appends one entry to every view list, or to none when the reply is refused. That keeps position
// k the same event in all of them.
void GameEvent::TakeDetail(int32_t index, const ApiReply& reply) {
  // A detail without its event's data is as good as none.
  if (reply.code() != 0 || !reply.data().is_object()) return;
  const nlohmann::json& d = reply.data();
  const std::string type = jsonread::String(d, "eventType");
  viewEventNo.push_back(jsonread::Int64(d, "eventNo"));
  viewEventType.push_back(type);
  viewPayType.push_back(jsonread::String(d, "payType"));
  viewNatTitle.push_back(jsonread::String(d, "natTitle"));
  viewEngTitle.push_back(jsonread::String(d, "engTitle"));
  viewStartDate.push_back(jsonread::String(d, "startDate"));
  viewEndDate.push_back(jsonread::String(d, "endDate"));

  std::vector<int32_t> dtlNo, money, dayWins;
  std::vector<std::string> goals, results;
  for (const nlohmann::json* step : Entries(jsonread::Array(d, "list"))) {
    dtlNo.push_back(jsonread::Int(*step, "eventDtlNo"));
    money.push_back(jsonread::Int(*step, "money"));
    results.push_back(jsonread::String(*step, "result"));
    // Unread fields hold their defaults, so that every list of the detail stays in step.
    goals.push_back(type != "E01" ? jsonread::String(*step, "goal") : "");
    dayWins.push_back(type == "E02" ? jsonread::Int(*step, "dayWinCount") : 0);
  }
  // Counted before the move below, which takes the contents of dtlNo away.
  const auto steps = static_cast<int>(dtlNo.size());
  viewEventDtlNo.push_back(std::move(dtlNo));
  viewEventMoney.push_back(std::move(money));
  viewEventResult.push_back(std::move(results));
  viewEventGoal.push_back(std::move(goals));
  viewDayWinCount.push_back(std::move(dayWins));

  eng::RecyclingList* list = static_cast<size_t>(index) < eventScrollObj.size()
                                 ? eventScrollObj[static_cast<size_t>(index)].get()
                                 : nullptr;
  if (list) list->totalCount = steps;
  // A detail without steps is already stored with empty lists, so its page can still be shown,
  // just without rows.
  if (steps == 0) return;
  const std::string& language = UserData::Instance()->languageType;
  // back() is the entry pushed above. This text lasts until EventPageActive sets the title of the
  // page really shown.
  if (eventTitleTxt && language == "eng") eventTitleTxt->text = viewEngTitle.back();
  if (eventTitleTxt && language == "nat") eventTitleTxt->text = viewNatTitle.back();
  if (eventTermTxt) eventTermTxt->text = viewStartDate.back() + " - " + viewEndDate.back();
  if (list) list->RefreshCells();
}

// Hides every page first, so at most one is visible. The arrows are left to the callers.
void GameEvent::EventPageActive(int32_t index) {
  for (const auto& page : eventPageGo)
    if (page) page->SetActive(false);
  if (index < 0 || static_cast<size_t>(index) >= eventNo.size()) return;
  const auto position = std::find(_eventCnt.begin(), _eventCnt.end(), index);
  if (position == _eventCnt.end()) return;  // the ranking event has no page
  // Set before the detail is looked up, so the arrows can still step past an event whose detail is
  // absent.
  eventPageCnt = static_cast<int32_t>(position - _eventCnt.begin());

  const int64_t number = eventNo[static_cast<size_t>(index)];
  // Matched by event number, because a failed detail shifts the later ones: if the first of three
  // fails, the second event's detail is at 0.
  const auto detail = std::find(viewEventNo.begin(), viewEventNo.end(), number);
  if (detail == viewEventNo.end()) {
    // The detail never arrived: no page, and nothing of another event beside it.
    shownDetail_ = -1;
    if (eventTitleTxt) eventTitleTxt->text.clear();
    if (eventTermTxt) eventTermTxt->text.clear();
    return;
  }
  const auto k = static_cast<size_t>(detail - viewEventNo.begin());
  shownDetail_ = static_cast<int32_t>(k);
  if (eventTitleTxt)
    eventTitleTxt->text =
        UserData::Instance()->languageType == "nat" ? viewNatTitle[k] : viewEngTitle[k];
  if (eventTermTxt) eventTermTxt->text = viewStartDate[k] + " - " + viewEndDate[k];
  // shownDetail_ is set by now, which the rows need when the list fills them.
  if (eng::GameObject* page = eventPageGo[static_cast<size_t>(index)].get()) page->SetActive(true);
  if (eng::RecyclingList* list = eventScrollObj[static_cast<size_t>(index)].get())
    list->RefreshCells();
}

// Needs no SetArrows: closing has already put the arrows back to the first page.
void GameEvent::OnClickEventPageOpen() {
  if (!_eventCnt.empty()) EventPageActive(_eventCnt.front());
  if (gameEventGo) gameEventGo->SetActive(true);
}

// Going back to position 0 keeps the arrows in step with the next opening, which starts at the
// front page.
void GameEvent::OnClickClose() {
  if (gameEventGo) gameEventGo->SetActive(false);
  eventPageCnt = 0;
  SetArrows();
}

void GameEvent::OnClickPrevPage() {
  // The upper bound keeps position minus one inside _eventCnt; at position 0 nothing moves.
  if (eventPageCnt > 0 && static_cast<size_t>(eventPageCnt) <= _eventCnt.size())
    EventPageActive(_eventCnt[static_cast<size_t>(eventPageCnt - 1)]);
  SetArrows();
}

void GameEvent::OnClickNextPage() {
  // With three pages, position 1 moves to 2, and at 2 the test 3 < 3 fails and the page stays.
  if (eventPageCnt >= 0 && static_cast<size_t>(eventPageCnt) + 1 < _eventCnt.size())
    EventPageActive(_eventCnt[static_cast<size_t>(eventPageCnt + 1)]);
  SetArrows();
}

void GameEvent::SetArrows() {
  // With no pages both tests fail and both arrows are hidden.
  ShowArrow(0, eventPageCnt > 0);
  ShowArrow(1, static_cast<size_t>(eventPageCnt) + 1 < _eventCnt.size());
}

void GameEvent::ShowArrow(size_t which, bool on) {
  if (eventPageBt[which]) eventPageBt[which]->gameObject()->SetActive(on);
}

// Gives copies of any listed event's fields, not just a ranking event's; the type goes along so
// that the caller can tell. An index outside any of the five lists gives nullopt.
std::optional<RankingListedEvent> GameEvent::ListedEvent(int32_t i) const {
  const auto at = static_cast<size_t>(i);
  if (i < 0 || at >= eventType.size() || at >= natTitle.size() || at >= engTitle.size() ||
      at >= startDate.size() || at >= endDate.size())
    return std::nullopt;
  return RankingListedEvent{eventType[at], natTitle[at], engTitle[at], startDate[at], endDate[at]};
}
