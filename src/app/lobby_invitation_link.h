#pragma once
// What the push receiver of the service hub needs of the lobby: its table-invitation fields
// and the invitation pop-up. The lobby's controller implements it; the hub reaches it through
// NetworkManager::lobbyManager, and with no lobby on screen nothing is handed over.
#include <cstdint>
#include <string>

// One table invitation, as a push data message carries it.
struct TableInvitation {
  std::string gameCode;  // -> inviteGc
  std::string address;   // -> inviteAddr
  int32_t port = 0;      // -> invitePort
  std::string roomNo;    // -> inviteRoomNo
  std::string userImg;   // -> inviterProfileLink
  std::string userNic;   // -> inviteUserNic
  std::string gsCode;    // -> inviteGsCode
  int32_t stake = 0;     // -> inviteStake
};

class LobbyInvitationLink {
 public:
  virtual ~LobbyInvitationLink() = default;
  // Writes the eight invitation fields from one invitation.
  virtual void SetInvitation(const TableInvitation& invitation) = 0;
  // Opens the invitation pop-up for the game `inviteGc`.
  virtual void InviteMessage(std::string inviteGc) = 0;
};
