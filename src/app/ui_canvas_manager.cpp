/*
 * Caches the two shared services on Awake; LanguageUpdate then rewrites four labels from the "S02"
 * sheet and picks the title's sprite by language.
 */
#include "app/ui_canvas_manager.h"

#include <string>

#include "app/common_function.h"
#include "app/label_writes.h"
#include "app/language_manager.h"

using labels::IsEnglish;
using labels::Show;
using labels::Write;

void UICanvasManager::Awake() {
  Common = CommonFunction::Instance();
  Language = LanguageManager::Instance();
}

void UICanvasManager::LanguageUpdate() {
  LanguageManager* lang = Language.get();
  // Before Awake has run the reference is empty and the call changes nothing.
  if (!lang) return;
  Write(player5, lang->LocalLanguage("S02", "142"));
  Write(player7, lang->LocalLanguage("S02", "143"));
  Write(limbeScript, lang->LocalLanguage("S02", "135"));
  Write(vaneScript, lang->LocalLanguage("S02", "136"));
  Show(rouletteTitle, rouletteTitleSprites, IsEnglish(Common));
}
