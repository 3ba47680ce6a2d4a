/*
 * Creates the emoticon picker and registers the two row templates its lists draw on.
 * BuildEmotPanel makes the emoticon templates, the manager and both lists, then links picker and
 * table controller to each other. The row builders know nothing of the manager: a row finds it by
 * the object name "Emoticon" when it is enabled, so that name has to stay the same in both places.
 */
#include "table/emot_panel.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/panel_parts.h"
#include "engine/animator.h"
#include "table/emot_manager.h"
#include "table/game_manager.h"

using panel::Child;

namespace {

constexpr const char* kMainRow = "Prefabs/InGame/EmotMainInfo";
constexpr const char* kSubRow = "Prefabs/InGame/EmotSubInfo";
// Four categories of nine and twelve aimed ones: 4 * 9 + 12 = 48.
constexpr int kEmoticons = 48;

// Pads to two digits, so 7 after "emot_" gives "emot_07"; text beyond 63 characters would be cut.
std::string Numbered(const char* prefix, int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, i);
  return buf;
}

void BuildMainRow(eng::GameObject& root) {
  root.rect().sizeDelta = {120, 100};
  auto* row = root.AddComponent<EmotMainInfo>();
  // The click handler tests this reference before use, in case the row is gone by then.
  eng::Ref<EmotMainInfo> self(row);
  row->emotMainBt = panel::Button(root, "emotMainBt", [self] {
    if (self) self->OnClickEmotMain();
  });
  // The "on" pictures must go in before the "off" ones, because EmotMainInfo finds them at i and i
  // + 4.
  for (int i = 0; i < 4; ++i)
    row->emotMainBtImg.push_back(
        eng::MakeSprite(Numbered("Image/InGame/Emoticon/tab_on_", i), 96, 80));
  for (int i = 0; i < 4; ++i)
    row->emotMainBtImg.push_back(
        eng::MakeSprite(Numbered("Image/InGame/Emoticon/tab_off_", i), 96, 80));
}

void BuildSubRow(eng::GameObject& root) {
  root.rect().sizeDelta = {600, 110};
  auto* row = root.AddComponent<EmotSubInfo>();
  eng::Ref<EmotSubInfo> self(row);
  // Starts without a controller; ScrollCellIndex hands over the one of the emoticon's template.
  root.AddComponent<eng::Animator>();
  row->thumbImg = panel::Picture(root, "thumbImg");
  panel::Button(root, "emotSubBt", [self] {
    if (self) self->OnClickEmotSub();
  });
}

}  // namespace

void RegisterEmotTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault(kMainRow, BuildMainRow);
  e.prefabs().RegisterDefault(kSubRow, BuildSubRow);
}

void BuildEmotPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "Emoticon");
  eng::GameObject* templates = Child(*root, "emotPrefabs", false);
  std::vector<eng::Ref<eng::GameObject>> prefabs;
  for (int i = 0; i < kEmoticons; ++i) {
    eng::GameObject* t = Child(*templates, Numbered("emot_", i));
    t->AddComponent<eng::Image>()->sprite =
        eng::MakeSprite(Numbered("Image/InGame/Emoticon/emot_", i), 96, 96);
    auto ctl = std::make_shared<eng::AnimatorController>();
    ctl->name = Numbered("emot_", i);
    ctl->states.push_back({"play", eng::MakeClip(Numbered("emot_", i), 1.5f, true)});
    t->AddComponent<eng::Animator>()->setController(ctl);
    // The push order makes the list index equal to the number in the name, and that index is what
    // SendEmot receives.
    prefabs.push_back(t);
  }
  auto* picker = root->AddComponent<EmotManager>();
  picker->emotPrefabs = std::move(prefabs);
  for (int i = 0; i < 4; ++i)
    picker->emotMainSprite.push_back(
        eng::MakeSprite(Numbered("Image/InGame/Emoticon/tab_", i), 96, 80));
  // Awake sizes this list from emotMainSprite, which is filled only after the component is added,
  // so the size is set here as well.
  picker->emotMainBt.assign(picker->emotMainSprite.size(), nullptr);
  eng::Ref<EmotManager> self(picker);

  eng::GameObject* go = Child(*root, "emotGo", false);
  picker->emotGo = go;
  eng::GameObject* mainView = Child(*go, "emotMainRectGo");
  mainView->rect().sizeDelta = {600, 100};
  auto* mainList = mainView->AddComponent<eng::RecyclingList>();
  mainList->horizontal = true;
  mainList->vertical = false;
  eng::GameObject* mainContent = Child(*mainView, "Content");
  mainList->content = mainContent;
  mainList->SetRowTemplate(kMainRow);
  picker->emotMainRectGo = mainList;
  picker->emotMainContentGo = mainContent;
  eng::GameObject* subView = Child(*go, "emotSubRectGo");
  // Twelve aimed rows of 110 units need 1320, which fits this height.
  subView->rect().sizeDelta = {600, 1400};
  auto* subList = subView->AddComponent<eng::RecyclingList>();
  subList->content = Child(*subView, "Content");
  subList->SetRowTemplate(kSubRow);
  picker->emotSubRectGo = subList;
  panel::LabelledButton(
      *go, "emotCloseBt", "emotCloseText",
      [self] {
        if (self) self->OnClickEmotClose();
      },
      "X");

  // Without a table controller the picker still gets built, but opening it leaves the session id
  // at 0 and a click sends nothing.
  if (eng::GameObject* table = canvas.engine().Find("GameManager"))
    if (auto* gm = table->GetComponent<GameManager>()) {
      picker->gameManager = gm;
      gm->emotManager = picker;
    }
}
