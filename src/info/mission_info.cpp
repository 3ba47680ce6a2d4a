/*
 * Fills one row of the mission list from the parallel lists of Mission, which it finds through the
 * scene object "Mission". The list calls ScrollCellIndex for each row it shows.
 */
#include "info/mission_info.h"

#include <algorithm>
#include <string>

#include "app/user_data.h"
#include "engine/engine.h"
#include "info/mission_popup.h"

// 3 of 4 gives 0.75 and 7 of 5 is held at 1. The early return also keeps the division away from a
// zero goal.
float MissionInfo::GaugeFill(int32_t cur, int32_t goal, bool cleared) {
  if (goal <= 0) return cleared ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp(static_cast<double>(cur) / goal, 0.0, 1.0));
}

void MissionInfo::OnEnable() {
  if (eng::GameObject* o = engine().Find("Mission")) mission = o->GetComponent<Mission>();
}

void MissionInfo::ScrollCellIndex(int _idx) {
  Mission* owner = mission.get();
  // RowCount is the length of the shortest list, so an index below it is valid in all of them.
  const bool held = owner && _idx >= 0 && static_cast<size_t>(_idx) < owner->RowCount();
  if (rowContent) rowContent->SetActive(held);
  if (!held) return;
  const auto i = static_cast<size_t>(_idx);

  if (typeTxt) typeTxt->text = owner->misType[i];
  if (endDateTxt) endDateTxt->text = owner->endDate[i];
  if (missionNameTxt)
    missionNameTxt->text =
        UserData::Instance()->languageType == "nat" ? owner->misName[i] : owner->misEName[i];

  const int32_t cur = owner->curCount[i];
  const int32_t goal = owner->goalCount[i];
  const bool cleared = owner->misYn[i] == "Y";
  if (gaugeBar) gaugeBar->setFillAmount(GaugeFill(cur, goal, cleared));
  if (cntTxt) cntTxt->text = std::to_string(cur) + " / " + std::to_string(goal);
  if (cashAmtTxt) cashAmtTxt->text = owner->Short(owner->misCashAmt[i]);

  if (clearGo) clearGo->SetActive(cleared);
  if (cashAmtGo) cashAmtGo->SetActive(!cleared);
}
