/*
 * Answers text lookups from a store kept in front of the language table. The table is queried only
 * on a miss, and arguments are filled in last, so the store holds unformatted texts. Until Awake
 * has created the table, lookups give "".
 */
#include "app/language_manager.h"

#include "app/common_function.h"
#include "app/user_data.h"

void LanguageManager::Awake() {
  common = CommonFunction::Instance();
  language = gameObject()->AddComponent<com::qx::game::Language>();
  isLoadLanguage = false;
  const std::optional<std::string> table = engine().resources().Load("Xml/language");
  language->LoadXml(table.value_or(""));
  isLoadLanguage = true;
}

std::string LanguageManager::LocalLanguage(const std::string& sceneCode,
                                           const std::string& sceneElementId,
                                           const LangArgs& args) {
  com::qx::game::Language* table = language.get();
  if (!table) return "";
  if (!common) common = CommonFunction::Instance();
  const UserData* user = common ? common->userData.get() : nullptr;
  const bool eng = user && user->languageType == "eng";

  // Ids may be built from server values; the store stays bounded.
  if (answersGeneration_ != table->documentGeneration() || answers_.size() >= kMaxAnswers) {
    answers_.clear();
    answersGeneration_ = table->documentGeneration();
  }
  std::string key;
  key.reserve(sceneCode.size() + sceneElementId.size() + 2);
  // The separator keeps pairs apart that would otherwise join alike, such as "S0" with "21" and
  // "S02" with "1".
  key.append(sceneCode).append(1, '\x1f').append(sceneElementId).append(1, eng ? 'e' : 'n');
  auto it = answers_.find(key);
  if (it == answers_.end()) {
    // An empty or unknown sheet answers "" (the previous selection is never read).
    std::string text =
        table->LoadScene(sceneCode) ? table->GetElement(sceneElementId, eng ? "eng" : "nat") : "";
    // A missing text is stored as "" too, so asking again costs no second query.
    it = answers_.emplace(std::move(key), std::move(text)).first;
  }
  // Without arguments the text skips formatting, so doubled braces stay doubled.
  return args.empty() ? it->second : CompositeFormat(it->second, args);
}

void LanguageManager::OnClickLocalization(const std::string& languageType) {
  isNat = languageType != "eng";
}
