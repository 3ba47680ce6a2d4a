/*
 * Sets the table up for a new hand from event 1031 and acknowledges it. GameStart waits out a
 * sit-down and the stage queue, reads the room pot and bet fields, then lets SeatPlayers turn the
 * players into display seats, where FillSeat writes each one and TakeMyHand stores the local
 * tiles. ShowSeats and ShowMission follow after short pauses, and then the acknowledgement goes
 * out. NetworkManager's _isGameStart is held while seats are filled; sitting down and standing up
 * wait on it, so they do not rearrange a half-filled table.
 */
#include "table/handlers/hand_start.h"
#include "table/handlers/room_fields.h"

#include "app/common_function.h"
#include "app/loading_scene.h"
#include "app/scene_find.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/held_flag.h"
#include "table/handlers/seat_common.h"
#include "table/handlers/seat_picture.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/table_waits.h"
#include "table/player_data.h"
#include "table/room_pot_choco.h"
#include "table/table_links.h"

namespace {

using tablehandler::Table;

constexpr double kAfterSeatingSeconds = 0.2;
constexpr double kAfterChipsSeconds = 0.3;
constexpr double kAfterAcknowledgeSeconds = 1.0;

int64_t MySession() {
  return UserData::Instance()->sessionId;
}

bool MeAtSeatZero(const GameManager& gm) {
  const PlayerData* seat = gm.Seat(0);
  // An empty seat holds session 0, so without the nonzero test a local session of 0 would match
  // it.
  return seat && seat->sessionId != 0 && seat->sessionId == MySession();
}

// The local seat's four tile records hold no tile.
void ClearMyTiles(PlayerData& me) {
  for (const eng::Ref<CardData>& tile : me.cardData)
    if (tile) {
      // -1 stands for no tile, the same value TakeMyHand falls back on when a card lacks its top
      // or bottom.
      tile->topValue = -1;
      tile->bottomValue = -1;
    }
}

// One player of the hand in his seat: his data, the ante's chips and his picture.
void FillSeat(GameManager& gm, PlayerData& seat, int seatIdx, const nlohmann::json& entry) {
  // The reset has to come first, or it could undo the fields written from the event below.
  seat.ResetPlayerData();
  seat.playerIndex = jsonread::Int(entry, "playerIndex", -1);
  seat.playerType = jsonread::String(entry, "playerType");
  seat.sessionId = jsonread::Int64(entry, "sessionId");
  seat.userNic = jsonread::String(entry, "userNic");
  seat.userImgLink = jsonread::String(entry, "userImg");
  seat.cashAmt = jsonread::Double(entry, "cashAmt");
  seat.vipLevel = jsonread::Int(entry, "vipLevel");
  seat.playerBetAmt = jsonread::Double(entry, "betAmt");
  seat.playerBetStatus = jsonread::String(entry, "betStatus");
  if (seat.playerCashTxt) seat.playerCashTxt->text = tablehandler::ShortAmount(seat.cashAmt);
  // Puts cash and bet back together: cash 9500 with a bet of 500 stores 10000.
  seat.playerGameStartAmt = seat.cashAmt + seat.playerBetAmt;
  seat.isUser = true;
  // Only seats that play the hand throw ante chips; the throw uses the table's stake, not the
  // entry's betAmt.
  if (seat.playerType == "PLY")
    if (auto* chips = LinkInScene<TableBetChips>(gm.engine(), gm.betChips))
      chips->Betting(gm.stake, seatIdx);
  tablehandler::ShowSeatPicture(gm, seat, seatIdx);
}

// The local player's own seat: the waiting notes go, and his tiles come when the event has them.
void TakeMyHand(GameManager& gm, PlayerData& me, const nlohmann::json& p) {
  // This note goes only when he plays the hand; the one for non-players goes in either case.
  if (me.playerType == "PLY" && gm.waitNotiTxt && gm.waitNotiTxt->activeSelf())
    gm.waitNotiTxt->SetActive(false);
  if (gm.waitNotiTxt4NonePlayer && gm.waitNotiTxt4NonePlayer->activeSelf())
    gm.waitNotiTxt4NonePlayer->SetActive(false);
  // Without a card array the stored tiles and cardRecieveGameNo stay untouched, so that number
  // keeps naming the game the tiles came from.
  if (const nlohmann::json* card = jsonread::Find(p, "card"); card && card->is_array()) {
    me.cards.clear();
    ClearMyTiles(me);
    for (size_t k = 0; k < card->size(); ++k) {
      const int top = jsonread::Int((*card)[k], "top", -1);
      const int bottom = jsonread::Int((*card)[k], "bottom", -1);
      me.cards.emplace_back(top, bottom);
      // `cards` takes every card of the event, the tile records only as many as exist.
      if (k < me.cardData.size() && me.cardData[k]) {
        me.cardData[k]->topValue = top;
        me.cardData[k]->bottomValue = bottom;
      }
    }
    gm.cardRecieveGameNo = gm.gameNo;
  }
  gm.CheckBettingBt(me.playerBetStatus == "ALL");
}

// Every player of the hand to his display seat: turned round the local player when he plays the
// hand, else in server order (turned round seat 0 when he sits there without playing).
void SeatPlayers(GameManager& gm, const nlohmann::json& players, const nlohmann::json& p) {
  const int64_t mine = MySession();
  // Stays -1 when the local player is not in the list or his entry has no playerIndex; both count
  // as not in the hand. If he plays at index 3, the reference is 3 and he is shown at seat 0.
  int reference = -1;
  for (const auto& entry : players)
    if (jsonread::Int64(entry, "sessionId") == mine) {
      reference = jsonread::Int(entry, "playerIndex", -1);
      break;
    }
  const bool inHand = reference >= 0;
  if (!inHand) reference = MeAtSeatZero(gm) ? gm.Seat(0)->playerIndex : 0;
  // An index the table does not have falls back to server order: with 5 seats, a reference of 5
  // becomes 0.
  if (reference < 0 || reference >= gm.size) reference = 0;
  for (const auto& entry : players) {
    const int seatIdx =
        tablehandler::RotatedSeat(jsonread::Int(entry, "playerIndex", -1), reference, gm.size);
    PlayerData* seat = gm.Seat(seatIdx);
    if (!seat) continue;
    FillSeat(gm, *seat, seatIdx, entry);
    // Must follow FillSeat, which resets the seat and writes the playerType and playerBetStatus
    // that TakeMyHand reads.
    if (inHand && seat->sessionId == mine) TakeMyHand(gm, *seat, p);
  }
}

// Occupied seats are shown; a spectator gets sit marks and no emoticon buttons, a seated player
// invite marks on the empty seats.
void ShowSeats(GameManager& gm) {
  const bool seated = MeAtSeatZero(gm);
  for (int i = 0; i < gm.size; ++i) {
    PlayerData* seat = gm.Seat(i);
    if (!seat) continue;
    if (seat->sessionId > 0) seat->SettingChair();
    const bool empty = seat->sessionId == 0;
    if (!seated) {
      if (empty && seat->sitGo) seat->sitGo->SetActive(true);
      if (seat->emotBtGo) {
        seat->emotBtGo->gameObject()->SetActive(false);
        // The hidden button also drops its click listeners, so a later seating has to add them
        // again.
        seat->emotBtGo->onClick.RemoveAllListeners();
      }
    } else if (empty && seat->inviteGo) {
      seat->inviteGo->SetActive(true);
    }
  }
}

// The room-pot mission panel, with its start animation when the room pot starts this hand.
eng::Task ShowMission(eng::Ref<GameManager> gm, nlohmann::json p) {
  // `p` is passed by value so that `mission`, which points into it, stays valid while the
  // animation is awaited.
  const nlohmann::json* mission = jsonread::Find(p, "mission");
  if (!mission || !mission->is_object()) {
    if (gm->rpMissionGo) gm->rpMissionGo->SetActive(false);
    co_return;
  }
  gm->rpm_Type = jsonread::String(*mission, "type");
  gm->rpm_gubun = jsonread::String(*mission, "gubun");
  gm->rpm_value = jsonread::Int(*mission, "value");
  auto* roomPot = FindInActiveScene<RoomPotChoco>(gm->engine());
  if (gm->rpMissionTxt && roomPot)
    gm->rpMissionTxt->text =
        roomPot->RPMissionConverter(gm->rpm_Type, gm->rpm_gubun, gm->rpm_value);
  if (gm->rpTotalAmtTxt) gm->rpTotalAmtTxt->text = tablehandler::ShortAmount(gm->roomPotTotalAmt);
  // If the scene has no RoomPotChoco, even a "G" hand falls through to the plain panel.
  if (gm->roomPotProg == "G" && roomPot)
    co_await tablehandler::RunOn(roomPot, roomPot->StartRoomPotAnimation());
  else if (gm->rpMissionGo)
    gm->rpMissionGo->SetActive(true);
}

}  // namespace

eng::Task GameStart(int32_t _code, std::string _parameter) {
  const tablehandler::StageGate gate;
  const FrameTag frame = tablehandler::ThisFrame();
  NetworkManager* nm = NetworkManager::Instance();
  if (_code != 1031 || _parameter.empty()) co_return;
  // The last hand's tiles are wiped before any wait, so their values do not linger while this hand
  // is queued.
  if (GameManager* gm = Table(); gm && MeAtSeatZero(*gm)) ClearMyTiles(*gm->Seat(0));
  // Looks the table up on every poll, so the wait also ends when the table disappears.
  auto sitting = [] {
    GameManager* gm = Table();
    return gm && gm->isMySit;
  };
  co_await eng::WaitWhile(sitting);
  // Raised only after the sit-down has ended. SitDown in turn waits while this flag is set, which
  // keeps the two from moving seats at the same time.
  tablehandler::HeldFlag<NetworkManager> seating(nm, &NetworkManager::_isGameStart);
  co_await tablehandler::WaitForStage();
  eng::Ref<GameManager> gm(tablehandler::TableFor(frame));
  if (!gm) co_return;
  gm->isStageChange = true;
  LoadingScene::Instance()->Loading(true);
  // An event without players leaves the count at 0.
  nm->realPlayerCnt = 0;
  const nlohmann::json p = tablehandler::ParseParameter(_parameter);
  gm->roomNo = jsonread::String(p, "roomNo");
  gm->gameNo = jsonread::String(p, "gameNo");
  gm->roomPot = jsonread::String(p, "roomPot");
  gm->startRoomPotAmt = jsonread::Double(p, "startRoomPotAmt");
  gm->roomPotTotalAmt = jsonread::Double(p, "roomPotTotalAmt");
  gm->roomPotGame = jsonread::String(p, "roomPotGame");
  gm->roomPotProg = jsonread::String(p, "roomPotProg");
  gm->stage = jsonread::String(p, "stage");
  gm->totalBetAmt = jsonread::Double(p, "totalBetAmt");
  tablehandler::ShowRoomPotGauge(*gm);

  const nlohmann::json& players = jsonread::Array(p, "player");
  if (!players.empty()) {
    nm->realPlayerCnt = static_cast<int32_t>(players.size());
    SeatPlayers(*gm, players, p);
    // Let go as soon as the seats are filled, not after the pauses, so that waiting seat changes
    // can go on.
    seating.Release();
    co_await eng::WaitForSeconds(kAfterSeatingSeconds);
    if (gm) ShowSeats(*gm);
  } else {
    seating.Release();
  }

  if (UserData::Instance()->fxYN == "Y") SoundManager::Instance()->StartClip("InGame/chip", false);
  // Reached with or without players, and without a table too, so the loading screen raised above
  // always comes down on this path.
  LoadingScene::Instance()->Loading(false);
  co_await eng::WaitForSeconds(kAfterChipsSeconds);
  if (gm) co_await ShowMission(gm, p);
  if (gm) {
    gm->ReciveGameStartMessage();
    gm->isStageChange = false;
  }
  // isStageChange is already false, but the stage gate is still held for this last second.
  co_await eng::WaitForSeconds(kAfterAcknowledgeSeconds);
}

eng::Task ReciveGameStartMessageRecive(int32_t _code, std::string _parameter) {
  if (_code != 0 || _parameter.empty()) co_return;
  co_await tablehandler::WaitForTable();
}

void RegisterHandStartHandlers(NetHandlers& handlers) {
  handlers.GameStart = GameStart;
  handlers.ReciveGameStartMessageRecive = ReciveGameStartMessageRecive;
}
