#include "app/util_templates.h"

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/widgets.h"

namespace {

eng::GameObject* child(eng::GameObject& parent, const char* name) {
  return parent.engine().CreateObject(name, &parent);
}

eng::Text* textChild(eng::GameObject& parent, const char* name) {
  return child(parent, name)->AddComponent<eng::Text>();
}

eng::GameObject* button(eng::GameObject& parent, const char* name, const char* labelName) {
  auto* b = child(parent, name);
  b->AddComponent<eng::Image>();
  b->AddComponent<eng::Button>();
  textChild(*b, labelName);
  return b;
}

// 0 the loading panel with "LodingBar" (child 0 the percentage), 1 the busy spinner,
// 2 the exit dialog: child 0 the box with the message, the cancel and the confirm button.
void buildLoadingCanvas(eng::GameObject& root) {
  auto* panel = child(root, "LoadingPanel");
  panel->AddComponent<eng::Image>();
  // The groove the bar fills, so that the part still to load shows too.
  child(*panel, "LodingBarTrack")->AddComponent<eng::Image>();
  auto* bar = child(*panel, "LodingBar");
  bar->AddComponent<eng::Image>()->setFillAmount(0);
  textChild(*bar, "LoadingPercent");
  panel->SetActive(false);

  auto* spinner = child(root, "LoadingSpinner");
  spinner->AddComponent<eng::Image>();
  spinner->SetActive(false);

  auto* exit = child(root, "ExitPanel");
  auto* box = child(*exit, "ExitBox");
  box->AddComponent<eng::Image>();
  textChild(*box, "exitText");
  button(*box, "cancelBt", "cancelText");
  button(*box, "confBt", "confText");
  exit->SetActive(false);
}

// 0 the toast's image, whose child 0 is its text.
void buildScrollMessage(eng::GameObject& root) {
  auto* img = child(root, "scrollImg");
  img->AddComponent<eng::Image>();
  img->rect().localPosition = {0, 115 + 640, 0};  // just above the top edge
  textChild(*img, "scrollTxt");
  img->SetActive(false);
}

}  // namespace

void RegisterUtilTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault("Prefabs/Util/LoadingCanvas", buildLoadingCanvas);
  e.prefabs().RegisterDefault("Prefabs/Util/ScrollMessage", buildScrollMessage);
}
