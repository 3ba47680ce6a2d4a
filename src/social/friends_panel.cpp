/*
 * Builds the friend list panel, closed at first, with the button that opens it, and registers the
 * template from which its recycling list makes rows. The widgets reach the Friends component
 * through its public fields, set here once. Registration and list meet only in the shared key
 * kFriendRow, so a change to the path has to stay in that one constant.
 */
#include "social/friends_panel.h"

#include "app/panel_parts.h"
#include "social/frd_info.h"
#include "social/friends.h"

using panel::Child;
using panel::Label;

namespace {

constexpr const char* kFriendRow = "Prefabs/Lobby/FrdInfo";

void BuildFriendRow(eng::GameObject& root) {
  root.rect().sizeDelta = {800, 100};
  auto* row = root.AddComponent<FrdInfo>();
  row->button = panel::Button(root, "frdInfoBt");
  row->frdUserImg = panel::Picture(root, "frdUserImg");
  row->frdUserNic = panel::PlainLabel(root, "frdUserNic");
  row->_basicSprite = eng::MakeSprite("Image/Lobby/friend_default", 96, 96);
}

}  // namespace

void RegisterFriendsTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault(kFriendRow, BuildFriendRow);
}

void BuildFriendsPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "Friends");
  auto* friends = root->AddComponent<Friends>();
  // The click handlers outlive this function, so they keep a Ref and test it on each click instead
  // of holding the raw pointer.
  eng::Ref<Friends> self(friends);
  panel::Button(*root, "friendsBt", [self] {
    if (self) self->OpenFrd();
  });

  eng::GameObject* panelGo = Child(*root, "friendPanel", false);
  friends->friendPanel = panelGo;
  friends->frdTitle = Label(*panelGo, "frdTitle");
  friends->frdCountText = Label(*panelGo, "frdCountText");
  friends->frdCountText->gameObject()->SetActive(false);
  friends->EmptyContentTxt = Label(*panelGo, "EmptyContentTxt");
  friends->EmptyContentTxt->gameObject()->SetActive(false);
  eng::GameObject* input = Child(*panelGo, "nickInput", false);
  friends->nickInput = input->AddComponent<eng::InputField>();
  eng::GameObject* view = Child(*panelGo, "scrollRectToFrd");
  view->rect().sizeDelta = {800, 600};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->content = Child(*view, "Content");
  list->SetRowTemplate(kFriendRow);
  friends->scrollRectToFrd = list;
  panel::Button(*panelGo, "friendCloseBt", [self] {
    // Closing only hides the panel; its widgets and the Friends component stay.
    if (self && self->friendPanel) self->friendPanel->SetActive(false);
  });
}
