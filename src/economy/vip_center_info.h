#pragma once
// One card of the VIP centre: a level's welcome-back chips and free-chips bonus, its grade
// and name pictures, and the player's progress (full for the levels he has passed, the
// points within his own level on its bar). The card's object is named after its level.
#include <array>
#include <cstdint>
#include <string>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class VipCenter;

class VipCenterInfo : public eng::Component {
 public:
  eng::Ref<VipCenter> vipCenter;
  eng::Ref<eng::Text> chipText;
  eng::Ref<eng::Text> bonusText;
  eng::Ref<eng::Text> gaugeText;
  eng::Ref<eng::Text> labelText;
  eng::Ref<eng::Image> vipExpBar;
  eng::Ref<eng::Image> vipGradeImg;
  std::array<eng::SpritePtr, 7> vipGradeImgSprite;
  eng::Ref<eng::Image> vipNameImg;
  std::array<eng::SpritePtr, 7> vipNameSprite;
  eng::Ref<eng::GameObject> coconutIcon;
  int32_t vipChip = 0;
  std::string vipBonus;

  void OnEnable() override;
  void ViewVipInfo();

  // The name picture of a level name: "BRONZE" 0 ... "ROYAL" 6; any other name 0.
  static int ReturnVipNameIdx(const std::string& name);
};
