#pragma once
// The lobby's main canvas: the top and bottom menus and two pictures that carry words
// (slot 0 the English picture, slot 1 the national one), rewritten when the language
// changes.
#include <array>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class CommonFunction;
class LanguageManager;

class MainCanvasMananger : public eng::Component {
 public:
  eng::Ref<CommonFunction> Common;
  eng::Ref<LanguageManager> Language;

  eng::Ref<eng::Text> inviteText;
  eng::Ref<eng::Text> giftBoxText;
  eng::Ref<eng::Text> safeBoxText;
  eng::Ref<eng::Text> otherGameText;
  eng::Ref<eng::Image> chooseStake;
  std::array<eng::SpritePtr, 2> chooseStakeSprites;
  eng::Ref<eng::Image> freeChipButton;
  std::array<eng::SpritePtr, 2> freeChipButtonSprites;
  eng::Ref<eng::Text> friendsText;
  eng::Ref<eng::Text> messageText;
  eng::Ref<eng::Text> calendarText;
  eng::Ref<eng::Text> missionText;
  eng::Ref<eng::Text> rankingText;
  eng::Ref<eng::Text> settingText;

  void Awake() override;
  // Rewrites the labels and pictures in the current language (the settings' switch).
  void LanguageUpdate();
};
