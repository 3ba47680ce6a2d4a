#include "table/handlers/room_fields.h"

#include "app/common_function.h"
#include "app/user_data.h"
#include "net/api_reply.h"
#include "table/game_manager.h"

namespace tablehandler {

void ReadRoom(GameManager& gm, const nlohmann::json& p) {
  gm.roomNo = jsonread::String(p, "roomNo");
  gm.size = jsonread::Int(p, "size");
  gm.stake = jsonread::Int(p, "stake");
  gm.secret = jsonread::String(p, "secret");
  gm.pwd = jsonread::String(p, "pwd");
  gm.roomPot = jsonread::String(p, "roomPot");
  gm.stage = jsonread::String(p, "stage");
}

void ReadTurn(GameManager& gm, const nlohmann::json& p) {
  gm.curBetPlayer = jsonread::Int64(p, "betPlayer");
  gm.curBetStartTime = jsonread::Int64(p, "betStartTime");
  gm.curBetCurTime = jsonread::Int64(p, "betCurTime");
}

void ShowStake(GameManager& gm) {
  if (gm.curStakeTxt)
    gm.curStakeTxt->text = "Stake " + CommonFunction::Instance()->NumberonPoint(gm.stake, false);
  if (gm.gameRoomImage)
    gm.gameRoomImage->sprite = gm.gameRoomSprite[GameManager::RoomSpriteIdx(gm.stake)];
}

const nlohmann::json* MyEntry(const nlohmann::json& players) {
  const int64_t me = UserData::Instance()->sessionId;
  for (const nlohmann::json& e : players)
    if (e.is_object() && jsonread::Int64(e, "sessionId") == me) return &e;
  return nullptr;
}

}  // namespace tablehandler
