/*
 * Fills one label from its language-table element and repaints it whenever the language switch
 * flips. Start does the first fill and starts the watching coroutine; OnDisable empties the label
 * and OnEnable fills it again. The two language slots are shared by all these steps and are read
 * only through Formatted.
 */
#include "app/localization.h"

#include "app/common_function.h"
#include "app/composite_format.h"
#include "app/language_manager.h"
#include "app/user_data.h"

void Localization::Start() {
  common = CommonFunction::Instance();
  languageStr = {};
  // A template that set either widget keeps its choice; the lookup serves only labels that named
  // none.
  if (!conversionTmTxt && !conversionTxt) conversionTxt = gameObject()->GetComponent<eng::Text>();
  LocalLanguage(sceneCode, sceneElementId);
  if (eng::Text* t = Target()) t->text = Formatted(LanguageIsEng());
  started_ = true;
  StartCoroutine(WaitForTableThenWatch());
}

void Localization::OnEnable() {
  if (!started_) return;  // the first frame does the first fill
  if (conversionTxt) {
    // OnDisable empties both slots, so they are usually reloaded here.
    if (languageStr[0].empty() || languageStr[1].empty()) LocalLanguage(sceneCode, sceneElementId);
    conversionTxt->text = Formatted(LanguageIsEng());
    StartCoroutine(Watch());
  }
  if (conversionTmTxt) {
    LocalLanguage(sceneCode, sceneElementId);
    conversionTmTxt->text = Formatted(LanguageIsEng());
  }
}

void Localization::OnDisable() {
  if (!conversionTxt) return;
  conversionTxt->text.clear();
  languageStr = {};
  // The arguments go too, so whoever shows the label again must set them anew.
  cashText.clear();
  addText.clear();
}

void Localization::LocalLanguage(const std::string& code, const std::string& elementId) {
  languageStr = {};
  if (!common) common = CommonFunction::Instance();
  LanguageManager* manager = common ? common->languageManager.get() : nullptr;
  com::qx::game::Language* table = manager ? manager->language.get() : nullptr;
  // An empty or unknown sheet leaves both slots empty.
  if (!table || !table->LoadScene(code)) return;
  // This order is relied on by Formatted, which takes slot 1 for English.
  languageStr[0] = table->GetElement(elementId, "nat");
  languageStr[1] = table->GetElement(elementId, "eng");
}

eng::Text* Localization::Target() const {
  return conversionTmTxt ? conversionTmTxt.get() : conversionTxt.get();
}

std::string Localization::Formatted(bool english) const {
  // With "Win {0}" in the slot and cashText "500", the label reads "Win 500".
  return CompositeFormat(languageStr[english ? 1 : 0], {cashText, addText});
}

bool Localization::LanguageIsEng() const {
  const UserData* user = common ? common->userData.get() : nullptr;
  return user && user->languageType == "eng";
}

eng::Task Localization::WaitForTableThenWatch() {
  auto loaded = [this] {
    const LanguageManager* m = common ? common->languageManager.get() : nullptr;
    return m && m->isLoadLanguage;
  };
  co_await eng::WaitUntil(loaded);
  co_await Watch();
}

// Paints, then sleeps until the switch leaves the state that was painted. If languageType is "nat"
// while isNat is still false, the wait ends at once and the label is repainted each frame until
// the two agree.
eng::Task Localization::Watch() {
  auto isNat = [this] {
    const LanguageManager* m = common ? common->languageManager.get() : nullptr;
    return m && m->isNat;
  };
  for (;;) {
    const UserData* user = common ? common->userData.get() : nullptr;
    const bool nat = user && user->languageType == "nat";
    if (eng::Text* t = Target()) t->text = Formatted(!nat);
    // At least one frame per round: the language and the switch may disagree for a while,
    // and the label must not spin on them within one frame.
    co_await eng::NextFrame();
    if (nat)
      co_await eng::WaitWhile(isNat);
    else
      co_await eng::WaitUntil(isNat);
  }
}
