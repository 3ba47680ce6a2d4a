/*
 * Builds the object tree of the tutorial and wires its buttons to one Tutorial component on the
 * root. The language choice comes first, then the description with its enable and skip buttons,
 * then one object per entry of kPages, then the two arrows. Tutorial receives references to these
 * objects in its fields, and each text page gets a TutorialPage that pairs its labels with element
 * numbers. Control later runs from a button through the captured reference into Tutorial.
 */
#include "app/tutorial_panel.h"

#include <string>
#include <vector>

#include "app/language_manager.h"
#include "app/panel_parts.h"
#include "app/tutorial.h"

using panel::Button;
using panel::Child;
using panel::Label;
using panel::LabelledButton;

namespace {

// The tips of the pages, as elements of the "S02" sheet; the last page also closes.
const std::vector<std::vector<int>> kPages = {{176, 177}, {178, 179}, {180, 181}, {182}};

// Both lists must have the same order and length, because a label and its element are matched by
// position alone.
TutorialPage* addPage(eng::GameObject& page, const std::vector<eng::Text*>& texts,
                      const std::vector<int>& elements) {
  auto* p = page.AddComponent<TutorialPage>();
  for (eng::Text* t : texts) p->textArray.emplace_back(t);
  p->languageIndex = elements;
  return p;
}

eng::Text* labelOf(eng::Button* b) {
  return b->gameObject()->GetComponentInChildren<eng::Text>(true);
}

}  // namespace

void BuildTutorialPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "Tutorial");
  auto* t = root->AddComponent<Tutorial>();
  eng::Ref<Tutorial> self(t);

  // Language names are written in their own language.
  eng::GameObject* choose = Child(*root, "chooseLanguage", false);
  t->chooseLanguage = choose;
  // Each language button also tells the fixed labels (the service's switch they follow).
  for (const char* language : {"eng", "nat"}) {
    // The string is copied into both click handlers, so each button keeps its own language after
    // the loop ends.
    const std::string lang = language;
    eng::Button* b = LabelledButton(
        *choose, lang + "LanguageBt", lang + "LanguageText",
        [self, lang] { self->OnClickLanguageSet(lang); },
        lang == "eng" ? "English" : "Bahasa Indonesia");
    b->onClick.AddBinding([lang] { LanguageManager::Instance()->OnClickLocalization(lang); });
  }

  // The description stays behind the pages, with the skip button, until skipped or closed.
  eng::GameObject* description = Child(*root, "description", false);
  t->description = description;
  eng::Text* intro = Label(*description, "descriptionTxt");
  eng::Button* enable = LabelledButton(*description, "enableTutorialBt", "enableTutorialText",
                                       [self] { self->OnClickEnableTutorial(); });
  eng::Button* skip = LabelledButton(*description, "skipTutorialBt", "skipTutorialText",
                                     [self] { self->OnClickSkipTutorial(); });
  // The order gives element 141 to the intro, 11 to the enable button and 12 to the skip button.
  addPage(*description, {intro, labelOf(enable), labelOf(skip)}, {141, 11, 12});

  for (size_t i = 0; i < kPages.size(); ++i) {
    const std::string name = "page" + std::to_string(i);
    eng::GameObject* page = Child(*root, name, false);
    std::vector<eng::Text*> texts;
    for (size_t j = 0; j < kPages[i].size(); ++j)
      texts.push_back(Label(*page, name + "Txt" + std::to_string(j)));
    std::vector<int> elements = kPages[i];
    // For i = 3, the last page, the labels become page3Txt0 and the close button's text, with
    // elements 182 and 150. Adding a page to kPages moves the close button to the new last one.
    if (i + 1 == kPages.size()) {
      texts.push_back(labelOf(LabelledButton(*page, "closeTutorialBt", "closeTutorialText",
                                             [self] { self->OnClickCloseTutorial(); })));
      elements.push_back(150);
    }
    addPage(*page, texts, elements);
    t->pageArray.emplace_back(page);
  }

  t->previousButton =
      Button(*root, "previousButton", [self] { self->OnClickPreviousPage(); })->gameObject();
  t->nextButton = Button(*root, "nextButton", [self] { self->OnClickNextPage(); })->gameObject();
  // The arrows are created active, unlike the pages, so they are hidden here by hand.
  t->previousButton->SetActive(false);
  t->nextButton->SetActive(false);
}
