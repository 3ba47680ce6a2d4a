/*
 * Rewrites lobby labels and swaps worded pictures on every frame, looking up the hub anew each
 * time, so a language change needs no notification and a missing hub is tolerated.
 */
#include "app/lobby_frame_renderers.h"

#include "app/common_function.h"
#include "app/label_writes.h"
#include "app/language_manager.h"

namespace {

// Returns null when there is no hub or it has no language manager; the callers then leave their
// labels as they are until a later frame.
LanguageManager* Languages() {
  CommonFunction* common = CommonFunction::Instance();
  return common ? common->languageManager.get() : nullptr;
}

using labels::Write;

}  // namespace

// Anything else that writes to these labels is overwritten on the next frame; the same holds for
// the two menu renderers below.
void QuickPlayTextRenderer::Update() {
  LanguageManager* lang = Languages();
  if (!lang) return;
  Write(player5, lang->LocalLanguage("S02", "142"));
  Write(player7, lang->LocalLanguage("S02", "143"));
}

void BottomMenuTextRenderer::Update() {
  LanguageManager* lang = Languages();
  if (!lang) return;
  Write(friendsText, lang->LocalLanguage("S02", "129"));
  Write(messageText, lang->LocalLanguage("S02", "130"));
  Write(calendarText, lang->LocalLanguage("S02", "131"));
  Write(missionText, lang->LocalLanguage("S02", "132"));
  Write(rankingText, lang->LocalLanguage("S02", "133"));
  Write(settingText, lang->LocalLanguage("S02", "134"));
}

void TopMenuTextRender::Update() {
  LanguageManager* lang = Languages();
  if (!lang) return;
  Write(inviteText, lang->LocalLanguage("S02", "124"));
  Write(giftBoxText, lang->LocalLanguage("S02", "126"));
  Write(safeBoxText, lang->LocalLanguage("S02", "127"));
  Write(otherGameText, lang->LocalLanguage("S02", "128"));
}

void LobbyButtonLanguage::Update() {
  auto* image = gameObject()->GetComponent<eng::Image>();
  if (!image) return;
  CommonFunction* common = CommonFunction::Instance();
  const UserData* user = common ? common->userData.get() : nullptr;
  // With no hub or no user record the index is 1, the national picture.
  image->sprite = languageImg[user && user->languageType == "eng" ? 0 : 1];
}
