#pragma once
// The lobby's event window: a page per running event, each listing the event's steps with
// their rewards and whether the player has reached them. When the lobby starts the event
// list loads, every event with a page loads in detail, the window opens by itself once per
// run of the app, and after it the banner window once per log-in. An event of type "E04" is
// a ranking event: it has no page; the weekly ranking reads its title and term here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "info/ranking_links.h"

class ApiReply;
class CommonFunction;
class NotiWebview;

class GameEvent : public eng::Component, public RankingEventList {
 public:
  static constexpr const char* kPageTemplate = "Prefabs/Lobby/EventPage";
  // The child of a page that holds its list of steps.
  static constexpr const char* kPageList = "Loop Vertical Scroll Rect";

  eng::Ref<CommonFunction> common;
  eng::Ref<NotiWebview> notiWebview;
  eng::Ref<eng::Button> eventBt;
  eng::Ref<eng::GameObject> gameEventGo;
  std::string eventPagePreFab = kPageTemplate;
  eng::Ref<eng::GameObject> eventPageRootTf;
  // 0 the previous page, 1 the next page.
  std::array<eng::Ref<eng::Button>, 2> eventPageBt;
  eng::Ref<eng::Text> eventTitleTxt;
  eng::Ref<eng::Text> eventTermTxt;

  // One page and its list per listed event, by list index.
  std::vector<eng::Ref<eng::GameObject>> eventPageGo;
  std::vector<eng::Ref<eng::RecyclingList>> eventScrollObj;

  // The listed events, in the order of the list.
  std::vector<int64_t> eventNo;
  std::vector<std::string> eventType;
  std::vector<std::string> natTitle;
  std::vector<std::string> engTitle;
  std::vector<std::string> startDate;
  std::vector<std::string> endDate;
  // The list index of the ranking event (with several, the last).
  int32_t rnkEventIdx = 0;

  // RankingEventList: the listed events as the weekly ranking reads them.
  int32_t RankingEventIndex() const override { return rnkEventIdx; }
  std::optional<RankingListedEvent> ListedEvent(int32_t i) const override;

  // The list indices of the events with a page, in list order: page k shows event
  // _eventCnt[k]. eventPageCnt is the page shown.
  std::vector<int32_t> _eventCnt;
  int32_t eventPageCnt = 0;

  // The loaded details, one entry per event whose detail arrived, in load order.
  std::vector<int64_t> viewEventNo;
  std::vector<std::string> viewEventType;
  std::vector<std::string> viewPayType;
  std::vector<std::string> viewNatTitle;
  std::vector<std::string> viewEngTitle;
  std::vector<std::string> viewStartDate;
  std::vector<std::string> viewEndDate;
  // Their steps, one list each, every list of a detail as long as its step count.
  std::vector<std::vector<int32_t>> viewEventDtlNo;
  std::vector<std::vector<std::string>> viewEventGoal;
  std::vector<std::vector<int32_t>> viewEventMoney;
  std::vector<std::vector<std::string>> viewEventResult;
  std::vector<std::vector<int32_t>> viewDayWinCount;

  void OnEnable() override;
  void Start() override;

  eng::Task LoadEventPage();
  // Loads the detail of event `index` (a list index).
  eng::Task EventView(int32_t index);
  // Shows the page of event `index` (a list index) with its title and term.
  void EventPageActive(int32_t index);
  void OnClickEventPageOpen();
  void OnClickClose();
  void OnClickPrevPage();
  void OnClickNextPage();

  // The loaded detail that the page shown displays; -1 when the page shown has none.
  int32_t shownDetail() const { return shownDetail_; }

 private:
  void MakePages(const ApiReply& reply);
  void TakeDetail(int32_t index, const ApiReply& reply);
  void SetArrows();
  void ShowArrow(size_t which, bool on);
  int32_t shownDetail_ = -1;
};
