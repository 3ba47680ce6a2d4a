/*
 * Applies what the server reports about players and the room to the table in front of the local
 * player. A handler first drops a message with the wrong code or an empty parameter, then waits
 * for the table and, where it has something to change, looks the table up for the frame in which
 * the message arrived. Player events find their seat by session id, while an entry goes by the
 * server's seat number. The flag isExitUser in NetworkManager links entries and exits: an entry
 * waits until it is clear, so a seat is not filled while someone is being removed.
 */
#include "table/handlers/room_events.h"

#include <nlohmann/json.hpp>

#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/room_seats.h"
#include "table/handlers/seat_common.h"
#include "table/handlers/table_waits.h"
#include "table/player_data.h"

namespace {

using tablehandler::ParseParameter;
using tablehandler::Table;
using tablehandler::WaitForTableNextFrame;

// Passed to WaitUntil as a condition, so the flag is read afresh at each check and not once before
// the wait.
bool NotExiting() {
  return !NetworkManager::Instance()->isExitUser;
}

}  // namespace

eng::Task AnotherEnterRoom(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1025 || _parameter.empty()) co_return;
  co_await WaitForTableNextFrame();
  // The stand-up handler keeps this flag set across its own waits, possibly until a hand is over,
  // so the pause here can be long. That is why the table is looked up only afterwards.
  co_await eng::WaitUntil(NotExiting);
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  const tablehandler::SeatEntry e = tablehandler::ReadSeatEntry(ParseParameter(_parameter));
  tablehandler::FillSeat(*gm, tablehandler::TargetSeat(*gm, e.playerIndex), e);
}

eng::Task AnotherExitRoom(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1026 || _parameter.empty()) co_return;
  co_await WaitForTableNextFrame();
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  const int64_t sessionId = jsonread::Int64(ParseParameter(_parameter), "sessionId");
  NetworkManager* nm = NetworkManager::Instance();
  nm->isExitUser = true;
  // Empty seats carry session id 0, so an id of 0 must match nothing; otherwise one such message
  // would clear every free seat.
  for (int i = 0; i < gm->size; ++i)
    if (PlayerData* seat = gm->Seat(i); seat && sessionId != 0 && seat->sessionId == sessionId)
      tablehandler::ClearSeat(*gm, i);
  nm->isExitUser = false;
  co_await eng::NextFrame();
}

eng::Task AnotherDeleteRoom(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1027 || _parameter.empty()) co_return;
  const std::string roomNo = jsonread::String(ParseParameter(_parameter), "roomNo");
  // Another room's deletion says nothing about this table: registering an exit would close
  // the table to its messages while the player stays at it.
  if (GameManager* gm = Table(); gm && roomNo != gm->roomNo) co_return;
  NetworkManager* nm = NetworkManager::Instance();
  // Reached only when the message concerns this room or no table is up yet, so another room's
  // deletion leaves the disconnect check running.
  nm->StopCoroutine(nm->disconnectCheckCor);
  co_await WaitForTableNextFrame();
  GameManager* gm = tablehandler::TableFor(frame);
  // Compared a second time because the table may have been replaced, or moved to another room,
  // during the wait.
  if (!gm || roomNo != gm->roomNo) co_return;
  nm->StartCoroutine(nm->RoomExitReg());
  // The exit registration above runs as its own coroutine, while the closing is awaited here.
  co_await nm->CloseSocketProgress();
  co_await eng::NextFrame();
}

namespace {

// Events 1029 and 1030: the disconnected mark of every seat of the player.
eng::Task MarkDisconnected(std::string parameter, bool lost) {
  const FrameTag frame = tablehandler::ThisFrame();
  co_await WaitForTableNextFrame();
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  const int64_t sessionId = jsonread::Int64(ParseParameter(parameter), "sessionId");
  for (int i = 0; i < gm->size; ++i) {
    PlayerData* seat = gm->Seat(i);
    if (!seat || sessionId == 0 || seat->sessionId != sessionId) continue;
    // The flag and the visible mark are set together so they agree; a seat without a mark object
    // still gets the flag.
    seat->isNOF = lost;
    if (seat->nofGo) seat->nofGo->SetActive(lost);
  }
  co_await eng::NextFrame();
}

}  // namespace

eng::Task AnotherCloseSocket(int32_t _code, std::string _parameter) {
  if (_code != 1029 || _parameter.empty()) co_return;
  co_await MarkDisconnected(std::move(_parameter), true);
}

eng::Task AnotherReconnect(int32_t _code, std::string _parameter) {
  if (_code != 1030 || _parameter.empty()) co_return;
  co_await MarkDisconnected(std::move(_parameter), false);
}

eng::Task AnotherAuthError(int32_t _code, std::string _parameter) {
  if (_code != 1038 || _parameter.empty()) co_return;
  co_await WaitForTableNextFrame();
  co_await eng::NextFrame();
}

eng::Task AnotherPlayerTypeChange(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1040 || _parameter.empty()) co_return;
  co_await WaitForTableNextFrame();
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  const nlohmann::json p = ParseParameter(_parameter);
  const int64_t sessionId = jsonread::Int64(p, "sessionId");
  const std::string playerType = jsonread::String(p, "playerType");
  for (int i = 0; i < gm->size; ++i) {
    PlayerData* seat = gm->Seat(i);
    if (!seat || sessionId == 0 || seat->sessionId != sessionId) continue;
    // Such a seat keeps its present type, and the new one from this message is not stored for
    // later.
    if (tablehandler::KeepsPlayingHand(*seat, gm->stage)) continue;
    seat->playerType = playerType;
  }
  co_await eng::NextFrame();
}

eng::Task AnotherAutoBuyIn(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1044 || _parameter.empty()) co_return;
  co_await WaitForTableNextFrame();
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  const nlohmann::json p = ParseParameter(_parameter);
  const int64_t sessionId = jsonread::Int64(p, "sessionId");
  // An id of 0 is not looked up at all, since it would fit an empty seat.
  if (PlayerData* seat = sessionId != 0 ? tablehandler::SeatOf(*gm, sessionId) : nullptr)
    seat->autoBuyInCash = jsonread::Double(p, "cashAmt");
  co_await eng::NextFrame();
}

// The stand-up and sit-down handlers come from room_seat_moves.cpp but are registered here with
// the rest.
void RegisterRoomEventsHandlers(NetHandlers& handlers) {
  handlers.AnotherEnterRoom = AnotherEnterRoom;
  handlers.AnotherExitRoom = AnotherExitRoom;
  handlers.AnotherDeleteRoom = AnotherDeleteRoom;
  handlers.AnotherCloseSocket = AnotherCloseSocket;
  handlers.AnotherReconnect = AnotherReconnect;
  handlers.AnotherAuthError = AnotherAuthError;
  handlers.AnotherPlayerTypeChange = AnotherPlayerTypeChange;
  handlers.AnotherStandUpChair = AnotherStandUpChair;
  handlers.AnotherSitChair = AnotherSitChair;
  handlers.AnotherAutoBuyIn = AnotherAutoBuyIn;
}
