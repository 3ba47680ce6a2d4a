/*
 * Carries out the server's answers about the local player's seat: standing up, sitting down,
 * leaving the room and changing player type. Standing and sitting first wait until no hand start
 * is filling seats, then snapshot the seats as KeptSeat entries, reset them and write the entries
 * back in new places. A spectator sees server order, a seated player sees the table turned round
 * himself. isMyStand, isMySit and isExitUser are held during the moves, and GameStart waits on
 * isMySit. Each handler that waits checks its frame again before touching the table.
 */
#include "table/handlers/own_seat.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/scroll_message.h"
#include "app/user_data.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/handlers/bet_bubble.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/held_flag.h"
#include "table/handlers/room_fields.h"
#include "table/handlers/seat_common.h"
#include "table/handlers/seat_layout.h"
#include "table/handlers/seat_picture.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/table_waits.h"
#include "table/player_data.h"
#include "table/table_trace.h"

namespace {

using seatlayout::KeptSeat;
using tablehandler::HasTable;
using tablehandler::Table;
using tablehandler::TableLoaded;

bool HandStarting() {
  return NetworkManager::Instance()->_isGameStart;
}
bool ResultShowing() {
  GameManager* gm = Table();
  // No table counts as no result, so a wait on this ends when the table goes.
  return gm && gm->isResult;
}

void BackToLobby() {
  NetworkManager* net = NetworkManager::Instance();
  // Started on NetworkManager and not awaited, so the calling handler carries on at once.
  net->StartCoroutine(net->CloseSocketProgress());
}

// Tile backs a playing seat shows in `stage`: three after the first deal, four after the
// second.
int DealtBacks(const std::string& stage) {
  if (stage == "THE") return 3;
  if (stage == "FOR" || stage == "STE") return 4;
  return 0;
}

// The local player has stood up: every other player back at his server seat.
void LayOutForSpectator(GameManager& gm) {
  // Reset before the snapshot, so that the local player's data is not carried into the new layout.
  if (PlayerData* mine = gm.Seat(0)) mine->ResetPlayerData();
  const std::vector<KeptSeat> kept = seatlayout::TakeSnapshot(gm);
  for (int i = 0; i < gm.size; ++i)
    if (PlayerData* seat = gm.Seat(i)) seat->ResetPlayerData();
  if (gm.bettingBtGo) gm.bettingBtGo->SetActive(false);
  for (const KeptSeat& entry : kept) {
    // An index beyond the table is passed as -1 so that the null test drops the entry: with 5
    // seats, index 5 is not shown.
    PlayerData* seat = gm.Seat(entry.playerIndex < gm.size ? entry.playerIndex : -1);
    if (!seat) continue;
    seatlayout::WriteEntry(*seat, entry, true);
    seat->SettingChair(entry.cashAmt);
    tablehandler::HideEmotButton(*seat);
    // Players outside the hand get their seat data only, with no tile backs or bet bubble.
    if (seat->playerType != "PLY") continue;
    if (const int backs = DealtBacks(gm.stage); backs > 0) seatlayout::ShowTileBacks(*seat, backs);
    betbubble::RestoreBetBubble(*seat, gm.stage);
  }
  // Runs after the entries are written, since only then is it known which seats remain empty and
  // need a sit mark.
  for (int i = 0; i < gm.size; ++i) {
    tablehandler::StopSeatParticles(gm, i);
    PlayerData* seat = gm.Seat(i);
    if (seat && seat->sessionId == 0 && seat->sitGo) seat->sitGo->SetActive(true);
  }
}

// The local player has sat down at server seat `mine.playerIndex`: the table turns round him.
eng::Task LayOutRound(eng::Ref<GameManager> gm, KeptSeat mine) {
  std::vector<KeptSeat> kept = seatlayout::TakeSnapshot(*gm);
  kept.push_back(mine);
  for (int i = 0; i < gm->size; ++i) {
    tablehandler::StopSeatParticles(*gm, i);
    if (PlayerData* seat = gm->Seat(i)) seat->ResetPlayerData();
  }
  // Set after the resets above, which would otherwise fall on a seat whose picture is already
  // being fetched.
  if (PlayerData* seat0 = gm->Seat(0)) {
    seat0->userImgLink = UserData::Instance()->userImgLink;
    tablehandler::DownloadSeatPicture(*seat0, 0, mine.sessionId);
  }
  co_await gm->ResetChairPosition();
  if (!gm) co_return;

  // `mine` was added at the end of `kept`, so the search always finds an entry; an earlier one
  // with the same session takes precedence.
  int64_t own = mine.playerIndex;
  for (const KeptSeat& entry : kept)
    if (entry.sessionId == mine.sessionId) {
      own = entry.playerIndex;
      break;
    }
  for (const KeptSeat& entry : kept) {
    PlayerData* seat = gm->Seat(tablehandler::RotatedSeat(entry.playerIndex, own, gm->size));
    if (!seat) continue;
    seatlayout::WriteEntry(*seat, entry, entry.sessionId != mine.sessionId);
    if (seat->playerType != "PLY") continue;
    if (seat->CardBackGo) seat->CardBackGo->SetActive(true);
    // The tile images are started side by side and not awaited, so the layout does not wait for
    // them.
    for (int k = 0; k < DealtBacks(gm->stage); ++k) seat->StartCoroutine(seat->CardImageSetting(k));
    if (gm->stage != "END") betbubble::RestoreBetBubble(*seat, gm->stage);
  }

  // Asked only now, because the entries written above decide whether the local player holds seat
  // 0.
  const bool seated = gm->IsMySeated();
  for (int i = 0; i < gm->size; ++i) {
    gm->StartCoroutine(gm->MoveChairPosition(i));
    if (PlayerData* seat = gm->Seat(i); seat && !seated) tablehandler::HideEmotButton(*seat);
  }
  if (!seated) co_return;
  for (int i = 0; i < gm->size; ++i) {
    PlayerData* seat = gm->Seat(i);
    if (!seat || seat->sessionId != 0) continue;
    if (seat->inviteGo) seat->inviteGo->SetActive(true);
    if (seat->sitGo) seat->sitGo->SetActive(false);
  }
  if (gm->Seat(0)->playerType != "PLY")
    seatlayout::ShowWaitingNote(*gm, seatlayout::OccupiedSeats(*gm));
}

eng::Task StandUp(int64_t sessionId) {
  const FrameTag frame = tablehandler::ThisFrame();
  NetworkManager* net = NetworkManager::Instance();
  co_await eng::WaitUntil(HasTable);
  // The waits run in order: a table exists, no hand start is filling seats, the table has loaded,
  // and the result is no longer showing. The frame is checked after the last one, as the stay may
  // have ended during any of them.
  co_await eng::WaitWhile(HandStarting);
  co_await eng::WaitUntil(TableLoaded);
  co_await eng::WaitWhile(ResultShowing);
  eng::Ref<GameManager> gm(tablehandler::TableFor(frame));
  if (!gm) co_return;

  tablehandler::HeldFlag<GameManager> standing(gm, &GameManager::isMyStand);
  tablehandler::HeldFlag<NetworkManager> exiting(net, &NetworkManager::isExitUser);
  if (gm->waitNotiTxt) gm->waitNotiTxt->SetActive(false);
  if (gm->waitNotiTxt4NonePlayer) gm->waitNotiTxt4NonePlayer->SetActive(false);
  gm->InGameBtActive(false);
  if (gm->bettingBtGo) gm->bettingBtGo->SetActive(false);

  // Both must hold: the answer names the local player, and he still has a seat. Otherwise the
  // seats stay as they are and only notes and buttons change.
  const bool mine = sessionId == UserData::Instance()->sessionId &&
                    tablehandler::SeatOf(*gm, sessionId) != nullptr;
  if (mine) {
    co_await tablehandler::RunOn(gm.get(), gm->EndAllTimer());
    if (gm) {
      gm->StartCoroutine(gm->StandUpChair());
      LayOutForSpectator(*gm);
    }
  }

  // This flag belongs to NetworkManager, so it is cleared before the table test, whether or not
  // the table is still there.
  exiting.Release();
  if (!gm) co_return;
  standing.Release();
  gm->InGameBtActive(true);
  if (gm->standUpBt) gm->standUpBt->interactable = false;
  if (gm->storeBt) gm->storeBt->gameObject()->SetActive(true);
  gm->_isStoreMenuOpen = true;
  co_await eng::NextFrame();
}

eng::Task SitDown(nlohmann::json p) {
  const FrameTag frame = tablehandler::ThisFrame();
  co_await eng::WaitWhile(HandStarting);
  // Held from here on the table there is; released however the sit-down ends.
  std::optional<tablehandler::HeldFlag<GameManager>> sitting;
  if (GameManager* table = Table()) sitting.emplace(table, &GameManager::isMySit);
  co_await tablehandler::WaitForTable();
  eng::Ref<GameManager> gm(tablehandler::TableFor(frame));
  if (!gm) co_return;
  // The table after the wait may be another than the one first flagged, so the flag moves to this
  // one. No wait lies between the two lines, so no coroutine runs while it is down.
  sitting.reset();
  sitting.emplace(gm, &GameManager::isMySit);

  const UserData* user = UserData::Instance();
  KeptSeat mine;
  // A missing playerIndex becomes -1 and fails the range test below.
  mine.playerIndex = jsonread::Int(p, "playerIndex", -1);
  mine.playerType = jsonread::String(p, "playerType");
  mine.cashAmt = jsonread::Double(p, "cashAmt");
  mine.vipLevel = jsonread::Int(p, "vipLevel");
  mine.sessionId = user->sessionId;
  mine.userNic = user->userNic;
  mine.isUser = true;
  // A seat the table does not have seats nobody: the table stays as it is.
  if (mine.playerIndex < 0 || mine.playerIndex >= gm->size) co_return;

  gm->InGameBtActive(false);
  co_await tablehandler::RunOn(gm.get(), gm->EndAllTimer());
  if (!gm) co_return;
  tablehandler::ReadTurn(*gm, p);
  tablehandler::OwnedStep layout(gm.get(), LayOutRound(gm, mine));
  co_await layout.handle();

  co_await eng::WaitForSeconds(0.3);
  if (!gm) co_return;
  gm->CheckChangeRoomBt(true);
  gm->InGameBtActive(true);
  // Dropped only after the chairs are laid out and the pause is over; a GameStart waiting on
  // isMySit goes on from here.
  sitting.reset();
  gm->isMySitRequest = false;
  if (gm->IsMySeated()) tabletrace::SeatTaken(*gm, *gm->Seat(0));
  co_await eng::NextFrame();
}

// Any answer to the sit request lets the player ask again once its handler is done, however
// that ends.
struct SitRequestAnswered {
  eng::Ref<GameManager> gm{Table()};
  ~SitRequestAnswered() {
    if (gm) gm->isMySitRequest = false;
  }
};

}  // namespace

eng::Task StandChairRecive(int32_t _code, std::string _parameter) {
  if (_code != 0 || _parameter.empty()) co_return;
  const nlohmann::json p = tablehandler::ParseParameter(_parameter);
  co_await StandUp(jsonread::Int64(p, "sessionId"));
}

eng::Task SitChairRecive(int32_t _code, std::string _parameter) {
  // Lives until the coroutine ends, so in case 0 the request stays open throughout SitDown and is
  // cleared after it.
  const SitRequestAnswered answered;
  switch (_code) {
    case 0:
      if (!_parameter.empty()) co_await SitDown(tablehandler::ParseParameter(_parameter));
      co_return;
    // These two codes end the stay. -103 only shows a message and keeps the player at the table,
    // and other codes do nothing beyond clearing the request.
    case -406:
    case -405:
      BackToLobby();
      co_return;
    case -103: {
      ScrollMessage* toast = ScrollMessage::Instance();
      toast->StartCoroutine(toast->ScrollMsg("S02", "40", {}));
      co_return;
    }
    default:
      co_return;
  }
}

eng::Task ExitRoomRecive(int32_t _code, std::string _parameter) {
  NetworkManager* net = NetworkManager::Instance();
  // A failed exit or an empty answer still leaves for the lobby, but without RoomExitReg.
  if (_code != 0 || _parameter.empty()) {
    BackToLobby();
    co_return;
  }
  net->StartCoroutine(net->RoomExitReg());
  // A change of table reconnects instead of leaving for the lobby.
  GameManager* gm = Table();
  // With no table there is no change of room to wait for, so that case goes to the lobby as well.
  if (!gm || !gm->isChangeRoom) BackToLobby();
  co_await eng::NextFrame();
}

eng::Task PlayerTypeChangeRecive(int32_t _code, std::string _parameter) {
  if (_code == -405 || _code == -306) {
    BackToLobby();
    co_return;
  }
  if (_code != 0 || _parameter.empty()) co_return;
  const FrameTag frame = tablehandler::ThisFrame();
  const std::string type = jsonread::String(tablehandler::ParseParameter(_parameter), "playerType");
  co_await tablehandler::WaitForTable();
  // A plain pointer is enough, as `gm` is not used after the next wait.
  GameManager* gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  if (gm->IsMySeated()) {
    PlayerData* me = gm->Seat(0);
    // While KeepsPlayingHand holds for the current stage, the new type is not written, so the seat
    // keeps its part in the hand.
    if (!tablehandler::KeepsPlayingHand(*me, gm->stage)) me->playerType = type;
  }
  co_await eng::NextFrame();
}

void RegisterOwnSeatHandlers(NetHandlers& handlers) {
  handlers.StandChairRecive = StandChairRecive;
  handlers.SitChairRecive = SitChairRecive;
  handlers.ExitRoomRecive = ExitRoomRecive;
  handlers.PlayerTypeChangeRecive = PlayerTypeChangeRecive;
}
