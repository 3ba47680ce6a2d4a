#pragma once
// A row of an event page: one step of the event shown, with its goal or amount, its reward
// and whether the player has reached it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class GameEvent;

class GameEventInfo : public eng::Component, public eng::ScrollCell {
 public:
  eng::Ref<GameEvent> gameEvent;
  eng::Ref<eng::Text> eventNum;
  eng::Ref<eng::Text> eventGoal;
  eng::Ref<eng::Text> eventGoalMoney;
  eng::Ref<eng::GameObject> eventSucessGo;
  // The reward's chip picture (an object with an image).
  eng::Ref<eng::GameObject> chipIcon;
  // The reward kind's picture: rewordSprite 0 for pay type "A", 1 for "B".
  eng::Ref<eng::Image> rewordChipImg;
  std::array<eng::SpritePtr, 2> rewordSprite;
  std::array<eng::SpritePtr, 7> chipIconSprite;

  void OnEnable() override;
  void ScrollCellIndex(int idx) override;
  void ResetGameEventInfo();

  // The name of a special-hand code ("TWS": "Twin Series"); "" for any other code.
  static std::string RatingConverter(const std::string& code);
  // The chip picture of a reward: 1 up to 5000, then one more per 5000 up to 6 above 25000.
  static int ChipOfReward(int32_t reward);

 private:
  void FindOwner();
  void ShowPayType(const std::string& payType, int32_t reward);
};
