#pragma once
// One visible row of the friend list.
#include <cstdint>
#include <string>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class Friends;

class FrdInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<Friends> friends;
  // The profile pop-up (a component implementing ProfileLink on "ProfileInfo"), or none.
  eng::Ref<eng::Component> userProfile;
  eng::Ref<eng::Image> frdUserImg;
  eng::Ref<eng::Text> frdUserNic;
  eng::Ref<eng::Button> button;
  int64_t frdSessionId = 0;
  std::string gsCode;
  std::string roomNo;
  eng::SpritePtr _basicSprite;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
  void OnClickFriend();
};
