/*
 * Loads the player's missions and opens the pop-up with them. A click starts LoadMission,
 * TakeMissions turns the answer into parallel lists, and the rows read those by index. Nothing
 * opens unless the answer holds at least one mission.
 */
#include "info/mission_popup.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "net/request_outcome.h"
#include "net/session_form.h"

namespace {

std::string KindText(const std::string& kind) {
  if (kind == "D") return "Daily";
  if (kind == "W") return "Weekly";
  return "";
}

}  // namespace

void Mission::OnEnable() {
  common = CommonFunction::Instance();
}

std::string Mission::Short(double amount) const {
  return common ? common->NumberonPoint(amount) : "";
}

// The shortest length, so that a row below it can be read from every list.
size_t Mission::RowCount() const {
  return std::min({misName.size(), misEName.size(), misType.size(), misCashAmt.size(),
                   curCount.size(), goalCount.size(), endDate.size(), misYn.size()});
}

void Mission::OnClickMissionOpen() {
  if (missionTitle) missionTitle->text = LanguageManager::Instance()->LocalLanguage("S02", "10");
  StartCoroutine(LoadMission());
}

eng::Task Mission::LoadMission() {
  // The component may go away during the request, so this is tested before any member is touched
  // afterwards.
  eng::Ref<Mission> self(this);
  const UserData* user = UserData::Instance();
  WWWForm form = SessionAuthForm(*user);
  auto outcome = std::make_shared<RequestOutcome>();
  co_await NetworkManager::Instance()->RequestPost(user->apiServerUrl + "/zembrin/missionList",
                                                   std::move(form), nullptr, true, outcome);
  if (!self || !outcome->answered() || !TakeMissions(outcome->reply)) co_return;
  // The count is set before the pop-up is shown, so the list does not come up with the length of
  // an earlier load.
  if (missionMainObj) missionMainObj->totalCount = static_cast<int>(RowCount());
  if (missionGo) missionGo->SetActive(true);
  if (missionMainObj) missionMainObj->RefreshCells();
}

bool Mission::TakeMissions(const ApiReply& reply) {
  if (reply.code() != 0) return false;
  const nlohmann::json& missions = reply.GetArray("data.mission");
  // Entries that are not missions are left out, so that the lists stay in step.
  const auto isMission = [](const nlohmann::json& m) { return m.is_object(); };
  // True for an empty array as well. Tested before the clearing below, so a useless answer leaves
  // the earlier missions as they were.
  if (std::none_of(missions.begin(), missions.end(), isMission)) return false;
  misName.clear();
  misEName.clear();
  misType.clear();
  misCashAmt.clear();
  curCount.clear();
  goalCount.clear();
  endDate.clear();
  misYn.clear();
  for (const nlohmann::json& m : missions) {
    if (!isMission(m)) continue;
    misName.push_back(jsonread::String(m, "misName"));
    misEName.push_back(jsonread::String(m, "misEName"));
    // An unknown kind keeps its mission and only leaves the label empty.
    misType.push_back(KindText(jsonread::String(m, "misType")));
    misCashAmt.push_back(jsonread::Double(m, "cashAmt"));
    curCount.push_back(jsonread::Int(m, "curCount"));
    goalCount.push_back(jsonread::Int(m, "goalCount"));
    endDate.push_back(jsonread::String(m, "endDate"));
    misYn.push_back(jsonread::String(m, "misYn"));
  }
  return true;
}
