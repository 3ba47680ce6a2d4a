/*
 * Turns the server's answer to a room entry into a playable table, or into the way back when the
 * entry failed. Each handler switches on the result code and hands a successful answer to Enter,
 * with an EntryKind that carries the differences between the two entries. Enter loads the table
 * scene or clears the table already there, then writes the room, the hand and the players in that
 * order, because the later steps depend on the room's size and stage. NetworkManager's
 * isInGameLoad is false from the start of Enter and becomes true only near its end, once the table
 * is laid out.
 */
#include "table/handlers/room_entry.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/common_function.h"
#include "app/scene_find.h"
#include "app/scroll_message.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "net/api_reply.h"
#include "net/loading_service.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/handlers/bet_bubble.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/room_fields.h"
#include "table/handlers/room_seats.h"
#include "table/handlers/seat_common.h"
#include "table/handlers/seat_layout.h"
#include "table/handlers/seat_picture.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/turn_check.h"
#include "table/player_data.h"
#include "table/result_game.h"
#include "table/room_pot_choco.h"
#include "table/table_trace.h"

namespace {

using tablehandler::Table;

// What an invited entry does differently from a plain one.
struct EntryKind {
  // Flags read by Enter and SeatPlayer, so that both entries can share one path.
  bool clearsRoomChanging;  // only the answer that may follow a change of table
  bool greysFolded;
  bool backsDuringStart;  // tile backs of playing seats already in "STS"
  // When set, the invite marks are shown right after seating, whether or not the local player has
  // a seat. Otherwise they wait until after the short pause and need him seated.
  bool marksEveryEmptySeat;
};
constexpr EntryKind kRoomEntry{true, true, false, false};
constexpr EntryKind kInviteEntry{false, false, true, true};

// Every other stage counts as a running hand, "STS" included.
bool HandRunning(const std::string& stage) {
  return stage != "NON" && stage != "END";
}

void Toast(const std::string& element) {
  ScrollMessage* toast = ScrollMessage::Instance();
  toast->StartCoroutine(toast->ScrollMsg("S02", element, {}));
}

// Gives null when the scene lacks the object or the object lacks the component. Enter stores the
// result in NetworkManager.
GameManager* TableInLoadedScene() {
  eng::GameObject* o = eng::engine().Find("GameManager");
  return o ? o->GetComponent<GameManager>() : nullptr;
}

bool SceneChangeDone() {
  LoadingService* l = LoadingService::Current();
  // With no loading service there is nothing left to wait for, so its absence counts as done and
  // the wait in Enter can end.
  return !l || l->IsSceneChangeDone();
}

// A change of table empties the seats and the room before the new room is written.
void ClearForNewRoom(GameManager& gm) {
  // gm.size is still the old room's here, as ReadRoom writes the new one later, so the loop covers
  // the seats that were in use.
  for (int i = 0; i < gm.size; ++i)
    if (PlayerData* seat = gm.Seat(i)) seat->ResetPlayerData();
  for (int i = static_cast<int>(gm.chairPlayers.size()) - 1; i >= 0; --i)
    tablehandler::StopSeatParticles(gm, i);
  gm.ResetGameManager();
}

// Needs gm.stage from ReadRoom: the bet total and the turn are taken over only while a hand is
// running.
void ReadGame(GameManager& gm, const nlohmann::json& game) {
  gm.gameNo = jsonread::String(game, "gameNo");
  gm.roomPotGame = jsonread::String(game, "roomPotGame");
  gm.startRoomPotAmt = jsonread::Double(game, "startRoomPotAmt");
  gm.roomPotTotalAmt = jsonread::Double(game, "roomPotTotalAmt");
  tablehandler::ShowRoomPotGauge(gm);
  if (HandRunning(gm.stage)) {
    gm.totalBetAmt = jsonread::Double(game, "totalBetAmt");
    tablehandler::ReadTurn(gm, game);
    if (auto* result = FindInActiveScene<GameResult>(gm.engine())) result->ActivePotTxtGo();
  }
  if (gm.roomPotGame != "Y") return;
  const nlohmann::json* mission = jsonread::Find(game, "mission");
  // Without a mission object the display is hidden, so that a mission from earlier does not stay
  // visible.
  if (!mission || !mission->is_object()) {
    if (gm.rpMissionGo) gm.rpMissionGo->SetActive(false);
    return;
  }
  gm.rpm_Type = jsonread::String(*mission, "type");
  gm.rpm_gubun = jsonread::String(*mission, "gubun");
  gm.rpm_value = jsonread::Int(*mission, "value");
  if (auto* roomPot = FindInActiveScene<RoomPotChoco>(gm.engine()); roomPot && gm.rpMissionTxt)
    gm.rpMissionTxt->text = roomPot->RPMissionConverter(gm.rpm_Type, gm.rpm_gubun, gm.rpm_value);
  if (gm.rpTotalAmtTxt) gm.rpTotalAmtTxt->text = tablehandler::ShortAmount(gm.roomPotTotalAmt);
  if (gm.rpMissionGo) gm.rpMissionGo->SetActive(true);
}

// One entry of the room's player list at its display seat.
void SeatPlayer(GameManager& gm, PlayerData& seat, int displaySeat, const nlohmann::json& entry,
                const EntryKind& kind) {
  const tablehandler::SeatEntry e = tablehandler::ReadSeatEntry(entry);
  tablehandler::WritePlayer(seat, e);
  seat.cashAmt = e.cashAmt;
  seat.isUser = true;
  seat.SettingChair();
  if (const nlohmann::json* bet = jsonread::Find(entry, "bet"); bet && bet->is_object()) {
    seat.playerBetStatus = jsonread::String(*bet, "betStatus");
    seat.playerStageBetAmt = jsonread::Double(*bet, "stageBetAmt");
    if (kind.greysFolded && seat.playerBetStatus == "FOL") betbubble::GreyFolded(seat);
  }
  if (displaySeat > 0 && seat.playerType == "PLY") {
    // In stage "STS" only an invited entry shows backs; in "NON" neither does. "FOR" and "STE"
    // give 4 tiles, any other dealt stage 3. Display seat 0 is left out because it is the local
    // player's own.
    const bool dealt = gm.stage != "NON" && (kind.backsDuringStart || gm.stage != "STS");
    if (dealt) seatlayout::ShowTileBacks(seat, gm.stage == "FOR" || gm.stage == "STE" ? 4 : 3);
  }
  tablehandler::DownloadSeatPicture(seat, displaySeat, seat.sessionId);
}

// Seats every player of the list round the local player; none when he is not in it.
void SeatPlayers(GameManager& gm, const nlohmann::json& players, const EntryKind& kind) {
  const nlohmann::json* mine = tablehandler::MyEntry(players);
  // The turn of the table is measured from the local player's own seat, so without his entry no
  // display seat can be worked out.
  if (!mine) return;
  const int32_t own = jsonread::Int(*mine, "playerIndex", -1);
  for (const nlohmann::json& entry : players) {
    if (!entry.is_object()) continue;
    const int display =
        tablehandler::RotatedSeat(jsonread::Int(entry, "playerIndex", -1), own, gm.size);
    // An entry whose display seat does not exist at this table is skipped, and the others are
    // still seated.
    if (PlayerData* seat = gm.Seat(display)) SeatPlayer(gm, *seat, display, entry, kind);
  }
}

// Both arguments are taken by value because the coroutine goes on after its waits, when a caller's
// reference might no longer be valid.
eng::Task Enter(EntryKind kind, std::string parameter) {
  NetworkManager* net = NetworkManager::Instance();
  eng::Ref<GameManager> gm(Table());
  if (gm && kind.clearsRoomChanging) gm->isRoomChanging = false;
  net->isInGameLoad = false;
  net->_isRoomExitProgress = false;

  if (!gm) {
    LoadingService* loading = LoadingService::Current();
    if (!loading) co_return;
    loading->SceneChange("InGame");
    co_await eng::WaitUntil(SceneChangeDone);
    net->ladderGame = nullptr;
    net->lobbyManager = nullptr;
    gm = TableInLoadedScene();
    // Stored before the null check, so NetworkManager does not keep a pointer to an earlier table
    // when the lookup fails.
    net->gameManager = gm.get();
    if (!gm) {
      // A table scene without its controller cannot be played: back to the lobby.
      co_await net->CloseSocketProgress();
      co_return;
    }
  } else {
    ClearForNewRoom(*gm);
  }

  // An index outside the list of backgrounds leaves the table's present picture alone.
  if (gm->tableImg && net->inGameBgIdx >= 0 &&
      net->inGameBgIdx < static_cast<int>(net->inGameBg.size()))
    gm->tableImg->sprite = net->inGameBg[net->inGameBgIdx];
  // Marks the layout as in progress until it is finished below. The returns in between are taken
  // only when the table is gone.
  gm->isStageChange = true;

  const nlohmann::json p = tablehandler::ParseParameter(parameter);
  // Has to come before everything that loops over gm->size or asks for gm->stage, which includes
  // ReadGame and SeatPlayers.
  tablehandler::ReadRoom(*gm, p);
  tablehandler::ShowStake(*gm);

  if (auto* roomPot = FindInActiveScene<RoomPotChoco>(gm->engine()))
    roomPot->StartCoroutine(roomPot->GetChocoAmt());
  if (!gm->isChangeRoom) gm->ActiveChair();
  co_await tablehandler::RunOn(gm.get(), gm->EndAllTimer());
  if (!gm) co_return;

  if (const nlohmann::json& game = jsonread::Object(p, "game"); !game.empty()) ReadGame(*gm, game);

  const nlohmann::json& players = jsonread::Array(p, "player");
  SeatPlayers(*gm, players, kind);
  if (kind.marksEveryEmptySeat) tablehandler::ShowInviteMarks(*gm);
  const bool mySeat = gm->IsMySeated();
  if (mySeat && gm->Seat(0)->playerType != "PLY")
    seatlayout::ShowWaitingNote(*gm, static_cast<int>(players.size()));

  // Kept outside the table as well: stake, size and room number in NetworkManager, and the first
  // two also in the stored preferences.
  net->curStake = gm->stake;
  net->curSize = gm->size;
  net->curRoomNo = gm->roomNo;
  eng::Prefs& prefs = gm->engine().prefs();
  prefs.SetInt("STAKE_DATA", gm->stake);
  prefs.SetInt("PLAYERSIZE_DATA", gm->size);

  co_await eng::WaitForSeconds(0.3);
  // The table may have been destroyed during the pause, so it is checked before the remaining
  // steps touch it.
  if (!gm) co_return;

  gm->isChangeRoom = false;
  gm->StartCoroutine(gm->PlayerTypeChange());
  net->StartCoroutine(net->AccessReg(gm->roomNo));
  if (!kind.marksEveryEmptySeat && gm->IsMySeated()) tablehandler::ShowInviteMarks(*gm);
  gm->isStageChange = false;
  gm->CheckChangeRoomBt(true);
  // curBetPlayer was filled by ReadTurn if a hand is running; a value of 0 or less means there is
  // no turn to watch.
  if (HandRunning(gm->stage) && gm->curBetPlayer > 0) StartTurnCheck();
  net->isInGameLoad = true;
  gm->InGameBtActive(true);
  tabletrace::Seats(*gm);
}

void CloseSocket() {
  NetworkManager::Instance()->CloseSocket();
}

void RejectInvite() {
  NetworkManager* net = NetworkManager::Instance();
  // The cast gives null when there is no lobby or the object is of another type, and then no
  // rejection is passed on.
  if (auto* lobby = dynamic_cast<LobbyLink*>(net->lobbyManager.get())) lobby->InviteReject();
}

}  // namespace

eng::Task EnterRoomRecive(int32_t _code, std::string _parameter) {
  NetworkManager* net = NetworkManager::Instance();
  // At the table this answers a change of table, and the table has already left its room:
  // an answer that enters no room sends the player back to the lobby instead of leaving him
  // on a dead table with its buttons held.
  const bool changingTable = Table() != nullptr;
  switch (_code) {
    case 0:
      // Success without a parameter enters no room. From the lobby that needs no action, while at
      // a table it counts as a failed change.
      if (!_parameter.empty())
        co_await Enter(kRoomEntry, std::move(_parameter));
      else if (changingTable)
        co_await net->CloseSocketProgress();
      co_return;
    case 9999:
      // Started as a coroutine of its own, so this handler returns without waiting for it.
      net->StartCoroutine(net->Duplicate());
      co_return;
    case -9999:
    case -405:
    case -306:
    case -4:
    case -3:
    case -2:
    case -1:
      if (changingTable)
        co_await net->CloseSocketProgress();
      else
        CloseSocket();
      co_return;
    case -103:
      Toast("40");
      // The toast is started first and is all that happens outside the table scene; in "InGame"
      // the player is also taken back.
      if (net->engine().scenes().activeName() == "InGame") co_await net->CloseSocketProgress();
      co_return;
    default:
      if (changingTable) co_await net->CloseSocketProgress();
      co_return;
  }
}

eng::Task InviteEnterRoomRecive(int32_t _code, std::string _parameter) {
  NetworkManager* net = NetworkManager::Instance();
  switch (_code) {
    case 0:
      if (!_parameter.empty()) co_await Enter(kInviteEntry, std::move(_parameter));
      co_return;
    case 9999:
      net->StartCoroutine(net->Duplicate());
      co_return;
    case -9999:
    case -306:
    case -2:
    case -1:
      // These codes close the connection without a word, while the two groups below also show a
      // toast and reject the invitation through the lobby.
      CloseSocket();
      co_return;
    case -405:
    case -4:
    case -3:
      CloseSocket();
      Toast("73");
      RejectInvite();
      co_return;
    case -103:
      CloseSocket();
      Toast("40");
      RejectInvite();
      co_return;
    default:
      co_return;
  }
}

void RegisterRoomEntryHandlers(NetHandlers& handlers) {
  handlers.EnterRoomRecive = EnterRoomRecive;
  handlers.InviteEnterRoomRecive = InviteEnterRoomRecive;
}
