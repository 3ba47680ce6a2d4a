/*
 * Fills a reused list row with one step of the event on show. The list calls ScrollCellIndex with
 * a step number; the row takes the detail number from GameEvent's shownDetail and reads both
 * positions from its parallel lists. The row keeps no event data of its own, so it must be
 * refilled when the page changes.
 */
#include "info/event_game_event_info.h"

#include "app/common_function.h"
#include "engine/engine.h"
#include "engine/rich_text.h"
#include "info/event_game_event.h"

namespace {

// Null for a position past the end, so that one test can cover all seven lists.
template <class T>
const T* At(const std::vector<T>& list, size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

void GameEventInfo::OnEnable() {
  FindOwner();
}

// Depends on the scene object being named "Event", as BuildEventPanel names it.
void GameEventInfo::FindOwner() {
  if (eng::GameObject* o = engine().Find("Event")) gameEvent = o->GetComponent<GameEvent>();
}

std::string GameEventInfo::RatingConverter(const std::string& code) {
  if (code == "DOS") return "Double Series";
  if (code == "BIS") return "Big Series";
  if (code == "SMS") return "Small Series";
  if (code == "TWS") return "Twin Series";
  if (code == "SDS") return "Six Devil Series";
  return "";
}

// A reward of 12000 passes the third test and gives 3; zero and negative rewards give 1. Picture 0
// is never returned, as ShowPayType uses it for pay type "B".
int GameEventInfo::ChipOfReward(int32_t reward) {
  if (reward <= 5000) return 1;
  if (reward <= 10000) return 2;
  if (reward <= 15000) return 3;
  if (reward <= 20000) return 4;
  if (reward <= 25000) return 5;
  return 6;
}

void GameEventInfo::ResetGameEventInfo() {
  if (eventNum) eventNum->text.clear();
  if (eventGoal) eventGoal->text.clear();
  if (eventGoalMoney) eventGoalMoney->text.clear();
  if (eventSucessGo) eventSucessGo->SetActive(false);
}

// The row is cleared first, so every early return leaves blank texts instead of those of the step
// it showed before.
void GameEventInfo::ScrollCellIndex(int idx) {
  ResetGameEventInfo();
  // A list switched on together with its window shows its new rows before they are
  // activated themselves.
  if (!gameEvent) FindOwner();
  const GameEvent* ev = gameEvent.get();
  if (!ev || ev->shownDetail() < 0 || idx < 0) return;
  const auto k = static_cast<size_t>(ev->shownDetail());
  const auto r = static_cast<size_t>(idx);
  const auto* type = At(ev->viewEventType, k);
  const auto* payType = At(ev->viewPayType, k);
  const auto* dtlNo = At(ev->viewEventDtlNo, k);
  const auto* money = At(ev->viewEventMoney, k);
  const auto* goal = At(ev->viewEventGoal, k);
  const auto* result = At(ev->viewEventResult, k);
  const auto* dayWins = At(ev->viewDayWinCount, k);
  if (!type || !payType || !dtlNo || !money || !goal || !result || !dayWins) return;
  if (r >= dtlNo->size() || r >= money->size() || r >= goal->size() || r >= result->size() ||
      r >= dayWins->size())
    return;
  const int32_t reward = (*money)[r];
  const std::string shortReward = ev->common ? ev->common->NumberonPoint(reward) : "";

  if (eventNum) eventNum->text = std::to_string((*dtlNo)[r]);
  if (*type == "E01") {
    // An amount only: the chip picture instead of a goal.
    if (eventGoal) eventGoal->gameObject()->SetActive(false);
    if (chipIcon) chipIcon->SetActive(true);
    ShowPayType(*payType, reward);
    // Any other pay type keeps the amount blank, as the reset left it.
    if ((*payType == "A" || *payType == "B") && eventGoalMoney) eventGoalMoney->text = shortReward;
  } else {
    if (chipIcon) chipIcon->SetActive(false);
    if (eventGoal) {
      eventGoal->gameObject()->SetActive(true);
      // The server's goal sits in our own markup: it goes in escaped.
      const std::string g = eng::EscapeRichText((*goal)[r]);
      std::string shown = g;
      // The raw code is compared here, and an unknown one gives an empty goal.
      if (*type == "E03") shown = RatingConverter((*goal)[r]);
      // Goal "5" with 2 wins today and result "N" gives "5 WIN" and below it "[2/5]"; with no wins
      // or another result the second line is left out.
      if (*type == "E02") {
        shown = g + " WIN";
        // Today's wins out of the goal, on a smaller second line.
        if ((*dayWins)[r] > 0 && (*result)[r] == "N")
          shown += "\n<size=20>[" + std::to_string((*dayWins)[r]) + "/" + g + "]</size>";
      }
      eventGoal->text = shown;
    }
    ShowPayType(*payType, reward);
    if (eventGoalMoney) eventGoalMoney->text = shortReward;
  }
  if (eventSucessGo) eventSucessGo->SetActive((*result)[r] == "Y");
}

void GameEventInfo::ShowPayType(const std::string& payType, int32_t reward) {
  eng::Image* chip = chipIcon ? chipIcon->GetComponent<eng::Image>() : nullptr;
  if (payType == "A" || payType == "B") {
    const bool a = payType == "A";
    // "A" picks picture 1 to 6 by amount, "B" always 0, which fits the seven sprites.
    if (chip) chip->sprite = chipIconSprite[static_cast<size_t>(a ? ChipOfReward(reward) : 0)];
    if (rewordChipImg) {
      rewordChipImg->sprite = rewordSprite[a ? 0 : 1];
      // Full colour is set again because the same row may have been made transparent below for
      // another pay type.
      rewordChipImg->color = eng::Color{1, 1, 1, 1};
    }
  } else if (rewordChipImg) {
    rewordChipImg->color = eng::Color{0, 0, 0, 0};
  }
}
