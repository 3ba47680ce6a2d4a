/*
 * Lays a running table out again from the server's answer after a reconnect. ReconnectRoomRecive
 * holds table messages back, stops the old timers, resets the seats of players still in the hand,
 * reads the room, stores the local tiles, then applies the game, the seats and last the local
 * hand. ReconnectRoomDataRecieve separately applies the local player's bet and its bubble. The
 * steps share GameManager: its stage decides what is shown, and cardRecieveGameNo tells which hand
 * the local tiles belong to. The table can go away during a wait, so its reference is checked
 * again afterwards.
 */
#include "table/handlers/table_rebuild.h"

#include <set>
#include <vector>

#include "app/common_function.h"
#include "app/scene_find.h"
#include "net/api_reply.h"
#include "net/loading_service.h"
#include "net/network_manager.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/handlers/bet_bubble.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/held_flag.h"
#include "table/handlers/room_fields.h"
#include "table/handlers/room_seats.h"
#include "table/handlers/seat_common.h"
#include "table/handlers/seat_picture.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/table_waits.h"
#include "table/handlers/turn_check.h"
#include "table/player_data.h"
#include "table/result_game.h"
#include "table/room_pot_choco.h"
#include "table/table_trace.h"
#include "table/tiles.h"

namespace {

using tablehandler::HasTable;
using tablehandler::MyEntry;
using tablehandler::ParseParameter;
using tablehandler::Table;

bool AtTable() {
  // Without a loading service the answer is no, so a refused reconnect closes the socket only
  // while "InGame" is the current scene.
  LoadingService* l = LoadingService::Current();
  return l && l->CurrentSceneName() == "InGame";
}

bool IsRefusal(int32_t code) {
  return code == -406 || code == -405 || code == -306;
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
template <class W>
void Show(const eng::Ref<W>& w, bool on) {
  if (w) w->gameObject()->SetActive(on);
}

// Tile `j` of the local seat face up with these pips.
void ShowTile(GameManager& gm, PlayerData& me, int j, int top, int bottom) {
  if (j < 0 || j >= static_cast<int>(me.cardData.size())) return;
  // Pips and image are updated independently: a tile without an image still stores its values.
  if (CardData* data = me.cardData[j].get()) {
    data->topValue = top;
    data->bottomValue = bottom;
  }
  if (eng::Image* img = me.CardImage(j)) {
    img->sprite = CardSprite(gm, top, bottom);
    img->gameObject()->SetActive(true);
  }
}

// Tile `j` of the local seat face up with the pips it already holds.
void ShowHeldTile(GameManager& gm, PlayerData& me, int j) {
  CardData* data =
      j >= 0 && j < static_cast<int>(me.cardData.size()) ? me.cardData[j].get() : nullptr;
  if (data) ShowTile(gm, me, j, data->topValue, data->bottomValue);
}

// The answer's tiles onto the local seat: entries 0 to count - 1.
void ShowAnswerTiles(GameManager& gm, PlayerData& me, const nlohmann::json& cards, int count) {
  // The smaller of `count` and the array size ends the loop; a count of -1, from an empty array in
  // stage THE, shows nothing.
  for (int j = 0; j < count && j < static_cast<int>(cards.size()); ++j)
    ShowTile(gm, me, j, jsonread::Int(cards[j], "top", -1), jsonread::Int(cards[j], "bottom", -1));
}

void SetInteractable(const eng::Ref<eng::GameObject>& go, bool on) {
  if (auto* b = go ? go->GetComponent<eng::Button>() : nullptr) b->interactable = on;
}

// The room pot, its gauge and mission and the pot and turn of the running hand.
void ApplyGame(GameManager& gm, const nlohmann::json& game) {
  gm.gameNo = jsonread::String(game, "gameNo");
  gm.roomPotGame = jsonread::String(game, "roomPotGame");
  gm.startRoomPotAmt = jsonread::Double(game, "startRoomPotAmt");
  gm.roomPotTotalAmt = jsonread::Double(game, "roomPotTotalAmt");
  tablehandler::ShowRoomPotGauge(gm);
  // Outside a running hand the total bet and the turn keep their earlier values.
  if (gm.stage != "NON" && gm.stage != "END") {
    gm.totalBetAmt = jsonread::Double(game, "totalBetAmt");
    tablehandler::ReadTurn(gm, game);
    if (auto* result = FindInActiveScene<GameResult>(gm.engine())) result->ActivePotTxtGo();
  }
  const nlohmann::json* mission = jsonread::Find(game, "mission");
  if (gm.roomPotGame == "Y" && mission && mission->is_object()) {
    gm.rpm_Type = jsonread::String(*mission, "type");
    gm.rpm_gubun = jsonread::String(*mission, "gubun");
    gm.rpm_value = jsonread::Int(*mission, "value");
    if (auto* rp = FindInActiveScene<RoomPotChoco>(gm.engine()); rp && gm.rpMissionTxt)
      gm.rpMissionTxt->text = rp->RPMissionConverter(gm.rpm_Type, gm.rpm_gubun, gm.rpm_value);
    if (gm.rpTotalAmtTxt) gm.rpTotalAmtTxt->text = tablehandler::ShortAmount(gm.roomPotTotalAmt);
  }
}

// One player of the answer at his display seat.
void SeatPlayer(GameManager& gm, int idx, const nlohmann::json& entry) {
  PlayerData* seat = gm.Seat(idx);
  if (!seat) return;
  const tablehandler::SeatEntry e = tablehandler::ReadSeatEntry(entry);
  // Has to come before the picture: ShowSeatPicture compares the seat's session and may download
  // its userImgLink, both written here.
  tablehandler::WritePlayer(*seat, e);
  // The picture downloaded last for this seat is shown again when it is this player's.
  tablehandler::ShowSeatPicture(gm, *seat, idx);
  seat->cashAmt = e.cashAmt;
  if (seat->playerCashTxt) seat->playerCashTxt->text = tablehandler::ShortAmount(e.cashAmt);
  seat->isUser = true;
  seat->SettingChair();
  // An entry without a bet object leaves the seat's bet fields and bubble untouched.
  if (const nlohmann::json* bet = jsonread::Find(entry, "bet"); bet && bet->is_object()) {
    seat->playerBetStatus = jsonread::String(*bet, "betStatus");
    seat->playerStageBetAmt = jsonread::Double(*bet, "stageBetAmt");
    seat->playerTotalBetAmt = jsonread::Double(*bet, "totalBetAmt");
    betbubble::RebuildBetBubble(*seat, gm.stage);
  }
  if (seat->playerType == "PLY") {
    Show(seat->CardBackGo, true);
    // Stages FOR and STE show four tiles, the others three. Each tile runs as its own coroutine on
    // the seat and is not waited for.
    const int tiles = gm.stage == "FOR" || gm.stage == "STE" ? 4 : 3;
    for (int k = 0; k < tiles; ++k) seat->StartCoroutine(seat->CardImageSetting(k));
  }
}

// The local player's own tiles, pair values, rank badge and bet buttons.
eng::Task RebuildMyHand(eng::Ref<GameManager> gm, nlohmann::json p) {
  // The caller has checked that the local player is seated, and SeatPlayer has filled the seat.
  // The answer is taken by value, so `cards` stays valid across the wait below.
  PlayerData* me = gm->Seat(0);
  const nlohmann::json& cards = jsonread::Array(p, "card");
  const std::string gameNo = jsonread::String(jsonread::Object(p, "game"), "gameNo");
  const bool folded = me->playerBetStatus == "FOL";
  if (folded)
    for (int j = 0; j < 4; ++j)
      if (eng::Image* img = me->CardImage(j)) img->color = betbubble::kFoldGrey;
  if ((gm->stage == "FOR" || gm->stage == "STE") && !folded) {
    // cardRecieveGameNo names the hand whose tiles the seat holds. If the answer is for another
    // hand, its tiles and rank are taken; if it is the same, the stored pips are turned up again.
    // When the local player was seated and the answer had a card array, ReconnectRoomRecive has
    // already stored the tiles and the number, so the second branch runs.
    if (gameNo != gm->cardRecieveGameNo) {
      gm->cardRecieveGameNo = gameNo;
      me->rank = jsonread::String(p, "rank");
      ShowAnswerTiles(*gm, *me, cards, 4);
    } else {
      for (int j = 0; j < 4; ++j) ShowHeldTile(*gm, *me, j);
    }
    me->SumCardNum();
    Show(me->frontSumGo, true);
    Show(me->backSumGo, true);
    Show(me->cardGo, true);
    Show(me->sumGoBackground, true);
  }
  // Must come after the block above, which shows the pair values that a special hand hides again.
  if (me->rank != "" && me->rank != "NON" && me->rank != "HIC") {
    // A special hand cannot be re-arranged.
    SetInteractable(me->cardGo, false);
    Show(me->cardGo, true);
    Show(me->sumGoBackground, false);
    Show(me->frontSumGo, false);
    Show(me->backSumGo, false);
    if (me->rankTxt) me->rankTxt->sprite = ConvertRank(*gm, me->rank, 0, false);
    Show(me->rankGo, true);
  }
  if (gm->stage == "STE") {
    tablehandler::OwnedStep arrangement(gm.get(), tablehandler::RebuildArrangement(gm, p));
    co_await arrangement.handle();
    if (!gm) co_return;
    // The seat is fetched anew, as the old pointer may be stale after the wait.
    me = gm->Seat(0);
    if (!me) co_return;
  }
  if (gm->stage == "THE") {
    SetInteractable(me->cardGo, true);
    if (gameNo != gm->cardRecieveGameNo && !folded) {
      gm->cardRecieveGameNo = gameNo;
      // Four entries give a count of 3, so tiles 0 to 2 are shown, the same three as in the branch
      // for held tiles.
      ShowAnswerTiles(*gm, *me, cards, static_cast<int>(cards.size()) - 1);
    } else {
      for (int j = 0; j < 3; ++j) ShowHeldTile(*gm, *me, j);
    }
    me->SumCardNum();
    Show(me->cardGo, true);
    Show(me->sumGoBackground, true);
    Show(me->frontSumGo, true);
  }
  const double callAmt = NetworkManager::Instance()->GetCallAmt();
  // The argument is true when the player's cash does not exceed what he still has to add to call.
  // With a call amount of 500 and 200 already bet, 300 in cash gives true and 301 gives false; a
  // call amount of 0 gives false whatever he holds.
  gm->CheckBettingBt(callAmt > 0 && me->cashAmt <= callAmt - me->playerTotalBetAmt);
}

}  // namespace

eng::Task ReconnectRoomRecive(int32_t _code, std::string _parameter) {
  NetworkManager* nm = NetworkManager::Instance();
  if (_code != 0 || _parameter.empty()) {
    if (IsRefusal(_code) && AtTable()) co_await nm->CloseSocketProgress();
    if (_code == -202) nm->StartCoroutine(nm->Duplicate());
    nm->reconnectRoomCor.reset();
    co_return;
  }
  const FrameTag frame = tablehandler::ThisFrame();
  co_await eng::WaitUntil(HasTable);
  eng::Ref<GameManager> gm(tablehandler::TableFor(frame));
  // A result on screen is left alone: the hand is over anyway.
  if (!gm || gm->stage == "END") co_return;

  // Table messages wait while the table is rebuilt; they flow again however the rebuild ends
  // (a newer answer stops it, the table goes), so that no table is left closed to them.
  tablehandler::HeldFlag<NetworkManager> rebuilding(nm, &NetworkManager::isInGameLoad, false);
  // The sit request sent before the drop gets no answer on this connection.
  gm->isMySitRequest = false;
  gm->DeActiveBettingState();
  gm->DeActiveBetStatusTxt();
  // The old timers end before the new layout begins; the table may go during this wait, hence the
  // check after it.
  co_await tablehandler::RunOn(gm.get(), gm->EndAllTimer());
  if (!gm) co_return;
  if (gm->isReservation) {
    gm->preRsvStatus = "NON";
    gm->isReservation = false;
  }

  // Kept in the coroutine until its end, since players, game and cardPtr can point into it.
  const nlohmann::json p = ParseParameter(_parameter);
  const nlohmann::json& players = jsonread::Array(p, "player");
  // The players still in the hand are laid out again from the answer.
  std::set<int64_t> live;
  // Folded players and entries without a bet object are left out, so their seats skip the reset
  // below.
  for (const nlohmann::json& e : players) {
    const nlohmann::json* bet = jsonread::Find(e, "bet");
    if (jsonread::String(e, "playerType") == "PLY" && bet && bet->is_object() &&
        jsonread::String(*bet, "betStatus") != "FOL")
      live.insert(jsonread::Int64(e, "sessionId"));
  }
  // The test for session 0 keeps empty seats out even when an entry without a session id has put 0
  // into the set.
  for (int i = 0; i < gm->size; ++i)
    if (PlayerData* seat = gm->Seat(i); seat && seat->sessionId != 0 && live.count(seat->sessionId))
      seat->ResetPlayerData();

  tablehandler::ReadRoom(*gm, p);
  gm->preBetStatus = "";

  const nlohmann::json* gamePtr = jsonread::Find(p, "game");
  const bool hasGame = gamePtr && gamePtr->is_object();
  const nlohmann::json& game = jsonread::Object(p, "game");
  const std::string gameNo = jsonread::String(game, "gameNo");
  // The same hand went on into a new stage while the connection was down.
  if (hasGame && gm->stage != gm->tmpStage && gm->cardRecieveGameNo == gameNo) gm->raiseCnt = 0;

  const nlohmann::json* cardPtr = jsonread::Find(p, "card");
  if (gm->IsMySeated()) {
    PlayerData* me = gm->Seat(0);
    me->playerType = "PLY";
    // Only a new hand replaces the tiles. The pips go into `cards` and the tile data, but no image
    // changes yet; RebuildMyHand turns the tiles up later.
    if (cardPtr && cardPtr->is_array() && gameNo != gm->cardRecieveGameNo) {
      gm->cardRecieveGameNo = gameNo;
      me->cards.clear();
      for (size_t j = 0; j < cardPtr->size(); ++j) {
        const int top = jsonread::Int((*cardPtr)[j], "top", -1);
        const int bottom = jsonread::Int((*cardPtr)[j], "bottom", -1);
        me->cards.emplace_back(top, bottom);
        if (j < me->cardData.size() && me->cardData[j]) {
          me->cardData[j]->topValue = top;
          me->cardData[j]->bottomValue = bottom;
        }
      }
    }
  }

  tablehandler::ShowStake(*gm);
  if (!game.empty()) ApplyGame(*gm, game);

  // Seats are laid out only when the answer lists the local player, whose server seat is the
  // reference for the rotation.
  if (const nlohmann::json* mine = MyEntry(players)) {
    const std::string myStatus = jsonread::String(*mine, "betStatus");
    if (gm->stage == "STE" || gm->stage == "END" ||
        jsonread::String(*mine, "playerType") != "PLY" || myStatus == "FOL" || myStatus == "ALL")
      Show(gm->bettingBtGo, false);
    // If his index is missing, -1 makes RotatedSeat answer -1 for every entry.
    const int own = jsonread::Int(*mine, "playerIndex", -1);
    for (const nlohmann::json& e : players)
      if (e.is_object())
        SeatPlayer(
            *gm, tablehandler::RotatedSeat(jsonread::Int(e, "playerIndex", -1), own, gm->size), e);
    // Runs after the seats are filled: RebuildMyHand reads the bet status, cash and total bet that
    // SeatPlayer has written.
    if (gm->IsMySeated() && gm->Seat(0)->playerType == "PLY") {
      tablehandler::OwnedStep myHand(gm.get(), RebuildMyHand(gm, p));
      co_await myHand.handle();
      if (!gm) co_return;
    }
  }

  tabletrace::Rebuild(*gm);
  if (gm->curBetPlayer > 0) {
    // While this flag is set WaitForStageTurn keeps waiting, so one left from before the drop must
    // not outlast the return to a running turn.
    gm->isStageChange = false;
    StartTurnCheck();
  }
  // Comes after the seats are filled, since a seat counts as empty by its session id.
  if (gm->IsMySeated()) tablehandler::ShowInviteMarks(*gm);
  rebuilding.Release();

  nm->ReconnectRoomDataRequest(gm->roomNo);
  co_await eng::NextFrame();
  nm->reconnectRoomCor.reset();
}

eng::Task ReconnectRoomDataRecieve(int32_t _code, std::string _parameter) {
  NetworkManager* nm = NetworkManager::Instance();
  if (_code != 0 || _parameter.empty()) {
    if (IsRefusal(_code) && AtTable()) co_await nm->CloseSocketProgress();
    if (_code == -202) nm->StartCoroutine(nm->Duplicate());
    co_return;
  }
  GameManager* gm = Table();
  const nlohmann::json p = ParseParameter(_parameter);
  const nlohmann::json* mine = MyEntry(jsonread::Array(p, "player"));
  const nlohmann::json* bet = mine ? jsonread::Find(*mine, "bet") : nullptr;
  // Only the local player's own seat takes his bet.
  if (gm && gm->IsMySeated() && bet && bet->is_object()) {
    // Only the bet status and the stage bet are taken here; the seat's total bet and cash keep
    // their values.
    PlayerData* me = gm->Seat(0);
    me->playerBetStatus = jsonread::String(*bet, "betStatus");
    me->playerStageBetAmt = jsonread::Double(*bet, "stageBetAmt");
    const std::string& status = me->playerBetStatus;
    if (status != "NON" && gm->stage != "STS") Show(me->playerBetStatusGo, true);
    // The answer carries no cash: a raise shows as a raise.
    if (const auto bubble = betbubble::BubbleOf(status, me->playerStageBetAmt, true))
      betbubble::SetBubble(*me, *bubble);
  }
  co_await eng::NextFrame();
}

void RegisterTableRebuildHandlers(NetHandlers& handlers) {
  handlers.ReconnectRoomRecive = ReconnectRoomRecive;
  handlers.ReconnectRoomDataRecieve = ReconnectRoomDataRecieve;
}
