// Table event 1037: the hand's result. Every hand is revealed, the winners and pots go to the
// result show, then the level-up, the choco reward, the seat actions booked meanwhile and the
// reset for the next hand.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common_function.h"
#include "app/sound_manager.h"
#include "app/user_data.h"
#include "engine/animator.h"
#include "net/api_reply.h"
#include "net/network_manager.h"
#include "table/chip_betting.h"
#include "table/game_manager.h"
#include "table/handlers/game_end_reveal.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/held_flag.h"
#include "table/handlers/stage_end.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/table_waits.h"
#include "table/player_data.h"
#include "table/result_game.h"
#include "table/room_pot_choco.h"
#include "table/table_trace.h"

namespace {

using tablehandler::RunOn;
using tablehandler::SeatOf;
using tablehandler::Table;

constexpr double kBeforeBookings = 2.5;
constexpr double kBeforeOpenSeats = 0.1;
constexpr double kSeatsBlocked = 0.9;
constexpr double kAfterResult = 1;

bool MyHandPlayed(const GameManager& gm) {
  // IsMySeated() is tested first, because Seat(0) is dereferenced without a check of its own.
  return gm.IsMySeated() && gm.Seat(0)->playerType == "PLY";
}

// The winner groups' amounts onto their seats; the first group are the hand's winners.
void TakeWinners(GameManager& gm, const nlohmann::json& groups) {
  const int64_t me = UserData::Instance()->sessionId;
  for (size_t g = 0; g < groups.size(); ++g) {
    // A malformed group is skipped but still counts in g, so a later group never passes for the
    // first one.
    if (!groups[g].is_array()) continue;
    for (const nlohmann::json& w : groups[g]) {
      const int64_t id = jsonread::Int64(w, "sessionId");
      // The test for a positive id keeps an entry without a session id from matching an empty
      // seat.
      PlayerData* seat = id > 0 ? SeatOf(gm, id) : nullptr;
      if (!seat) continue;
      if (g == 0) {
        seat->isFirstWinGroup = true;
        if (id == me && gm.Seat(0)) gm.Seat(0)->wlCheck = "W";
      }
      // The amounts are assigned, not added up: a player named in two groups keeps those of the
      // later group.
      seat->playerWinAmt = jsonread::Double(w, "winAmt");
      seat->playerWinDealerAmt = jsonread::Double(w, "winDealerAmt");
      seat->playerGetRoomPotAmt = jsonread::Double(w, "winRoomPotAmt");
      seat->playerRoomPotAmt = jsonread::Double(w, "roomPotAmt");
    }
  }
}

// Entries that are not objects are left out, while a pot without winners is kept with an empty
// list.
std::vector<PotAnimatorPot> TakePots(const nlohmann::json& pots) {
  std::vector<PotAnimatorPot> out;
  for (const nlohmann::json& p : pots) {
    if (!p.is_object()) continue;
    PotAnimatorPot pot;
    pot.potType = jsonread::String(p, "potType");
    pot.totalPotAmt = jsonread::Double(p, "totalPotAmt");
    for (const nlohmann::json& w : jsonread::Array(p, "winners")) {
      if (!w.is_object()) continue;
      pot.winners.push_back(
          {jsonread::Int64(w, "sessionId"), static_cast<double>(jsonread::Int64(w, "winPotAmt"))});
    }
    out.push_back(std::move(pot));
  }
  return out;
}

// The revealed hands come off the table; every seat shows its cash after the hand.
void ClearHands(GameManager& gm) {
  CommonFunction* common = CommonFunction::Instance();
  for (int i = 0; i < gm.size; ++i) {
    PlayerData* seat = gm.Seat(i);
    if (!seat || seat->sessionId <= 0) continue;
    // Only a seat whose tiles are on show has its hand and badges taken off; the cash text below
    // is refreshed for each occupied seat.
    if (seat->cardGo && seat->cardGo->activeSelf()) {
      for (eng::GameObject* o :
           {seat->sumGoBackground.get(), seat->cardGo.get(),
            seat->frontSumGo ? seat->frontSumGo->gameObject() : nullptr,
            seat->backSumGo ? seat->backSumGo->gameObject() : nullptr, seat->rankGo.get()})
        if (o) o->SetActive(false);
    }
    // RevealHands only stores the new cashAmt; this writes it to the label once the result show is
    // over.
    if (seat->playerCashTxt) seat->playerCashTxt->text = common->NumberonPoint(seat->cashAmt);
  }
}

void ShowLevelUp(GameManager& gm, bool on) {
  PlayerData* me = gm.Seat(0);
  eng::GameObject* anim = me ? me->levelUpAnim.get() : nullptr;
  if (!anim) return;
  anim->SetActive(on);
  if (!on) return;
  if (auto* animator = anim->GetComponent<eng::Animator>()) animator->SetTrigger("LevelUp");
  SoundManager::Instance()->StartClip("InGame/ingame_levelup", false);
}

// The seat actions booked while the hand was ending, in their fixed order.
void RunBookings(GameManager& gm) {
  // These are separate tests, not alternatives, so several bookings can run in one pass, with the
  // stand-up before any sit-down.
  if (gm.standByStandUp) gm.StandChair();
  if (gm.standByChangeRoom) gm.OnClickChangeRoom();
  if (gm.standByExitRoom) gm.OnClickExitRoom();
  // -1 stands for no booking, since 0 is a valid seat index.
  if (gm.standBySitDown != -1) gm.SitChair(gm.standBySitDown, true);
}

// The hand is over on every seat and on the table.
void ResetForNextHand(GameManager& gm) {
  for (int i = 0; i < gm.size; ++i)
    if (PlayerData* seat = gm.Seat(i)) seat->ResetGamePlayer();
  gm.ResetGame();
  CommonFunction* common = CommonFunction::Instance();
  // Runs after both resets, so the bought-in amount is the last thing written to the cash label.
  for (int i = 0; i < gm.size; ++i) {
    PlayerData* seat = gm.Seat(i);
    if (!seat || seat->autoBuyInCash == 0) continue;
    if (seat->playerCashTxt) seat->playerCashTxt->text = common->NumberonPoint(seat->autoBuyInCash);
    // Cleared once shown; otherwise the next hand's end would write the same amount again.
    seat->autoBuyInCash = 0;
  }
}

eng::Task End(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1037 || _parameter.empty()) co_return;
  co_await eng::WaitUntil(tablehandler::HasTable);
  eng::Ref<GameManager> gm = tablehandler::TableFor(frame);
  if (!gm) co_return;
  // Set before the longer waits: a bet report of an earlier stage that is still waiting for the
  // table then fails its stage comparison and is dropped.
  gm->stage = "END";
  co_await tablehandler::WaitForTable();
  co_await tablehandler::WaitForStageTurn(gm);
  // Two things can change during the waits: the table object may be gone, or the current table may
  // no longer be the one this frame was meant for.
  if (!gm || !tablehandler::TableFor(frame)) co_return;

  gm->isStageChange = true;
  if (ChipBetting* chips = ChipBetting::instance.get(); chips && chips->GetBettingChipsCount() > 0)
    chips->EndGame();
  co_await RunOn(gm.get(), gm->EndAllTimer());
  if (!gm) co_return;
  if (gm->bettingBtGo) gm->bettingBtGo->SetActive(false);
  gm->DeActiveBetStatusTxt();
  gm->preBetStatus = "";

  const nlohmann::json p = tablehandler::ParseParameter(_parameter);
  // The table's current values serve as defaults, so an event that lacks one of these fields does
  // not blank it.
  gm->roomNo = jsonread::String(p, "roomNo", gm->roomNo);
  gm->gameNo = jsonread::String(p, "gameNo", gm->gameNo);
  gm->roomPotGame = jsonread::String(p, "roomPotGame", gm->roomPotGame);
  const nlohmann::json& back = jsonread::Object(p, "back");
  // Without a "back" entry the id reads as 0 and no seat gets a returned amount.
  if (const int64_t id = jsonread::Int64(back, "sessionId"); id > 0)
    if (PlayerData* seat = SeatOf(*gm, id))
      seat->playerBackPotAmt = jsonread::Double(back, "backAmt");
  // The seats are filled before the trace and the result show, since only the pots are handed to
  // the show as an argument.
  RevealHands(*gm, jsonread::Array(p, "player"));
  TakeWinners(*gm, jsonread::Array(p, "winner"));
  tabletrace::Result(*gm);
  std::vector<PotAnimatorPot> pots = TakePots(jsonread::Array(p, "pot"));

  GameResult* result = gm->gameObject()->GetComponent<GameResult>();
  // Started but not awaited, so it runs beside the result show.
  if (result && MyHandPlayed(*gm)) result->StartCoroutine(result->ScoreRegCor());
  if (result) {
    gm->ResultEndGameCor = result->StartCoroutine(result->ResultGame(std::move(pots)));
    // The await works on a local copy of the handle, because the table that owns the member can go
    // away while the show runs.
    eng::TaskHandle show = gm->ResultEndGameCor;
    co_await show;
    if (!gm) co_return;
  }

  if (gm->isLevelup) ShowLevelUp(*gm, true);
  // The hands stay up during the result show and are cleared only after it.
  ClearHands(*gm);
  if (auto* choco = gm->gameObject()->GetComponentInChildren<RoomPotChoco>(true))
    choco->StartCoroutine(choco->RPCoinAnime());
  // Gives the level-up and the choco animation 2.5 seconds before a booked action may change the
  // seats or leave the room.
  co_await eng::WaitForSeconds(kBeforeBookings);
  if (!gm) co_return;

  RunBookings(*gm);
  if (gm->isLevelup) {
    ShowLevelUp(*gm, false);
    gm->isLevelup = false;
  }

  NetworkManager* net = NetworkManager::Instance();
  // Seat taps are ignored for a moment; they come back however the handler ends.
  std::optional<tablehandler::HeldFlag<NetworkManager>> seatsBlocked;
  if (gm->isCorrectResult) {
    // The reset runs while isStageChange is still set; the flag falls 0.1 seconds later, when
    // seats and table are ready for the next hand.
    ResetForNextHand(*gm);
    co_await eng::WaitForSeconds(kBeforeOpenSeats);
    if (!gm) co_return;
    gm->isStageChange = false;
    // Raised in the same step that ends the stage change, so no seat tap slips in between. The
    // holder belongs to the whole coroutine, so the block also covers the closing wait: 0.9 + 1 =
    // 1.9 seconds in all.
    seatsBlocked.emplace(net, &NetworkManager::blockChair);
    co_await eng::WaitForSeconds(kSeatsBlocked);
    if (!gm) co_return;
    // Asked again and not remembered from before the show, as a booked stand-up may have freed the
    // seat meanwhile.
    if (MyHandPlayed(*gm)) gm->StartCoroutine(gm->PlayerTypeChange());
    gm->isCorrectResult = false;
  }
  // A result cut short by leaving or changing the table keeps the stage change set: the
  // room entry or the return to the lobby follows.
  co_await eng::WaitForSeconds(kAfterResult);
}

}  // namespace

eng::Task GameEnd(int32_t _code, std::string _parameter) {
  // The gate is a local of this outer coroutine, so it lasts until End has finished, whichever of
  // its exits is taken.
  const tablehandler::StageGate gate;
  co_await End(_code, std::move(_parameter));
}

void RegisterStageEndHandlers(NetHandlers& handlers) {
  handlers.GamePreEnd = GamePreEnd;
  handlers.GameEnd = GameEnd;
}
