/*
 * Builds the mission button and its closed pop-up under the canvas, and registers the row template
 * the list uses. The button only asks Mission to load; Mission opens the pop-up once missions have
 * arrived, while the close button just hides it.
 */
#include "info/mission_panel.h"

#include "app/panel_parts.h"
#include "engine/recycling_list.h"
#include "info/mission_info.h"
#include "info/mission_popup.h"

using panel::Child;
using panel::Label;

namespace {

constexpr const char* kMissionRow = "Prefabs/Lobby/MissionInfo";

void BuildMissionRow(eng::GameObject& root) {
  root.rect().sizeDelta = {900, 120};
  auto* row = root.AddComponent<MissionInfo>();
  // All that is visible hangs under this child, so MissionInfo can hide it without switching off
  // the row itself, which must stay able to be filled again.
  eng::GameObject* content = Child(root, "missionContent");
  row->rowContent = content;
  row->typeTxt = Label(*content, "typeTxt");
  row->endDateTxt = panel::PlainLabel(*content, "endDateTxt");
  row->missionNameTxt = panel::PlainLabel(*content, "missionNameTxt");
  row->gaugeBar = panel::Picture(*content, "gaugeBar");
  row->cntTxt = Label(*content, "cntTxt");
  // The amount sits inside the reward object and disappears with it once the mission is cleared.
  eng::GameObject* reward = Child(*content, "cashAmtGo");
  row->cashAmtGo = reward;
  row->cashAmtTxt = Label(*reward, "cashAmtTxt");
  row->clearGo = Child(*content, "clearGo", false);
}

}  // namespace

void BuildMissionPanel(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  if (!e.prefabs().Has(kMissionRow)) e.prefabs().Register(kMissionRow, BuildMissionRow);

  // MissionInfo finds its owner by this name.
  eng::GameObject* root = Child(canvas, "Mission");
  auto* mission = root->AddComponent<Mission>();
  eng::Ref<Mission> self(mission);
  panel::Button(*root, "missionBt", [self] {
    if (self) self->OnClickMissionOpen();
  });

  eng::GameObject* popUp = Child(*root, "missionGo", false);
  mission->missionGo = popUp;
  mission->missionTitle = Label(*popUp, "missionTitle");
  eng::GameObject* view = Child(*popUp, "missionMainObj");
  view->rect().sizeDelta = {900, 600};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(kMissionRow);
  mission->missionMainObj = list;
  // The handler holds a reference it can test, as the pop-up may be gone when it runs.
  eng::Ref<eng::GameObject> popUpRef(popUp);
  panel::Button(*popUp, "missionCloseBt", [popUpRef] {
    if (popUpRef) popUpRef->SetActive(false);
  });
}
