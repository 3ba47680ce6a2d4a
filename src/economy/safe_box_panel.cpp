/*
 * Builds the safe box's widgets under a canvas and binds them to a new SafeBoxManager. The two
 * public functions differ only in whether the button that opens the box is made as well. The panel
 * object starts inactive, and the clicks made here go to the manager's own methods.
 */
#include "economy/safe_box_panel.h"

#include "app/panel_parts.h"
#include "economy/safe_box_manager.h"
#include "engine/slider.h"
#include "lobby/lobby_manager.h"

using panel::Button;
using panel::Child;
using panel::Label;

namespace {

SafeBoxManager* BuildSafeBox(eng::GameObject& canvas, bool withButton) {
  eng::GameObject* root = Child(canvas, "SafeBoxManager");
  auto* box = root->AddComponent<SafeBoxManager>();
  box->lobbyManager = canvas.GetComponentInChildren<LobbyManager>(true);
  eng::Ref<SafeBoxManager> self(box);
  // Makes a click handler from a member function; the Ref is tested at each click, so a click
  // without a manager does nothing.
  auto bind = [self](void (SafeBoxManager::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };

  if (withButton) Button(*root, "safeBoxBt", bind(&SafeBoxManager::OpenSafeBox));

  eng::GameObject* panelObj = Child(*root, "safeboxGO", false);
  box->safeboxGO = panelObj;
  box->safeNoti = Label(*panelObj, "safeNoti");
  box->myChip = Label(*panelObj, "myChip");
  box->mySafeboxChip = Label(*panelObj, "mySafeboxChip");
  // What the two amounts are: chips in hand and chips in the safe.
  panel::Caption(*panelObj, "myChipCaption", "S02", "196");
  panel::Caption(*panelObj, "mySafeboxChipCaption", "S02", "127");
  box->inOutCashText = Label(*panelObj, "inOutCashText");
  // Hidden on its own account, so activating the panel does not bring it up.
  box->inOutCashText->gameObject()->SetActive(false);
  auto* slider = Child(*panelObj, "chipSlider")->AddComponent<eng::Slider>();
  // 1 stands for the whole holding in the safe. It is set without a notification because the
  // manager's slider and confirm button are not assigned yet.
  slider->SetValueWithoutNotify(1);
  box->chipSlider = slider;
  eng::Button* pullPush = panel::LabelledButton(*panelObj, "pullPushBt", "pullPushText",
                                                bind(&SafeBoxManager::OnClickPullPush));
  box->pullPushBt = pullPush;
  box->pullPushText = pullPush->gameObject()->GetComponentInChildren<eng::Text>(true);
  Button(*panelObj, "safeBoxCloseBt", bind(&SafeBoxManager::CloseSafeBox));
  return box;
}

}  // namespace

void BuildSafeBoxPanel(eng::GameObject& canvas) {
  BuildSafeBox(canvas, true);
}

SafeBoxManager* BuildSafeBoxWithoutButton(eng::GameObject& canvas) {
  return BuildSafeBox(canvas, false);
}
