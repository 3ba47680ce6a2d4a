#pragma once
// The lobby's controller, on the scene object "LobbyManager": the top bar, the list of game
// servers with the player's table choice, the connection to the chosen stake's server and the
// room-entry requests, table invitations, and the presence report.
#include <cstdint>
#include <string>

#include "app/lobby_invitation_link.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/recycling_list.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/widgets.h"
#include "net/net_links.h"

class ApiReply;
class CommonFunction;
class NetworkManager;

class LobbyManager : public eng::Component, public LobbyLink, public LobbyInvitationLink {
 public:
  eng::Ref<CommonFunction> common;
  // The message box, gift box and friend list panels (components implementing the lobby's
  // loader interfaces); none while a panel is not part of the scene.
  eng::Ref<eng::Component> message;
  eng::Ref<eng::Component> giftBox;
  eng::Ref<eng::Component> friends;
  eng::Ref<eng::RecyclingList> channelRectGo;
  eng::Ref<eng::Image> userFrontImg;
  eng::Ref<eng::Text> userFrontNick;
  eng::Ref<eng::Text> userFrontCash;
  eng::Ref<eng::Text> userFrontRP;
  eng::Ref<eng::GameObject> playerNumPanel;
  eng::Ref<eng::GameObject> duplicateGo;
  eng::Ref<eng::Button> duplicateOk;
  eng::Ref<eng::Text> duplicateTxt;
  eng::Ref<eng::Text> duplicateTitle;
  eng::Ref<eng::GameObject> inviteGo;
  eng::Ref<eng::Image> inviteUserImg;
  eng::Ref<eng::Text> inviteUserNicText;
  eng::Ref<eng::Text> inviteStakeText;
  eng::Ref<eng::Text> inviteTitleText;

  // The pending table invitation.
  std::string inviteGc;
  std::string inviteAddr;
  int32_t invitePort = 0;
  std::string inviteRoomNo;
  int32_t inviteStake = 0;
  std::string inviteUserNic;
  std::string inviteGsCode;
  bool isInvite = false;
  std::string inviterProfileLink;

  // A picture a friend row hands to the message composer.
  eng::SpritePtr tmpImage;
  // Shown for the inviter until his picture has loaded.
  eng::SpritePtr defaultImage;

  void OnEnable() override;
  void Start() override;

  // LobbyLink
  void FrontUserInfoSet() override;
  void EnterRoom(int32_t _size, std::string _autoBuyIn, std::string _cardType,
                 std::string _pwd) override;
  void InviteEnterRoom(std::string _inviteRoomNo, std::string _autoBuyIn, std::string _cardType,
                       std::string _pwd) override;
  void InviteReject() override;
  bool IsInvite() const override { return isInvite; }
  std::string InviteRoomNo() const override { return inviteRoomNo; }
  DuplicateDialog GetDuplicateDialog() override;

  // LobbyInvitationLink
  void SetInvitation(const TableInvitation& invitation) override;
  void InviteMessage(std::string _gameCode) override;

  void InviteAccept();
  // A stake cell's choice of row `row` once the player has the chips for it: the stake
  // becomes the table choice and the table-size panel opens.
  void ChooseStake(int row);
  void OnClickPlayerNum(int _num);
  void OnClickEnterGame();
  void MiniGameEnterBt();
  void MiniGameExitBt();
  void ButtonClickFX();

  eng::Task GetServerList();
  eng::Task GetUserCash();
  eng::Task SendLobbyCheck();
  eng::Task InviteUserImgLoad();
  eng::Task InviteActiveTimer();

  // The table background of row `row` of the channel lists: 0 for rows 0-2, 1 for rows 3-5,
  // 2 from row 6 on.
  static int32_t BackgroundOfRow(int row);

 private:
  void TakeServerList(const ApiReply& reply);
  void RestoreTableChoice();
  // Makes row `row` of the channel lists the chosen stake.
  void ChooseRow(int row);
  // Stops a running connection start and connects to address:port.
  void Connect(const std::string& address, int32_t port);
  NetworkManager* net() const;
  // Picture downloads of earlier invitations show nothing once a later one has come.
  int inviteSerial_ = 0;

 public:
  // The short form of an amount ("1.5K").
  std::string Short(double amount) const;
};
