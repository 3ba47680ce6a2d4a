/*
 * Copies room and turn fields from a server answer into GameManager and draws the stake and room
 * pot from what is stored there. The show functions take no answer themselves, so the fields must
 * be read first. MyEntry stands apart: it searches a player list by the local session id.
 */
#include "table/handlers/room_fields.h"

#include <algorithm>

#include "app/common_function.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "engine/widgets.h"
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

std::string ShortAmount(double amount) {
  return CommonFunction::Instance()->NumberonPoint(amount, false);
}

void ShowRoomPotGauge(GameManager& gm) {
  // With a start amount of 1000, a pot of 250 gives 0.25 and shows the gauge; 1500 gives 1.5,
  // which hides the gauge and shows the amount. The test for a start amount above 0 also prevents
  // a division by zero.
  const double fill = gm.startRoomPotAmt > 0   ? gm.roomPotTotalAmt / gm.startRoomPotAmt
                      : gm.roomPotTotalAmt > 0 ? 1.0
                                               : 0.0;
  if (gm.curRoomPotAmtTxt) {
    gm.curRoomPotAmtTxt->text = ShortAmount(gm.roomPotTotalAmt);
    if (eng::GameObject* p = gm.curRoomPotAmtTxt->gameObject()->parent()) p->SetActive(fill >= 1);
  }
  if (gm.curRoomPotImg) {
    gm.curRoomPotImg->setFillAmount(static_cast<float>(std::min(fill, 1.0)));
    if (eng::GameObject* p = gm.curRoomPotImg->gameObject()->parent()) p->SetActive(fill < 1);
  }
}

const nlohmann::json* MyEntry(const nlohmann::json& players) {
  const int64_t me = UserData::Instance()->sessionId;
  for (const nlohmann::json& e : players)
    if (e.is_object() && jsonread::Int64(e, "sessionId") == me) return &e;
  return nullptr;
}

}  // namespace tablehandler
