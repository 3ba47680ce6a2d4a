/*
 * Rewrites the lobby menu's words and its two worded pictures in the current language. Awake
 * fetches the shared managers, and LanguageUpdate then reads every text from the language manager,
 * so Awake has to run first.
 */
#include "app/main_canvas_mananger.h"

#include <string>

#include "app/common_function.h"
#include "app/label_writes.h"
#include "app/language_manager.h"

using labels::IsEnglish;
using labels::Show;
using labels::Write;

void MainCanvasMananger::Awake() {
  Common = CommonFunction::Instance();
  Language = LanguageManager::Instance();
}

void MainCanvasMananger::LanguageUpdate() {
  LanguageManager* lang = Language.get();
  // Without a language manager nothing is touched, and the labels and pictures keep what they
  // showed before.
  if (!lang) return;
  const bool english = IsEnglish(Common);
  Write(inviteText, lang->LocalLanguage("S02", "124"));
  Write(giftBoxText, lang->LocalLanguage("S02", "126"));
  Write(safeBoxText, lang->LocalLanguage("S02", "127"));
  Write(otherGameText, lang->LocalLanguage("S02", "128"));
  // These two carry their words inside the picture, so the language flag picks the sprite instead
  // of a text.
  Show(chooseStake, chooseStakeSprites, english);
  Show(freeChipButton, freeChipButtonSprites, english);
  Write(friendsText, lang->LocalLanguage("S02", "129"));
  Write(messageText, lang->LocalLanguage("S02", "130"));
  Write(calendarText, lang->LocalLanguage("S02", "131"));
  Write(missionText, lang->LocalLanguage("S02", "132"));
  Write(rankingText, lang->LocalLanguage("S02", "133"));
  Write(settingText, lang->LocalLanguage("S02", "134"));
}
