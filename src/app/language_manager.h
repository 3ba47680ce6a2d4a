#pragma once
// The one text lookup of the client: a sheet code and an element id ("S02", "40") give the
// text in the player's language, formatted with the caller's arguments.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/composite_format.h"
#include "app/language.h"
#include "app/singleton.h"
#include "engine/ref.h"

class CommonFunction;

class LanguageManager : public Singleton<LanguageManager> {
 public:
  eng::Ref<CommonFunction> common;
  eng::Ref<com::qx::game::Language> language;
  bool isLoadLanguage = false;
  // The national language is chosen; watched by the fixed labels.
  bool isNat = false;

  // Loads the table "Xml/language" once.
  void Awake() override;

  // The text in English when the player's `languageType` is exactly "eng", otherwise in
  // the national language; "" for anything missing. With arguments, "{0}", "{1}" ... are
  // filled in.  LocalLanguage("S02", "06", {remaining, maxCnt})
  std::string LocalLanguage(const std::string& sceneCode, const std::string& sceneElementId,
                            const LangArgs& args = {});

  // Bound to language controls of the screens.
  void OnClickLocalization(const std::string& languageType);

 private:
  // The table never changes once loaded, so its unformatted answers are kept per sheet,
  // element and language; a new table empties the store.
  static constexpr size_t kMaxAnswers = 4096;
  std::unordered_map<std::string, std::string> answers_;
  uint64_t answersGeneration_ = 0;
};
