/*
 * Opens and closes the rules viewer, setting each page's picture for the current language on every
 * opening.
 */
#include "table/rules_rules.h"

#include "app/common_function.h"
#include "app/user_data.h"
#include "engine/engine.h"

void RulesInfo::RulesInfoInit(int idx, const std::string& languageType) {
  // Both sprite arrays hold three entries, so the one bound covers either language.
  if (!rulesImg || idx < 0 || idx >= static_cast<int>(rulesEngSprite.size())) return;
  rulesImg->sprite = languageType == "nat" ? rulesNatSprite[idx] : rulesEngSprite[idx];
}

void Rules::Awake() {
  common = CommonFunction::Instance();
}

void Rules::OnClickActiveRules() {
  const std::string& language = UserData::Instance()->languageType;
  for (int k = 0; k < kPages; ++k) {
    // Pages are created at the first opening and reused later.
    if (!rulesObj[k] && rulesContentTf && !rulesContentPrefab.empty())
      rulesObj[k] = engine().Instantiate(rulesContentPrefab, rulesContentTf.get());
    if (!rulesObj[k]) continue;
    if (auto* page = rulesObj[k]->GetComponent<RulesInfo>()) page->RulesInfoInit(k, language);
  }
  if (rulesGo) rulesGo->SetActive(true);
}

void Rules::OnClickDeActiveRules() {
  if (rulesGo) rulesGo->SetActive(false);
}
