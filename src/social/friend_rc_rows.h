#pragma once
// The rows of the referral window: a recommended player, and a step he has or has not reached.
#include <cstdint>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class FriendRC;

class FrdRCInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<FriendRC> friendRC;
  eng::Ref<eng::Image> frdUserImg;
  eng::Ref<eng::Text> frdUserNic;
  eng::Ref<eng::Button> button;
  int64_t frdSessionId = 0;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
  void OnClickRow();
};

class NoteInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<FriendRC> friendRC;
  eng::Ref<eng::Text> winText;
  eng::Ref<eng::Text> rpText;
  eng::Ref<eng::Text> statusText;

  void OnEnable() override;
  void ScrollCellIndex(int _idx) override;
};
