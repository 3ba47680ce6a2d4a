// What runs once the socket is open, and the change of table.
#include "app/user_data.h"
#include "net/network_manager.h"

namespace {
// The last room of the log-in answer as the text the rejoin request sends.
std::string RoomNoText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
  return "";
}
}  // namespace

eng::Task NetworkManager::RoutineStart() {
  Spinner(false);
  StopCoroutine(recieveMessageCor);
  recieveMessageCor = StartCoroutine(ReciveMessage());
  StopCoroutine(heartbeatCor);
  heartbeatCor = StartCoroutine(HeartBeatSend());
  StopCoroutine(disconnectCheckCor);
  disconnectCheckCor = StartCoroutine(DisconnectCheck());

  if (isMGStart) {
    if (LadderLink* l = ladder()) {
      // The ranking load belongs to the ladder's object and ends with it.
      eng::TaskHandle ranking = ladderGame->StartCoroutine(l->MGRanking());
      co_await ranking;
    }
    if (LadderLink* l = ladder()) l->EnterMGChannel();
  } else if (SceneName() == "InGame") {
    if (TableLink* t = table()) {
      if (t->IsChangeRoom())
        t->ChangeRoom();
      else
        ReconnectRoom(t->RoomNo());
    }
  } else {
    UserData* u = UserData::Instance();
    if (u->isLastPlayHistory) {
      // Resuming the last unfinished game of the log-in answer.
      ReconnectRoom(RoomNoText(u->lastPlayRoomNo));
    } else if (LobbyLink* lb = lobby()) {
      if (!lb->IsInvite()) {
        lb->EnterRoom(curSize, "Y", "", "");
      } else if (lb->InviteRoomNo().empty()) {
        CloseSocket();
        lb->InviteReject();
      } else {
        lb->InviteEnterRoom(lb->InviteRoomNo(), "Y", "", "");
      }
    }
  }
  Spinner(false);
}

eng::Task NetworkManager::RoomChange() {
  int tick = 0;
  while (_isConnecting) {
    if (tick >= 20) {
      // The old table's socket stayed open for 2 seconds: leave for the lobby instead.
      StartCoroutine(CloseSocketProgress());
      co_return;
    }
    ++tick;
    co_await eng::WaitForSeconds(0.1);
  }
  StopCoroutine(networkStartCor);
  networkStartCor = StartCoroutine(networkStart(curGsAddr, curGsPort));
}
