#pragma once
// The mission pop-up, on the lobby object "Mission": the player's daily and weekly missions
// with their progress, reward and end date, loaded each time the pop-up is opened. The
// client only shows missions; rewards are not claimed here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"

class ApiReply;
class CommonFunction;

class Mission : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<eng::Text> missionTitle;
  eng::Ref<eng::GameObject> missionGo;
  eng::Ref<eng::RecyclingList> missionMainObj;

  // The missions, parallel lists in the order of the answer.
  std::vector<std::string> misName;   // national-language name
  std::vector<std::string> misEName;  // English name
  std::vector<std::string> misType;   // "Daily", "Weekly", or "" for another kind
  std::vector<double> misCashAmt;
  std::vector<int32_t> curCount;
  std::vector<int32_t> goalCount;
  std::vector<std::string> endDate;
  std::vector<std::string> misYn;  // "Y" once cleared

  void OnEnable() override;

  // The mission button: titles the pop-up and loads the missions, which opens it.
  void OnClickMissionOpen();
  eng::Task LoadMission();

  // Missions held in every list.
  size_t RowCount() const;
  // The short form of an amount.
  std::string Short(double amount) const;

 private:
  // False when the answer holds no mission: then nothing changes.
  bool TakeMissions(const ApiReply& reply);
};
