#pragma once
// One visible row of the gift box: the gift's title and up to three item slots.
#include <array>
#include <cstdint>
#include <string>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class GiftBox;

class GiftInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<GiftBox> giftBox;
  eng::Ref<eng::Text> contantsText;
  std::array<eng::Ref<eng::GameObject>, 3> itemGo;
  std::array<eng::Ref<eng::Image>, 3> itemImg;
  std::array<eng::Ref<eng::Text>, 3> itemTxt;
  // 0 chips, 1 choco coins, 2 coconuts.
  std::array<eng::SpritePtr, 3> itemImgSprite;

  int64_t giftNo = 0;
  std::string engTitle;
  std::string natTitle;
  std::string regDate;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
  void ItemView(const std::string& key, int32_t amount, int32_t slot);
  void OnClickGetGift();
};
