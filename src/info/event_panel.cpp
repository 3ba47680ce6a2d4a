/*
 * Builds the event button and window under the canvas and registers the templates that are
 * instantiated later. GameEvent makes a page from the page template for each listed event, and
 * that page's list makes its rows from the row template. The names given here are also lookup keys
 * for the running code, so they must change together with it.
 */
#include "info/event_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "engine/recycling_list.h"
#include "info/banner_noti_webview.h"
#include "info/event_game_event.h"
#include "info/event_game_event_info.h"

using panel::Button;
using panel::Child;
using panel::Label;

namespace {

constexpr const char* kRowTemplate = "Prefabs/Lobby/GameEventInfo";
constexpr eng::Vec2 kPageSize{900, 500};

// Every reference GameEventInfo writes to is set here; it tests each before use, so one left out
// simply shows nothing.
void BuildEventRow(eng::GameObject& root) {
  root.rect().sizeDelta = {kPageSize.x, 100};
  auto* row = root.AddComponent<GameEventInfo>();
  row->eventNum = Label(root, "eventNum");
  row->eventGoal = Label(root, "eventGoal");
  row->eventGoalMoney = Label(root, "eventGoalMoney");
  row->eventSucessGo = Child(root, "eventSucessGo", false);
  row->chipIcon = panel::Picture(root, "chipIcon")->gameObject();
  row->rewordChipImg = panel::Picture(root, "rewordChipImg");
  for (size_t i = 0; i < row->chipIconSprite.size(); ++i)
    row->chipIconSprite[i] =
        eng::MakeSprite("Image/Lobby/Event/chip_0" + std::to_string(i), 64, 64);
  // The order matters: ShowPayType takes 0 for "A" and 1 for "B".
  row->rewordSprite = {eng::MakeSprite("Image/Lobby/Event/reword_A", 64, 64),
                       eng::MakeSprite("Image/Lobby/Event/reword_B", 64, 64)};
}

void BuildEventPage(eng::GameObject& root) {
  root.rect().sizeDelta = kPageSize;
  // MakePages finds the list by this child name; under another name the page would have no list to
  // fill.
  eng::GameObject* view = Child(root, GameEvent::kPageList);
  view->rect().sizeDelta = kPageSize;
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->vertical = true;
  list->horizontal = false;
  list->content = Child(*view, "Content");
  list->SetRowTemplate(kRowTemplate);
}

}  // namespace

void BuildEventPanel(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  // Registered only once, so the panel can be built again with the same prefab registry.
  if (!e.prefabs().Has(kRowTemplate)) e.prefabs().Register(kRowTemplate, BuildEventRow);
  if (!e.prefabs().Has(GameEvent::kPageTemplate))
    e.prefabs().Register(GameEvent::kPageTemplate, BuildEventPage);

  // Each row looks its GameEvent up by this object name.
  eng::GameObject* root = Child(canvas, "Event");
  auto* ev = root->AddComponent<GameEvent>();
  // The button handlers test this reference at each click, so a click after the component is gone
  // does nothing.
  eng::Ref<GameEvent> self(ev);
  auto bind = [self](void (GameEvent::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };
  // The banner window has to be on the canvas already, or GameEvent finds none and never opens it
  // by itself.
  ev->notiWebview = canvas.GetComponentInChildren<NotiWebview>(true);
  // Until the event list says there are events to show.
  ev->eventBt = Button(*root, "eventBt", bind(&GameEvent::OnClickEventPageOpen));
  ev->eventBt->interactable = false;

  eng::GameObject* window = Child(*root, "gameEventGo", false);
  ev->gameEventGo = window;
  ev->eventTitleTxt = panel::PlainLabel(*window, "eventTitleTxt");
  ev->eventTermTxt = panel::PlainLabel(*window, "eventTermTxt");
  ev->eventPageRootTf = Child(*window, "eventPageRootTf");
  ev->eventPageBt[0] = Button(*window, "eventPrevBt", bind(&GameEvent::OnClickPrevPage));
  ev->eventPageBt[1] = Button(*window, "eventNextBt", bind(&GameEvent::OnClickNextPage));
  // MakePages and SetArrows switch them on once there is a page to go to.
  for (auto& arrow : ev->eventPageBt) arrow->gameObject()->SetActive(false);
  Button(*window, "eventCloseBt", bind(&GameEvent::OnClickClose));
}
