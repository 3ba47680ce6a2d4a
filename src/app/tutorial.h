#pragma once
// The lobby's first-run tutorial: a language choice, a description and a row of pages
// turned with the next and previous buttons; opening it also opens the gift box beneath it.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/widgets.h"

class CommonFunction;

// One page: its texts are elements of the "S02" sheet, rewritten each time it shows.
class TutorialPage : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Text>> textArray;
  // The element number of each text, in the same order.
  std::vector<int> languageIndex;
  eng::Ref<CommonFunction> _Common;

  void OnEnable() override;
};

class Tutorial : public eng::Component {
 public:
  // The page shown.
  int pageIndex = 0;
  eng::Ref<eng::GameObject> nextButton;
  eng::Ref<eng::GameObject> previousButton;
  eng::Ref<eng::GameObject> chooseLanguage;
  eng::Ref<eng::GameObject> description;
  std::vector<eng::Ref<eng::GameObject>> pageArray;
  eng::Ref<CommonFunction> _Common;

  void OnEnable() override;

  // Called by the lobby's start on a first run.
  void OpenTutorial();
  // "eng" or "nat".
  void OnClickLanguageSet(const std::string& language);
  void OnClickEnableTutorial();
  void OnClickNextPage();
  void OnClickPreviousPage();
  void OnClickSkipTutorial();
  void OnClickCloseTutorial();

 private:
  eng::GameObject* page(int index) const;
};
