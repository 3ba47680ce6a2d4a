/*
 * Turns the server's description of a player into a filled display seat and empties seats again. A
 * caller reads the JSON into a SeatEntry, gets the display seat from TargetSeat and hands both to
 * FillSeat; ClearSeat is the way back. FillSeat and ClearSeat do nothing when GameManager gives no
 * seat.
 */
#include "table/handlers/room_seats.h"

#include "net/api_reply.h"
#include "table/game_manager.h"
#include "table/handlers/seat_common.h"
#include "table/handlers/seat_picture.h"
#include "table/player_data.h"
#include "table/table_trace.h"

namespace tablehandler {

SeatEntry ReadSeatEntry(const nlohmann::json& p) {
  SeatEntry e;
  e.playerIndex = jsonread::Int(p, "playerIndex", -1);
  e.playerType = jsonread::String(p, "playerType");
  e.sessionId = jsonread::Int64(p, "sessionId");
  e.userNic = jsonread::String(p, "userNic");
  e.userImg = jsonread::String(p, "userImg");
  e.vipLevel = jsonread::Int(p, "vipLevel");
  e.cashAmt = jsonread::Double(p, "cashAmt");
  return e;
}

void WritePlayer(PlayerData& seat, const SeatEntry& e) {
  seat.playerIndex = e.playerIndex;
  seat.playerType = e.playerType;
  seat.sessionId = e.sessionId;
  seat.userNic = e.userNic;
  seat.userImgLink = e.userImg;
  seat.vipLevel = e.vipLevel;
}

int TargetSeat(const GameManager& gm, int playerIndex) {
  // With 5 seats and the local player at server seat 2, server seat 1 is drawn at (1 + 5 - 2) % 5
  // = 4.
  if (gm.IsMySeated()) return RotatedSeat(playerIndex, gm.Seat(0)->playerIndex, gm.size);
  return playerIndex >= 0 && playerIndex < gm.size ? playerIndex : -1;
}

void ClearSeat(GameManager& gm, int idx) {
  PlayerData* seat = gm.Seat(idx);
  if (!seat) return;
  seat->ResetPlayerData();
  // Read after the reset, so the choice of mark follows the table with this seat already emptied.
  const bool seated = gm.IsMySeated();
  if (eng::GameObject* mark = seated ? seat->inviteGo.get() : seat->sitGo.get())
    mark->SetActive(true);
  gm.StartCoroutine(gm.ChairAnimationCor(idx));
}

void FillSeat(GameManager& gm, int idx, const SeatEntry& e) {
  PlayerData* seat = gm.Seat(idx);
  if (!seat) return;
  WritePlayer(*seat, e);
  // Needs WritePlayer first: the download takes its link and session from the seat.
  DownloadSeatPicture(*seat, idx, seat->sessionId);
  seat->cashAmt = e.cashAmt;
  seat->isUser = true;
  seat->SettingChair();
  if (!gm.IsMySeated()) HideEmotButton(*seat);
  tabletrace::SeatTaken(gm, *seat);
}

}  // namespace tablehandler
