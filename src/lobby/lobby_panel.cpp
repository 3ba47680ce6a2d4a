/*
 * Builds the lobby controller's objects in code and links each part to the LobbyManager field that
 * later uses it. A template for the stake cells is registered by name, and the channel list is
 * given that same name to make its rows from. Button handlers hold a Ref to the lobby and test it
 * before acting, then call back into its methods. The table-size panel, the invitation and the
 * duplicate dialog are created inactive and wait for the controller or another caller to show
 * them.
 */
#include "lobby/lobby_panel.h"

#include <string>

#include "app/panel_parts.h"
#include "engine/recycling_list.h"
#include "lobby/lobby_manager.h"
#include "lobby/stake_info.h"

using panel::Child;
using panel::Label;
using panel::LabelledButton;

namespace {

constexpr const char* kStakeCell = "Prefabs/Lobby/StakeInfo";

void BuildStakeCell(eng::GameObject& root) {
  root.rect().sizeDelta = {240, 300};
  auto* cell = root.AddComponent<StakeInfo>();
  eng::Ref<StakeInfo> self(cell);
  // The handler holds a Ref and not the raw `cell` pointer, so a tap that comes when the cell is
  // gone does nothing.
  cell->button = panel::Button(root, "stakeBt", [self] {
    if (self) self->OnClickEnterChannel();
  });
  cell->stakeText = Label(root, "stakeText");
  cell->coinIcon = panel::Picture(root, "coinIcon");
  for (size_t i = 0; i < cell->coinSprites.size(); ++i)
    cell->coinSprites[i] = eng::MakeSprite("Image/Lobby/coin_0" + std::to_string(i), 96, 96);
  cell->minMaxTxt = Label(root, "minMaxTxt");
  cell->rpTag = Child(root, "rpTag", false);
  // The tag's words, where no art carries them.
  Label(*cell->rpTag, "rpTagText", "RP")->raycastTarget = false;
}

}  // namespace

// The channel list knows its cells only by the name kStakeCell, so this registration has to be
// done by the time the list makes its first row.
void RegisterLobbyTemplates(eng::Engine& e) {
  e.prefabs().RegisterDefault(kStakeCell, BuildStakeCell);
}

void BuildLobbyManagerPanel(eng::GameObject& canvas) {
  eng::GameObject* root = Child(canvas, "LobbyManager");
  auto* lobby = root->AddComponent<LobbyManager>();
  eng::Ref<LobbyManager> self(lobby);
  // The lobby's own buttons click before they act.
  auto bind = [self](void (LobbyManager::*f)()) {
    // The inner lambda copies `self` and `f`, since it lives on in a button after this function
    // and `bind` itself have ended.
    return [self, f] {
      if (!self) return;
      self->ButtonClickFX();
      (self.get()->*f)();
    };
  };
  // A separate maker is needed because OnClickPlayerNum takes an argument, which `bind` cannot
  // pass. The seat count is fixed per button when the panel is built.
  auto size = [self](int seats) {
    return [self, seats] {
      if (!self) return;
      self->ButtonClickFX();
      self->OnClickPlayerNum(seats);
    };
  };

  eng::GameObject* top = Child(*root, "TopBar");
  lobby->userFrontImg = panel::Picture(*top, "userFrontImg");
  lobby->userFrontNick = panel::PlainLabel(*top, "userFrontNick");
  lobby->userFrontCash = Label(*top, "userFrontCash");
  lobby->userFrontRP = Label(*top, "userFrontRP");

  eng::GameObject* view = Child(*root, "channelRectGo");
  // With cells 240 wide and 20 apart, four whole cells take 1020 of the 1200 and part of a fifth
  // shows, which hints that the list scrolls. The height equals that of a cell.
  view->rect().sizeDelta = {1200, 300};
  auto* list = view->AddComponent<eng::RecyclingList>();
  list->horizontal = true;
  list->vertical = false;
  list->spacing = 20;
  list->content = Child(*view, "Content");
  list->SetRowTemplate(kStakeCell);
  lobby->channelRectGo = list;

  // Built inactive; ChooseStake opens it once a stake row has been taken as the choice.
  eng::GameObject* sizes = Child(*root, "playerNumPanel", false);
  lobby->playerNumPanel = sizes;
  LabelledButton(*sizes, "player5Bt", "player5Text", size(5), "5");
  LabelledButton(*sizes, "player7Bt", "player7Text", size(7), "7");
  // A stake tapped by mistake can be taken back: the panel closes without a choice.
  const eng::Ref<eng::GameObject> sizesRef(sizes);
  // This handler needs just the panel, so it holds a Ref to that and not to the lobby. The stake
  // chosen before stays chosen on NetworkManager.
  panel::Button(*sizes, "playerNumCloseBt", [sizesRef] {
    if (sizesRef) sizesRef->SetActive(false);
  });

  eng::GameObject* invite = Child(*root, "inviteGo", false);
  lobby->inviteGo = invite;
  lobby->inviteTitleText = Label(*invite, "inviteTitleText");
  lobby->inviteUserImg = panel::Picture(*invite, "inviteUserImg");
  lobby->inviteUserNicText = panel::PlainLabel(*invite, "inviteUserNicText");
  lobby->inviteStakeText = Label(*invite, "inviteStakeText");
  panel::Button(*invite, "inviteAcceptBt", bind(&LobbyManager::InviteAccept));
  panel::Button(*invite, "inviteRejectBt", bind(&LobbyManager::InviteReject));
  lobby->defaultImage = eng::MakeSprite("Image/Lobby/invite_default", 128, 128);

  eng::GameObject* duplicate = Child(*root, "duplicateGo", false);
  lobby->duplicateGo = duplicate;
  lobby->duplicateTitle = Label(*duplicate, "duplicateTitle");
  lobby->duplicateTxt = Label(*duplicate, "duplicateTxt");
  // No click handler is given here; the button is handed out through GetDuplicateDialog together
  // with the dialog's other parts.
  lobby->duplicateOk = LabelledButton(*duplicate, "duplicateOk", "duplicateOkText");
}
