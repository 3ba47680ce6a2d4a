#pragma once
// The table's tip bubble: a room tip loaded once per run of the app, shown once after a hand
// by a figure that slides in, bobs while the bubble is closed and can be tapped.
#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "table/game_manager.h"
#include "table/table_links.h"

class CommonFunction;

class GameGuide : public eng::Component, public TableGuide {
 public:
  static constexpr float kSpeakerSlide = 255;
  static constexpr float kBackgroundSlide = 148;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kBob = 5;
  static constexpr float kBobSeconds = 0.25f;

  eng::Ref<eng::GameObject> gameGuide;
  eng::Ref<eng::GameObject> background;
  eng::Ref<eng::GameObject> speaker;
  eng::Ref<eng::Text> gameGuideText;
  eng::Ref<eng::GameObject> test;
  bool isStart = false;
  bool isMoving = false;
  nlohmann::json data;  // the loaded tip; null until loaded
  eng::TaskHandle animationCor;
  eng::Ref<GameManager> _GAME;
  eng::Ref<CommonFunction> _COMMON;

  void Awake() override;
  void Start() override;

  // After a hand: shows the tip once per run of the app.
  eng::Task GameGuideCor() override;
  void OnClickGameGuide();
  // Opens or closes the bubble; nothing while it moves.
  eng::Task GameGuideOpenCor();

 private:
  eng::Task LoadGameGuide();
  eng::Task BobCor();
  eng::Task BobOnce();
};
