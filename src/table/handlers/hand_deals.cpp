/*
 * Plays the two deal events of a hand. Each handler holds the stage gate, checks its code and
 * passes the parameter to a coroutine that notes its frame, waits for the stage, ends the seats'
 * timers and clears the last betting round. It then walks the seats, writing each listed player's
 * chips and bet before his tiles are animated. The GameManager is held through a Ref and tested
 * after waits, since the table can go while a coroutine sleeps. isStageChange is raised in
 * BeginDeal and dropped once the tiles are down, just before the turn check.
 */
#include "table/handlers/hand_deals.h"

#include "app/common_function.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/room_fields.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/table_waits.h"
#include "table/handlers/turn_check.h"
#include "table/player_data.h"
#include "table/table_trace.h"
#include "table/tiles.h"

namespace {

using tablehandler::Table;

constexpr double kAfterDealSeconds = 0.5;
constexpr int kAllInSprite = 3;

// A betting round starts fresh: no booking, no highlights or bubbles, no last bet.
void StartBettingRound(GameManager& gm) {
  if (gm.isReservation) {
    gm.preRsvStatus = "NON";
    gm.isReservation = false;
  }
  gm.DeActiveBettingState();
  gm.DeActiveBetStatusTxt();
  if (gm.bettingBtGo) gm.bettingBtGo->SetActive(false);
  gm.preBetStatus.clear();
  gm.preRaiseAmt = 0;
  gm.myStageBetAmt = 0;
  gm.raiseCnt = 0;
  gm.preBetSessionId = 0;
  if (gm.prebetCashTxt) gm.prebetCashTxt->text = "0";
  if (gm.prebetUserImg) gm.prebetUserImg->sprite = gm.prebetDefaultImg;
}

void ReadHand(GameManager& gm, const nlohmann::json& p) {
  gm.roomNo = jsonread::String(p, "roomNo");
  gm.gameNo = jsonread::String(p, "gameNo");
  gm.stage = jsonread::String(p, "stage");
  gm.totalBetAmt = jsonread::Double(p, "totalBetAmt");
}

// The event's entry for the seat's player, or none (an empty seat has none).
const nlohmann::json* EntryOf(const PlayerData& seat, const nlohmann::json& players) {
  // An empty seat's 0 must not be compared: it would match an entry whose sessionId also reads as
  // 0.
  if (seat.sessionId <= 0) return nullptr;
  // The pointer returned aims into `players`, so it holds only as long as the caller's parsed
  // json. Both deals keep that json as a local of the coroutine, across the tile waits.
  for (const auto& entry : players)
    if (jsonread::Int64(entry, "sessionId") == seat.sessionId) return &entry;
  return nullptr;
}

// The seat's chips and bet as the stage reports them.
void TakeSeatBet(PlayerData& seat, const nlohmann::json& entry) {
  seat.cashAmt = jsonread::Double(entry, "cashAmt");
  if (seat.playerCashTxt)
    seat.playerCashTxt->text = CommonFunction::Instance()->NumberonPoint(seat.cashAmt);
  seat.playerBetStatus = jsonread::String(entry, "betStatus");
  seat.playerTotalBetAmt = jsonread::Double(entry, "totalBetAmt");
  // Only an all-in goes on to mark the seat; for any other status the bet text and image are left
  // alone here.
  if (seat.playerBetStatus != "ALL") return;
  if (seat.playerBetStatusTxt)
    seat.playerBetStatusTxt->text =
        CommonFunction::Instance()->NumberonPoint(seat.playerStageBetAmt);
  // Index 3 needs a list of at least four sprites; with a shorter one the image stays as it was.
  if (seat.playerBetStatusImg && kAllInSprite < static_cast<int>(seat.playerBetStatusSprite.size()))
    seat.playerBetStatusImg->sprite = seat.playerBetStatusSprite[kAllInSprite];
}

// The tiles shown for the first betting round: face down on other seats, face up with the front
// pair's value on the local player's.
void ShowThreeTileHand(GameManager& gm, PlayerData& seat) {
  if (!seat.IsMine()) {
    if (seat.CardBackGo) seat.CardBackGo->SetActive(true);
    return;
  }
  // A local player who sits without playing gets neither tiles nor bet buttons.
  if (seat.playerType != "PLY") return;
  if (seat.cardGo) seat.cardGo->SetActive(true);
  // The deal reads no tiles from its event: the values in the local tile records were stored by
  // the hand-start handler.
  seat.SumCardNum();
  if (seat.sumGoBackground) seat.sumGoBackground->SetActive(true);
  if (seat.frontSumGo) seat.frontSumGo->gameObject()->SetActive(true);
  gm.CheckBettingBt(seat.playerBetStatus == "ALL");
  if (seat.cardGo)
    if (auto* tap = seat.cardGo->GetComponent<eng::Button>()) tap->interactable = true;
}

// A special hand: the server's order of the tiles, no re-arranging, the rank's badge and clip.
void ShowSpecialHand(GameManager& gm, PlayerData& me, const std::string& rank,
                     const nlohmann::json& card) {
  if (me.cardGo)
    if (auto* tap = me.cardGo->GetComponent<eng::Button>()) tap->interactable = false;
  // Stops at the shorter of the two lists, so surplus cards are ignored and surplus records keep
  // their values. Picture and values are written together, so a record matches the tile shown.
  for (size_t k = 0; k < card.size() && k < me.cardData.size(); ++k) {
    if (!me.cardData[k]) continue;
    const int top = jsonread::Int(card[k], "top", -1);
    const int bottom = jsonread::Int(card[k], "bottom", -1);
    if (eng::Image* image = me.CardImage(static_cast<int>(k)))
      image->sprite = CardSprite(gm, top, bottom);
    me.cardData[k]->topValue = top;
    me.cardData[k]->bottomValue = bottom;
  }
  if (me.sumGoBackground) me.sumGoBackground->SetActive(false);
  for (eng::Image* badge : {me.frontSumGo.get(), me.backSumGo.get()})
    if (badge) badge->gameObject()->SetActive(false);
  if (me.rankTxt) me.rankTxt->sprite = ConvertRank(gm, rank, 0, false);
  if (me.rankGo) me.rankGo->SetActive(true);
  // The setting governs the sound alone; badge and tiles are already in place. The running FX clip
  // is stopped first so that the rank's clip does not overlap it.
  if (UserData::Instance()->fxYN == "Y") {
    SoundManager::Instance()->StopClip("FX");
    SoundManager::Instance()->StartClip("InGame/" + rank, false);
  }
}

// The local player's hand once his fourth tile is in.
void ShowFourTileHand(GameManager& gm, PlayerData& me, const nlohmann::json& p) {
  me.SumCardNum();
  if (me.backSumGo) me.backSumGo->gameObject()->SetActive(true);
  me.rank = jsonread::String(p, "rank");
  // An empty rank, NON or HIC leaves the player's tiles in their order with both sums showing. Any
  // other rank hides the sums again, including the back one switched on just above.
  if (!me.rank.empty() && me.rank != "NON" && me.rank != "HIC")
    ShowSpecialHand(gm, me, me.rank, jsonread::Array(p, "card"));
  gm.CheckBettingBt(me.playerBetStatus == "ALL");
}

// The deal waits for its turn at the table, then marks the stage change and ends the seats'
// timers; the table may be gone after it.
eng::Task BeginDeal(eng::Ref<GameManager> gm) {
  if (!gm) co_return;
  gm->isStageChange = true;
  co_await tablehandler::RunOn(gm.get(), gm->EndAllTimer());
}

eng::Task DealThree(std::string _parameter) {
  // Taken before the first wait, because the frame being dispatched may be another one afterwards.
  const FrameTag frame = tablehandler::ThisFrame();
  co_await tablehandler::WaitForStage();
  eng::Ref<GameManager> gm(tablehandler::TableFor(frame));
  co_await BeginDeal(gm);
  if (!gm) co_return;
  StartBettingRound(*gm);
  SoundManager::Instance()->StartClip("InGame/fx_gameStart", false);
  const nlohmann::json p = tablehandler::ParseParameter(_parameter);
  ReadHand(*gm, p);
  tablehandler::ReadTurn(*gm, p);
  const nlohmann::json& players = jsonread::Array(p, "player");
  // `gm` is tested on each pass because the tile waits below can outlast the table.
  for (int i = 0; gm && i < gm->size; ++i) {
    eng::Ref<PlayerData> seat(gm->Seat(i));
    const nlohmann::json* entry = seat ? EntryOf(*seat, players) : nullptr;
    if (!entry) continue;
    TakeSeatBet(*seat, *entry);
    ShowThreeTileHand(*gm, *seat);
    if (seat->IsMine() && seat->playerType == "PLY") tabletrace::Deal(*seat, 3);
    // Each tile is awaited before the next. With players at seats 0 and 2 the order is seat 0
    // tiles 0, 1, 2, then seat 2 tiles 0, 1, 2.
    for (int tile = 0; tile < 3 && gm; ++tile) co_await ShuffleCardCor(gm, i, tile);
  }
  co_await eng::WaitForSeconds(kAfterDealSeconds);
  if (gm) {
    gm->isStageChange = false;
    StartTurnCheck();
  }
}

eng::Task DealFour(std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  co_await tablehandler::WaitForStage();
  eng::Ref<GameManager> gm(tablehandler::TableFor(frame));
  co_await BeginDeal(gm);
  if (!gm) co_return;
  StartBettingRound(*gm);
  const nlohmann::json p = tablehandler::ParseParameter(_parameter);
  ReadHand(*gm, p);
  const nlohmann::json& players = jsonread::Array(p, "player");
  for (int i = 0; gm && i < gm->size; ++i) {
    eng::Ref<PlayerData> seat(gm->Seat(i));
    const nlohmann::json* entry = seat ? EntryOf(*seat, players) : nullptr;
    if (!entry) continue;
    TakeSeatBet(*seat, *entry);
    // Tile indexes start at 0, so 3 is the fourth tile, the only one this stage adds.
    co_await ShuffleCardCor(gm, i, 3);
  }
  if (!gm) co_return;
  if (gm->IsMySeated()) {
    PlayerData* me = gm->Seat(0);
    // A player who has folded still sees the tile dealt, but gets no back sum, rank or bet
    // buttons.
    if (me->playerType == "PLY" && me->playerBetStatus != "FOL") {
      ShowFourTileHand(*gm, *me, p);
      tabletrace::Deal(*me, 4);
    }
  }
  // Read after the tiles are down, whereas the three-tile deal reads the turn before dealing.
  tablehandler::ReadTurn(*gm, p);
  gm->isStageChange = false;
  // With a nonzero waitTimeforSTE the turn check is not started from here.
  if (gm->waitTimeforSTE == 0) StartTurnCheck();
}

}  // namespace

// Both deals are stage events: each holds the table queue's gate until it ends.
eng::Task GameThreeStage(int32_t _code, std::string _parameter) {
  const tablehandler::StageGate gate;
  if (_code == 1032 && !_parameter.empty()) co_await DealThree(std::move(_parameter));
}

eng::Task GameFourStage(int32_t _code, std::string _parameter) {
  const tablehandler::StageGate gate;
  if (_code == 1033 && !_parameter.empty()) co_await DealFour(std::move(_parameter));
}

void RegisterHandDealHandlers(NetHandlers& handlers) {
  handlers.GameThreeStage = GameThreeStage;
  handlers.GameFourStage = GameFourStage;
}
