// Sending emoticons at the table.
#include "app/user_data.h"
#include "table/emot_manager.h"
#include "table/game_manager.h"
#include "table/player_data.h"

// The index is stored on the target seat before anything is sent. A seat still playing an emoticon
// is refused with a toast, and the picker is closed.
void GameManager::SendEmot(int _emotIdx, int64_t _toSessionId) {
  PlayerData* target = nullptr;
  // Empty seats hold session id 0: it names nobody.
  for (int i = 0; _toSessionId > 0 && i < size && static_cast<size_t>(i) < chairPlayers.size();
       ++i) {
    PlayerData* seat = chairPlayers[static_cast<size_t>(i)].get();
    if (seat && seat->sessionId == _toSessionId) {
      target = seat;
      break;
    }
  }
  if (!target) return;  // no longer seated
  if (target->isPlayEmot) {
    Toast("S03", "12");
    if (auto* picker = dynamic_cast<EmotManager*>(emotManager.get())) picker->OnClickEmotClose();
    return;
  }
  target->emotIdx = _emotIdx;
  StartCoroutine(sendEmotPlay(_emotIdx, _toSessionId));
}

eng::Task GameManager::sendEmotPlay(int _emotIdx, int64_t _toSessionId) {
  // The emoticon is packed as JSON text, which SendMyMessage puts whole into the message field of
  // request 1012. That field therefore holds a string, not a nested object.
  nlohmann::ordered_json message;
  message["type"] = "E";
  message["emotIdx"] = _emotIdx;
  message["toSessionId"] = _toSessionId;
  SendMyMessage(message.dump());
  co_await eng::NextFrame();
}

void GameManager::SendMyMessage(const std::string& _message) {
  nlohmann::ordered_json p;
  p["roomNo"] = roomNo;
  p["sessionId"] = UserData::Instance()->sessionId;
  p["message"] = _message;
  Send(1012, p);
}
