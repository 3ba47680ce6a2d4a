// Table invitations: the pop-up, its timer, accepting and rejecting.
#include <functional>

#include "app/common_function.h"
#include "app/language_manager.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "lobby/lobby_manager.h"
#include "net/network_manager.h"

// Only stores the invitation. It has to run before InviteMessage, which takes the nickname, the
// stake and the picture link from these fields.
void LobbyManager::SetInvitation(const TableInvitation& invitation) {
  inviteGc = invitation.gameCode;
  inviteAddr = invitation.address;
  invitePort = invitation.port;
  inviteRoomNo = invitation.roomNo;
  inviterProfileLink = invitation.userImg;
  inviteUserNic = invitation.userNic;
  inviteGsCode = invitation.gsCode;
  inviteStake = invitation.stake;
}

void LobbyManager::InviteMessage(std::string _gameCode) {
  // An invitation is not shown while isMGStart is set, nor when it is for a game other than the
  // player's current one.
  if (net()->isMGStart || _gameCode != UserData::Instance()->gameCode) return;
  isInvite = true;
  SoundManager::Instance()->StartClip("Lobby/fx_channel_invite", false, 1);
  // Keeps the previous inviter's picture from showing beside the new name while the download runs,
  // or if it fails.
  if (inviteUserImg) inviteUserImg->sprite = defaultImage;
  // Raised before InviteUserImgLoad starts, because that task notes the number on entry to
  // recognise its own invitation.
  ++inviteSerial_;
  StartCoroutine(InviteUserImgLoad());
  if (inviteTitleText)
    inviteTitleText->text = LanguageManager::Instance()->LocalLanguage("S02", "66");
  if (inviteUserNicText) inviteUserNicText->text = inviteUserNic;
  if (inviteStakeText) inviteStakeText->text = Short(inviteStake);
  if (inviteGo) inviteGo->SetActive(true);
  StartCoroutine(InviteActiveTimer());
}

eng::Task LobbyManager::InviteUserImgLoad() {
  const int serial = inviteSerial_;
  eng::Ref<LobbyManager> self(this);
  const std::string url =
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, inviterProfileLink);
  std::function<void(eng::SpritePtr)> show = [self, serial](eng::SpritePtr sprite) {
    LobbyManager* lobby = self.get();
    // If invitation 2 arrives while the picture of invitation 1 is loading, 1 no longer equals
    // inviteSerial_ and the late picture is dropped.
    if (lobby && lobby->inviteSerial_ == serial && lobby->inviteUserImg)
      lobby->inviteUserImg->sprite = std::move(sprite);
  };
  co_await net()->RequestImgData(url, std::move(show), "");
}

eng::Task LobbyManager::InviteActiveTimer() {
  // A pop-up that was answered (hidden) in the meantime ends the count, so an accepted
  // invitation is never cleared while its connection starts.
  for (int count = 0; count < 10; ++count) {
    // Ten waits of one second, with a look at the pop-up after each; if it is still open after the
    // tenth, the invitation is rejected.
    co_await eng::WaitForSeconds(1);
    if (!inviteGo || !inviteGo->activeSelf()) co_return;
  }
  InviteReject();
}

void LobbyManager::InviteAccept() {
  NetworkManager* nm = net();
  if (!isInvite || inviteAddr.empty() || invitePort <= 0) {
    // Nothing to follow: the invitation ends here rather than wait for a later table choice.
    InviteReject();
    return;
  }
  // The first channel row with the invitation's stake picks the table background; without a match
  // inGameBgIdx keeps its value.
  for (size_t i = 0; i < nm->channelStake.size(); ++i)
    if (nm->channelStake[i] == inviteStake) {
      nm->inGameBgIdx = BackgroundOfRow(static_cast<int>(i));
      break;
    }
  Connect(inviteAddr, invitePort);
  nm->curGsCode = inviteGsCode;
  // Hiding the pop-up is also what ends InviteActiveTimer. The invitation's fields stay filled
  // here, unlike after InviteReject.
  if (inviteGo) inviteGo->SetActive(false);
}

// Also the way out for the timer and for an acceptance that cannot be followed. Clearing isInvite,
// the address and the port makes a later InviteAccept end here again and not connect to an old
// table.
void LobbyManager::InviteReject() {
  invitePort = 0;
  inviteStake = 0;
  isInvite = false;
  inviteGsCode = "";
  inviteGc = "";
  inviteAddr = "";
  inviteRoomNo = "";
  if (inviteGo) inviteGo->SetActive(false);
}
