#pragma once
// The modal box of a scene: confirm, alert, result and roulette-result variants. Its
// widgets are set when the scene is built; it never closes itself.
#include <functional>
#include <string>

#include "app/composite_format.h"
#include "engine/image.h"
#include "engine/widgets.h"

class CommonFunction;

class ConfirmBox : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  eng::GameObject* confirmPanel = nullptr;
  // confirm
  eng::GameObject* confirmBg = nullptr;
  eng::Text* confirmTxt = nullptr;
  eng::Button* yesBt = nullptr;
  eng::Button* noBt = nullptr;
  // alert
  eng::GameObject* alertBg = nullptr;
  eng::Text* alertText = nullptr;
  // result
  eng::GameObject* resultBg = nullptr;
  eng::Text* resultBonus = nullptr;
  eng::Text* resultReward = nullptr;
  eng::Text* rewardText = nullptr;
  // roulette result
  eng::GameObject* rulletBg = nullptr;
  eng::Text* rulletBgText = nullptr;
  eng::Text* rulletBonus = nullptr;
  eng::Text* rulletReward = nullptr;
  eng::Text* rulletResult = nullptr;
  eng::Text* rulletReceiveBtText = nullptr;
  eng::GameObject* rulletLight = nullptr;

  void OnEnable() override;

  void ConfirmSet(const std::string& sceneCode, const std::string& elementId,
                  std::function<void()> call, const LangArgs& args = {});
  void AlertSet(const std::string& str);
  void ResultSet(const std::string& sceneCode, const std::string& elementId,
                 const std::string& bonus, const std::string& chip);
  void RulletSet(const std::string& sceneCode, const std::string& elementId,
                 const std::string& bonus, const std::string& chip, const std::string& resultChip,
                 bool isAds);
  void ClosedConfirm();

  // Builds a box with every variant under `parent`, its objects named after the fields.
  static ConfirmBox* Build(eng::GameObject& parent, const std::string& name = "ConfirmBox");

 private:
  std::string text(const std::string& sheet, const std::string& element, const LangArgs& args);
};

// A scene's ConfirmBox (the lobby's, the table's); its yes and no buttons close it (yes before
// its own action).
void BuildConfirmBoxPanel(eng::GameObject& canvas);
