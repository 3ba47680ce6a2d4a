#pragma once
// The rows of the ladder's two lists, and the sound of the ladder animation's crossings.
#include <array>
#include <cstdint>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;
class LadderGame;

// One recent result: the round number and the winning side.
class MGHistoryInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<LadderGame> ladderGame;
  eng::Ref<eng::Text> hisText;
  eng::Ref<eng::Image> winGroup;
  std::array<eng::SpritePtr, 2> sprites;  // "L", "R"

  void OnEnable() override;
  void ScrollCellIndex(int idx) override;
};

// One ranking row: rank, picture, nickname and the amount won.
class MGRankingInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<LadderGame> ladderGame;
  eng::Ref<eng::Image> profile;
  eng::Ref<eng::Text> rankText;
  eng::Ref<eng::Text> nickText;
  eng::Ref<eng::Text> cashText;
  std::array<eng::SpritePtr, 3> rnakSprite;
  eng::Ref<eng::Image> rankIcon;

  void OnEnable() override;
  void ScrollCellIndex(int idx) override;

 private:
  eng::TaskHandle pictureCor_;
  // Pictures asked for an earlier entry of this row are dropped when they arrive.
  uint64_t shown_ = 0;
};

// Called by an event of the ladder animation.
class CrossSound : public eng::Component {
 public:
  eng::Ref<CommonFunction> common;
  void OnEnable() override;
  void LadderAnimeCrossSound();
};
