#pragma once
// One visible row of the mission pop-up: kind, end date, name, progress gauge and count, and
// either the reward or the cleared mark.
#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class Mission;

class MissionInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<Mission> mission;
  eng::Ref<eng::Text> typeTxt;
  eng::Ref<eng::Text> endDateTxt;
  eng::Ref<eng::Text> missionNameTxt;
  eng::Ref<eng::Image> gaugeBar;
  eng::Ref<eng::Text> cntTxt;
  eng::Ref<eng::Text> cashAmtTxt;
  eng::Ref<eng::GameObject> cashAmtGo;
  eng::Ref<eng::GameObject> clearGo;
  // What the row shows; hidden for a row the pop-up does not hold.
  eng::Ref<eng::GameObject> rowContent;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;

  // The gauge's fill for `cur` of `goal`, 0 to 1. A goal of 0 or less has nothing to count
  // toward: the gauge is full once the mission is cleared and empty before.
  static float GaugeFill(int32_t cur, int32_t goal, bool cleared);
};
