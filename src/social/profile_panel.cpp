/*
 * Builds the profile pop-up's object tree and hands its parts to the UserProfile component, which
 * does the work behind the buttons. The lobby and the table share one builder and differ only in
 * the button for the player's own profile. The LobbyManager is looked up on the canvas, so it has
 * to be there first. The link to the message box is made the other way round, by
 * BuildMessagePanel, which has to run after this.
 */
#include "social/profile_panel.h"

#include <string>

#include "app/default_avatars.h"
#include "app/panel_parts.h"
#include "app/text_filter.h"
#include "lobby/lobby_manager.h"
#include "social/message_box.h"
#include "social/user_profile_popup.h"

using panel::Child;
using panel::Label;

namespace {

void BuildPopup(eng::GameObject& canvas, bool withOwnButton) {
  // FindProfilePopup searches for the pop-up by this object name, so the two must stay the same.
  eng::GameObject* root = Child(canvas, "ProfileInfo");
  auto* profile = root->AddComponent<UserProfile>();
  profile->textFilter = root->AddComponent<TextFilter>();
  if (auto* lobby = canvas.GetComponentInChildren<LobbyManager>(true))
    profile->lobbyManager = lobby;
  eng::Ref<UserProfile> self(profile);
  // Turns a UserProfile method into a button handler that first checks that the component still
  // exists. call(&UserProfile::OnClickFrdApp), for instance, yields a handler that runs
  // OnClickFrdApp on this pop-up, or does nothing once it is gone.
  auto call = [self](void (UserProfile::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };
  if (withOwnButton) panel::Button(*root, "myProfileBt", call(&UserProfile::OnClickMyProfile));

  // Only the card starts hidden. The root stays active, and with it the own-profile button, which
  // sits outside the card.
  eng::GameObject* card = Child(*root, "profileGo", false);
  profile->profileGo = card;
  profile->profileImg = panel::Picture(*card, "profileImg");
  profile->nickTxt = panel::PlainLabel(*card, "nickTxt");
  profile->cashTxt = Label(*card, "cashTxt");
  profile->coconutTxt = Label(*card, "coconutTxt");
  profile->coinTxt = Label(*card, "coinTxt");
  profile->frdCntTxt = Label(*card, "frdCntTxt");
  profile->vipGradeTxt = panel::PlainLabel(*card, "vipGradeTxt");
  eng::GameObject* level = Child(*card, "gameLvGo");
  profile->gameLvGo = level;
  profile->gameLvTxt = Label(*level, "gameLvTxt");
  profile->frdBg = panel::Picture(*card, "frdBg");
  for (const char* name : {"stateBg0", "stateBg1"})
    profile->stateBg.emplace_back(panel::Picture(*card, name));
  // Position matters in this list: 0 is the background for the own card, 1 the one for another
  // player's.
  profile->stateBgSprite = {eng::MakeSprite("Image/Lobby/profile_bg_own", 600, 400),
                            eng::MakeSprite("Image/Lobby/profile_bg_other", 600, 400)};

  eng::Button* state = panel::Button(*card, "frdStateBt", call(&UserProfile::OnClickFrdApp));
  // The button's own image is kept, so its icon can be changed to match the friend state.
  profile->frdStateBt = state->gameObject()->GetComponent<eng::Image>();
  // Also kept by position: 0 add, 1 friend, 2 waiting.
  profile->frdStateIcon = {eng::MakeSprite("Image/Lobby/friend_add", 80, 80),
                           eng::MakeSprite("Image/Lobby/friend_on", 80, 80),
                           eng::MakeSprite("Image/Lobby/friend_wait", 80, 80)};

  eng::GameObject* messageGroup = Child(*card, "frdMessageGo", false);
  profile->frdMessageGo = messageGroup;
  eng::Button* write = panel::LabelledButton(*messageGroup, "frdMessageBt", "frdSendText");
  profile->frdSendText = write->gameObject()->GetChild(0)->GetComponent<eng::Text>();
  // `message` is read at the time of the press, not now, since BuildMessagePanel fills it in
  // later. Until then a press does nothing.
  write->onClick.AddBinding([self] {
    if (self && self->message) self->message->OpenSendMsg();
  });

  // The nickname change: the button opens the field in place of the nickname.
  eng::GameObject* nickGroup = Child(*card, "nickChangeGo", false);
  eng::GameObject* nickField = Child(*nickGroup, "nickChangeInput");
  profile->nickChangeInput = nickField->AddComponent<eng::InputField>();
  // Limits a new nickname to 10 characters as it is typed.
  profile->nickChangeInput->characterLimit = 10;
  panel::Button(*nickGroup, "nickChangeOkBt", call(&UserProfile::OnClickNicChange));
  eng::Ref<eng::GameObject> nickGroupRef(nickGroup);
  // The handler shows the group and hides the nickname label, but does not bring the label back;
  // that is left to UserProfile.
  profile->nickChangeBt = panel::Button(*card, "nickChangeBt", [self, nickGroupRef] {
    if (!self || !nickGroupRef) return;
    nickGroupRef->SetActive(true);
    if (self->nickTxt) self->nickTxt->gameObject()->SetActive(false);
  });
  profile->nickChangeBt->gameObject()->SetActive(false);

  eng::GameObject* picGroup = Child(*card, "profilePicGo");
  profile->profilePicBt =
      panel::Button(*picGroup, "profilePicBt", call(&UserProfile::OpenProfilePic));

  eng::GameObject* find = Child(*card, "findNickInput", false);
  profile->findNickInput = find->AddComponent<eng::InputField>();
  panel::Button(*card, "friendFindBt", call(&UserProfile::OnClickFriendFind));
  eng::Ref<eng::GameObject> cardRef(card);
  // The card is hidden first, so ResetProfile runs with it already off the screen.
  panel::Button(*card, "profileCloseBt", [self, cardRef] {
    if (cardRef) cardRef->SetActive(false);
    if (self) self->ResetProfile();
  });

  // A child of the card, so hiding the card takes the picture chooser off the screen too, while
  // the chooser's own close button leaves the card open.
  eng::GameObject* chooser = Child(*card, "profilePicBG", false);
  profile->profilePicBG = chooser;
  profile->myProfile = panel::Picture(*chooser, "myProfile");
  panel::Button(*chooser, "randomProfileBt", call(&UserProfile::OnClickRandomProfile));
  panel::Button(*chooser, "cameraBt", call(&UserProfile::OnClickCamera));
  panel::Button(*chooser, "galleryBt", call(&UserProfile::OnClickOpenGalleryBt));
  eng::Ref<eng::GameObject> chooserRef(chooser);
  panel::Button(*chooser, "profilePicCloseBt", [chooserRef] {
    if (chooserRef) chooserRef->SetActive(false);
  });

  profile->basicSprites = MakeDefaultAvatars();
  profile->defaultImage = eng::MakeSprite("Image/Lobby/profile_default", 128, 128);
}

}  // namespace

void BuildProfilePanel(eng::GameObject& canvas) {
  BuildPopup(canvas, true);
}

// Leaves out the own-profile button; the card and its handlers are the same as in the lobby.
void BuildTableProfilePanel(eng::GameObject& canvas) {
  BuildPopup(canvas, false);
}
