#pragma once
// The label component of a fixed text in a screen template. It shows its element of the
// language table and follows the language switch. Templates name the element when they
// add it:  obj->AddComponent<Localization>("S02", "18");
#include <array>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/task.h"
#include "engine/widgets.h"

class CommonFunction;

class Localization : public eng::Component {
 public:
  Localization() = default;
  Localization(std::string sceneCode, std::string sceneElementId)
      : sceneCode(std::move(sceneCode)), sceneElementId(std::move(sceneElementId)) {}

  eng::Ref<CommonFunction> common;
  std::string sceneCode;
  std::string sceneElementId;
  eng::Ref<eng::Text> conversionTmTxt;
  // Used when `conversionTmTxt` is none; by default the text widget on the label's object.
  eng::Ref<eng::Text> conversionTxt;
  // Slot 0 the national text, slot 1 the English text.
  std::array<std::string, 2> languageStr;
  // The "{0}" and "{1}" arguments of the label's text.
  std::string cashText;
  std::string addText;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fills both slots from the table.
  void LocalLanguage(const std::string& sceneCode, const std::string& sceneElementId);

 private:
  eng::Text* Target() const;
  std::string Formatted(bool english) const;
  bool LanguageIsEng() const;
  eng::Task WaitForTableThenWatch();
  eng::Task Watch();

  bool started_ = false;
};
