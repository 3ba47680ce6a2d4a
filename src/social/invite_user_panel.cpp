/*
 * Builds the invitation window, hidden at first, with its opening button, and registers the row
 * template for its list. Widgets go into the InviteUser component's fields and clicks to its
 * methods. The rows look the component up by the object name "InviteUser", so the name given here
 * is part of the wiring.
 */
#include "social/invite_user_panel.h"

#include "app/panel_parts.h"
#include "social/invite_user.h"
#include "social/invite_user_info.h"

using panel::Child;
using panel::Label;

namespace {

constexpr const char* kRow = "Prefabs/InGame/InviteUserInfo";

void BuildRow(eng::GameObject& root) {
  root.rect().sizeDelta = {700, 90};
  auto* row = root.AddComponent<InviteUserInfo>();
  row->userNicTxt = panel::PlainLabel(root, "userNicTxt");
  row->userCashAmtTxt = Label(root, "userCashAmtTxt");
  // The tick box has to stay a direct child of the row: InviteUser::OnClickInviteUser takes the
  // toggle's parent to find the InviteUserInfo.
  row->toggle = Child(root, "inviteToggle")->AddComponent<eng::Toggle>();
}

}  // namespace

void RegisterInviteUserTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault(kRow, BuildRow);
}

void BuildInviteUserPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "InviteUser");
  auto* window = root->AddComponent<InviteUser>();
  eng::Ref<InviteUser> self(window);
  // Turns a method of InviteUser into a click handler that does nothing once the component is
  // gone; self.get() is needed because ->* works on the raw pointer.
  auto bind = [self](void (InviteUser::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };
  panel::Button(*root, "inviteUserBt", bind(&InviteUser::OpenInviteWindow));

  eng::GameObject* go = Child(*root, "inviteUserGo", false);
  window->inviteUserGo = go;
  window->titleTxt = Label(*go, "titleTxt");
  window->emptyContentTxt = Label(*go, "emptyContentTxt");
  window->emptyContentTxt->gameObject()->SetActive(false);
  eng::GameObject* view = Child(*go, "inviteUserSR");
  view->rect().sizeDelta = {700, 540};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(kRow);
  window->inviteUserSR = list;
  // Holds the select-all and send buttons and stays hidden until a load finds friends.
  eng::GameObject* sub = Child(*go, "subGo", false);
  window->subGo = sub;
  // The field wants the button's text, not the button, so the label is fetched from its children.
  window->selectAllBtTxt = panel::LabelledButton(*sub, "selectAllBt", "selectAllBtTxt",
                                                 bind(&InviteUser::OnClickSelectAllUser))
                               ->gameObject()
                               ->GetComponentInChildren<eng::Text>(true);
  window->inviteAccept = panel::LabelledButton(*sub, "inviteAccept", "sendBtTxt",
                                               bind(&InviteUser::OnClickInviteUser));
  window->sendBtTxt = window->inviteAccept->gameObject()->GetComponentInChildren<eng::Text>(true);
  panel::Button(*go, "inviteUserCloseBt", [self] {
    if (self && self->inviteUserGo) self->inviteUserGo->SetActive(false);
  });
}
