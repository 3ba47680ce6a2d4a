#pragma once
// The safe box, in the lobby and at the table: one slider divides the player's whole holding
// (chips in hand plus chips in the safe) between the two, the safe's share in steps of 1,000
// chips; confirming sends one deposit or one withdrawal, answered with both new balances.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/slider.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;
class LobbyManager;

class SafeBoxManager : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<LobbyManager> lobbyManager;

  eng::Ref<eng::GameObject> safeboxGO;
  eng::Ref<eng::Text> safeNoti;
  eng::Ref<eng::Text> myChip;
  eng::Ref<eng::Text> mySafeboxChip;
  eng::Ref<eng::Text> inOutCashText;
  eng::Ref<eng::Text> pullPushText;
  // The confirm button: unusable while a move is under way.
  eng::Ref<eng::Button> pullPushBt;
  // 0 to 1: the share of the whole holding that goes into the safe.
  eng::Ref<eng::Slider> chipSlider;

  double _userCashAmt = 0;
  double _userSafeAmt = 0;
  double _chipsAmount = 0;

  void OnEnable() override;

  void OpenSafeBox();
  void OnSliderChips();
  void OnClickPullPush();
  void CloseSafeBox();

  eng::Task SBEnterCor();
  eng::Task SBReg(std::string safeType, double chip);
  // Reads both balances again, after a move the server did not clearly answer.
  eng::Task SBRefresh();

  // The chips a slider at `sliderValue` keeps in the safe out of `total`: whole thousands.
  static double ChipsInSafe(double total, float sliderValue);
  // An amount as plain decimal text, as the API takes it ("6000", "500.5").
  static std::string DecimalText(double amount);

 private:
  // Recomputes _chipsAmount from the slider and shows the split it makes.
  void ShowSplit();
  void TakeBalances(double cash, double safe);
  std::string Short(double amount) const;
  void Toast(const char* elementId);
};
