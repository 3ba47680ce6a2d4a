#pragma once
// Two lobby elements that run by themselves when the lobby loads: the hint bubbles for
// beginners, and the pop-up of the choco coins won at the last table.
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;

// Today's local date as "yyyyMMdd".
std::string TodayText(eng::Engine& e);

class BubbleView : public eng::Component {
 public:
  // Each bubble has an image, and its child 0 is its text.
  std::vector<eng::Ref<eng::GameObject>> bubbleObjList;
  eng::Color fontColor{0, 0, 0, 1};
  std::vector<float> initPosY;
  eng::Ref<CommonFunction> _Common;

  void OnEnable() override;
  void Start() override;

  eng::Task BubbleViewCor();
  eng::Task ShowBubble(int idx1, int idx2, float delay);
  eng::Task BubbleAnimation(int idx1, int idx2);

 private:
  eng::GameObject* bubble(int idx) const;
  void Paint(int idx, eng::Color image, eng::Color text) const;
};

class CoinView : public eng::Component {
 public:
  eng::Ref<eng::GameObject> coinViewPanel;
  eng::Ref<eng::GameObject> coinLight;
  eng::Ref<eng::Text> coinAmountText;
  eng::Ref<eng::Text> explanationText;
  eng::Ref<eng::Text> coinMallButtonText;
  eng::Ref<eng::Text> toggleText;
  eng::Ref<eng::Toggle> todayToggle;
  float rotateSpeed = 2;
  eng::TaskHandle coinViewCor;
  eng::Ref<CommonFunction> _Common;

  void OnEnable() override;
  void Start() override;

  eng::Task CoinViewCor();
  void OnClickCloseCoinView();
  void OnClickOpenCoinMall();
  void OnValueChangedTodaySet(bool isTrue);
  eng::Task LightAnimationCor();

 private:
  // Hides the pop-up and, with the toggle on, keeps it away for the rest of the day.
  void Close();
};
