#include "app/ui_canvas_manager.h"

#include <string>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/user_data.h"

namespace {

bool IsEnglish(const eng::Ref<CommonFunction>& common) {
  const UserData* user = common ? common->userData.get() : nullptr;
  return user && user->languageType == "eng";
}

void Write(const eng::Ref<eng::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void Show(const eng::Ref<eng::Image>& image, const std::array<eng::SpritePtr, 2>& sprites,
          bool english) {
  if (image) image->sprite = sprites[english ? 0 : 1];
}

}  // namespace

void UICanvasManager::Awake() {
  Common = CommonFunction::Instance();
  Language = LanguageManager::Instance();
}

void UICanvasManager::LanguageUpdate() {
  LanguageManager* lang = Language.get();
  if (!lang) return;
  Write(player5, lang->LocalLanguage("S02", "142"));
  Write(player7, lang->LocalLanguage("S02", "143"));
  Write(limbeScript, lang->LocalLanguage("S02", "135"));
  Write(vaneScript, lang->LocalLanguage("S02", "136"));
  Show(rouletteTitle, rouletteTitleSprites, IsEnglish(Common));
}
