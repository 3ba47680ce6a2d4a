/*
 * Leads the player through the tutorial by switching objects on and off. The language choice leads
 * to the description, OnClickEnableTutorial starts at page 0, and the next and previous buttons
 * move pageIndex from there. The last page shows neither button; skipping jumps to it and closing
 * hides it. Each TutorialPage looks up its texts whenever it is enabled.
 */
#include "app/tutorial.h"

#include <algorithm>
#include <string>

#include "app/common_function.h"
#include "app/gift_box_link.h"
#include "app/language_manager.h"
#include "app/login_prefs.h"
#include "app/settings.h"
#include "app/user_data.h"
#include "engine/engine.h"

namespace {
// Unset or destroyed objects are ignored, so callers needn't check.
void show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void TutorialPage::OnEnable() {
  _Common = CommonFunction::Instance();
  LanguageManager* lang = LanguageManager::Instance();
  // The shorter list decides: five texts with three numbers fill only the first three.
  const size_t n = std::min(textArray.size(), languageIndex.size());
  for (size_t i = 0; i < n; ++i)
    if (eng::Text* t = textArray[i].get())
      t->text = lang->LocalLanguage("S02", std::to_string(languageIndex[i]));
}

void Tutorial::OnEnable() {
  _Common = CommonFunction::Instance();
}

eng::GameObject* Tutorial::page(int index) const {
  // Out-of-range indices give nullptr, which show() ignores.
  if (index < 0 || static_cast<size_t>(index) >= pageArray.size()) return nullptr;
  return pageArray[static_cast<size_t>(index)].get();
}

void Tutorial::OpenTutorial() {
  show(chooseLanguage, true);
  // The gift box opens beneath the tutorial.
  if (GiftBoxLink* gift = FindGiftBox(engine())) gift->OnClickOpenGiftBox();
}

void Tutorial::OnClickLanguageSet(const std::string& language) {
  UserData::Instance()->languageType = language;
  engine().prefs().SetString(LoginPrefs::LANGUAGE, language);
  show(chooseLanguage, false);
  show(description, true);
  // The settings label is updated directly, if the scene has one; any language but "eng" shows
  // "IND".
  if (Settings* settings = Settings::Find(engine()))
    if (eng::Text* label = settings->lanOptTxt.get())
      label->text = language == "eng" ? "ENG" : "IND";
}

void Tutorial::OnClickEnableTutorial() {
  pageIndex = 0;
  show(nextButton, true);
  show(previousButton, false);
  show(page(0), true);
}

void Tutorial::OnClickNextPage() {
  if (pageArray.empty() || pageIndex + 1 >= static_cast<int>(pageArray.size())) return;
  pageIndex += 1;
  // With four pages, moving from 2 to 3 hides both buttons, while moving from 0 to 1 brings the
  // previous button back.
  if (pageIndex == static_cast<int>(pageArray.size()) - 1) {
    show(nextButton, false);
    show(previousButton, false);
  } else if (previousButton && !previousButton->activeSelf()) {
    show(previousButton, true);
  }
  show(page(pageIndex - 1), false);
  show(page(pageIndex), true);
}

void Tutorial::OnClickPreviousPage() {
  // Already on the first page, there is nothing to turn back to.
  if (pageIndex <= 0) return;
  pageIndex -= 1;
  if (pageIndex == 0)
    show(previousButton, false);
  else if (nextButton && !nextButton->activeSelf())
    show(nextButton, true);
  show(page(pageIndex), true);
  show(page(pageIndex + 1), false);
}

void Tutorial::OnClickSkipTutorial() {
  show(nextButton, false);
  show(previousButton, false);
  show(chooseLanguage, false);
  show(description, false);
  // back() needs at least one page.
  if (pageArray.empty()) return;
  // Hides all pages but the last. pageIndex keeps its value until OnClickEnableTutorial resets it.
  for (size_t i = 0; i + 1 < pageArray.size(); ++i) show(pageArray[i], false);
  show(pageArray.back(), true);
}

void Tutorial::OnClickCloseTutorial() {
  show(chooseLanguage, false);
  show(description, false);
  // Only the last page is hidden, the one where both paging and skipping end.
  if (!pageArray.empty()) show(pageArray.back(), false);
}
