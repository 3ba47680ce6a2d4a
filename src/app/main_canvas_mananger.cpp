#include "app/main_canvas_mananger.h"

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

void MainCanvasMananger::Awake() {
  Common = CommonFunction::Instance();
  Language = LanguageManager::Instance();
}

void MainCanvasMananger::LanguageUpdate() {
  LanguageManager* lang = Language.get();
  if (!lang) return;
  const bool english = IsEnglish(Common);
  Write(inviteText, lang->LocalLanguage("S02", "124"));
  Write(giftBoxText, lang->LocalLanguage("S02", "126"));
  Write(safeBoxText, lang->LocalLanguage("S02", "127"));
  Write(otherGameText, lang->LocalLanguage("S02", "128"));
  Show(chooseStake, chooseStakeSprites, english);
  Show(freeChipButton, freeChipButtonSprites, english);
  Write(friendsText, lang->LocalLanguage("S02", "129"));
  Write(messageText, lang->LocalLanguage("S02", "130"));
  Write(calendarText, lang->LocalLanguage("S02", "131"));
  Write(missionText, lang->LocalLanguage("S02", "132"));
  Write(rankingText, lang->LocalLanguage("S02", "133"));
  Write(settingText, lang->LocalLanguage("S02", "134"));
}
