#pragma once
// One visible row of the weekly ranking: the rank (a medal for ranks 1 to 3), the player's
// picture, nickname and amount won; tapping the nickname opens that player's card.
#include <array>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class Ranking;

class RankInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<Ranking> ranking;
  eng::Ref<eng::Text> rnkNumTxt;
  eng::Ref<eng::Image> rnkImg;
  std::array<eng::SpritePtr, 3> rnkImgArray;
  eng::Ref<eng::Image> rnkUserImg;
  eng::Ref<eng::Text> rnkUserNicTxt;
  eng::Ref<eng::Button> rnkUserNicBt;  // the button on the nickname's object
  eng::Ref<eng::Text> rnkUserAmtTxt;
  // What the row shows; hidden for a row the ranking does not hold.
  eng::Ref<eng::GameObject> rowContent;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
};
