// The outgoing frames of the game-server connection.
#include "app/user_data.h"
#include "net/game_frame.h"
#include "net/network_manager.h"

bool NetworkManager::CanSend() const {
  return ws && _isConnecting && ws->state() == platform::WebSocketState::Open;
}

bool NetworkManager::dataSerialize(int32_t command, const nlohmann::ordered_json& dataObj) {
  if (!ws) {
    // A player-type request that cannot go out leaves the table without a hand.
    if (command == 1008)
      if (TableLink* t = table()) t->SetStage("NON");
    return false;
  }
  // SendParameter sends at once or not at all.
  const bool sent = CanSend();
  StartCoroutine(SendParameter(BuildOutgoingFrame(command, dataObj)));
  return sent;
}

eng::Task NetworkManager::SendParameter(std::string dataParameter) {
  if (CanSend()) {
    if (!dataParameter.empty()) ws->Send(std::move(dataParameter));
  } else if (!ws || SceneName() != "InGame") {
    // At the table the frame is only dropped; elsewhere the player leaves the server, unless
    // the session was taken over.
    if (!UserData::Instance()->isDuplicate) co_await CloseSocketProgress();
  }
  co_await eng::NextFrame();
}

namespace {
// Requests 1011 and 1015 carry the same parameter: sessionId, authCode, roomNo.
nlohmann::ordered_json RoomParameter(std::string roomNo) {
  UserData* u = UserData::Instance();
  nlohmann::ordered_json p;
  p["sessionId"] = u->sessionId;
  p["authCode"] = u->authCode;
  p["roomNo"] = std::move(roomNo);
  return p;
}
}  // namespace

void NetworkManager::ReconnectRoom(std::string roomNo) {
  dataSerialize(1011, RoomParameter(std::move(roomNo)));
}

void NetworkManager::ReconnectRoomDataRequest(std::string roomNo) {
  dataSerialize(1015, RoomParameter(std::move(roomNo)));
}
