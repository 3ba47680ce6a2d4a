#pragma once
// Lobby labels that rewrite themselves every frame, so a change of the player's language
// shows on the next frame. They read the hub every frame instead of keeping it.
#include <array>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class QuickPlayTextRenderer : public eng::Component {
 public:
  eng::Ref<eng::Text> player5;
  eng::Ref<eng::Text> player7;
  void Update() override;
};

class BottomMenuTextRenderer : public eng::Component {
 public:
  eng::Ref<eng::Text> friendsText;
  eng::Ref<eng::Text> messageText;
  eng::Ref<eng::Text> calendarText;
  eng::Ref<eng::Text> missionText;
  eng::Ref<eng::Text> rankingText;
  eng::Ref<eng::Text> settingText;
  void Update() override;
};

class TopMenuTextRender : public eng::Component {
 public:
  eng::Ref<eng::Text> inviteText;
  eng::Ref<eng::Text> giftBoxText;
  eng::Ref<eng::Text> safeBoxText;
  eng::Ref<eng::Text> otherGameText;
  void Update() override;
};

// The picture of its own image: slot 0 when the language is English, slot 1 otherwise.
class LobbyButtonLanguage : public eng::Component {
 public:
  std::array<eng::SpritePtr, 2> languageImg;
  void Update() override;
};
