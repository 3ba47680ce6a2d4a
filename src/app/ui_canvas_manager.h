#pragma once
// The lobby's quick-play and free-chips canvas, rewritten when the language changes; the
// roulette title is a picture with words (slot 0 English, slot 1 national).
#include <array>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/widgets.h"

class CommonFunction;
class LanguageManager;

class UICanvasManager : public eng::Component {
 public:
  eng::Ref<CommonFunction> Common;
  eng::Ref<LanguageManager> Language;

  eng::Ref<eng::Text> player5;
  eng::Ref<eng::Text> player7;
  eng::Ref<eng::Text> limbeScript;
  eng::Ref<eng::Text> vaneScript;
  eng::Ref<eng::Image> rouletteTitle;
  std::array<eng::SpritePtr, 2> rouletteTitleSprites;

  void Awake() override;
  void LanguageUpdate();
};
