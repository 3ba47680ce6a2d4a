/*
 * Applies reported bets to the table. Each handler checks the code, waits for the table, drops a
 * report of another room, hand or stage, then writes the pot, the bettor's seat and the turn
 * fields before HandTurnOn starts the turn check. _isChipAnime is held from the first write to the
 * end of the handler, so the settle pauses and the waits in HandTurnOn fall under it. Table and
 * seats can vanish during a co_await, which is why they are kept as eng::Ref and tested again
 * after the pauses.
 */
#include "table/handlers/bets.h"

#include <optional>

#include "app/common_function.h"
#include "app/scene_find.h"
#include "app/user_data.h"
#include "net/network_manager.h"
#include "table/card_data.h"
#include "table/game_manager.h"
#include "table/handlers/bet_bubble.h"
#include "table/handlers/bet_report.h"
#include "table/handlers/handler_common.h"
#include "table/handlers/held_flag.h"
#include "table/handlers/table_tasks.h"
#include "table/handlers/table_waits.h"
#include "table/handlers/turn_check.h"
#include "table/player_data.h"
#include "table/result_game.h"
#include "table/table_links.h"
#include "table/table_trace.h"

namespace {

using tablehandler::SeatOf;
using tablehandler::Table;
using tablehandler::WaitForTable;

constexpr double kChipsSettleSeconds = 0.15;
constexpr double kOwnBetSettleSeconds = 0.12;

void RefreshPot(GameManager& gm) {
  if (auto* result = gm.gameObject()->GetComponent<GameResult>()) result->ActivePotTxtGo();
}

// Chips worth a bet fly from the seat into the pot.
void ThrowChips(GameManager& gm, double amount, int seatIdx) {
  if (auto* chips = LinkInScene<TableBetChips>(gm.engine(), gm.betChips))
    chips->Betting(tablehandler::WholeChips(amount), seatIdx);
}

// The seat's bubble, picture and sound after its bet; a raise that leaves no chips sounds and
// looks like an all-in.
void ShowBubble(GameManager& gm, PlayerData& seat) {
  const std::string& status = seat.playerBetStatus;
  // Reads cashAmt as the chips left after the bet, so callers run SetCash first. A status without
  // a bubble falls back to empty text and the fold picture.
  const betbubble::Bubble b = betbubble::BubbleOf(status, seat.playerStageBetAmt, seat.cashAmt > 0)
                                  .value_or(betbubble::Bubble{});
  betbubble::SetBubble(seat, b);
  // The picture decides the sound: "RAI" with 0 chips left maps to kAllIn and plays "ALL", while
  // "RAI" with 50 left plays "RAI".
  gm.BettingSound(b.picture == betbubble::kAllIn ? "ALL" : status);
  betbubble::ShowBubble(seat);
  gm.EndTimer(seat.playerChairIdx);
}

void SetCash(PlayerData& seat, double cash) {
  seat.cashAmt = cash;
  if (seat.playerCashTxt)
    seat.playerCashTxt->text = CommonFunction::Instance()->NumberonPoint(cash);
}

// The local player's bar after a bet: all-in mode when calling takes all his chips.
void LayOutBar(GameManager& gm) {
  // With 300 chips left and 500 to call the bar goes into all-in mode; with 800 left it does not.
  // While GetCallAmt() is 0 the mode stays off whatever his cash.
  const PlayerData* me = gm.Seat(0);
  const bool allIn =
      NetworkManager::Instance()->GetCallAmt() > 0 && me && me->cashAmt <= gm.CallDiff();
  gm.CheckBettingBt(allIn);
}

// A booked call made for less than the amount to call now no longer stands.
void DropOutbidCall(GameManager& gm) {
  // A call booked at 200 is dropped once CallDiff() is 500; one booked at exactly 500 still
  // stands.
  if (gm.isReservation && gm.preRsvStatus == "CAL" && gm.reservationAmt < gm.CallDiff()) {
    gm.isReservation = false;
    gm.preRsvStatus = "NON";
    gm.DeActiveBettingState();
  }
}

// Waits out a sit-down or stand-up re-laying the table, then hands the turn on.
eng::Task HandTurnOn() {
  // The table is looked up afresh on each check, so a table that goes away ends the wait and no
  // old pointer is used.
  auto sitting = [] {
    GameManager* gm = Table();
    return gm && gm->isMySit;
  };
  co_await eng::WaitWhile(sitting);
  auto standing = [] {
    GameManager* gm = Table();
    return gm && gm->isMyStand;
  };
  co_await eng::WaitWhile(standing);
  StartTurnCheck();
}

// The bet of a seated bettor as the event reports it.
eng::Task ApplyReportedBet(eng::Ref<GameManager> gm, eng::Ref<PlayerData> seat, BetReport r) {
  // The seat takes the whole bet before anything is laid out, because the bubble, the chip throw
  // and the bar read it from the seat and not from the report.
  seat->playerBetStatus = r.betStatus;
  seat->playerBetAmt = r.betAmt;
  seat->playerTotalBetAmt = r.bettorTotalBetAmt;
  seat->playerStageBetAmt = r.stageBetAmt;
  gm->preBetPlayer = seat->sessionId;
  const std::string& status = seat->playerBetStatus;
  // A fold skips this block, so the previous-bet display, preRaiseAmt and preBetStatus go on
  // describing the last bet that was not a fold.
  if (status != "FOL") {
    if (gm->prebetCashTxt)
      gm->prebetCashTxt->text = CommonFunction::Instance()->NumberonPoint(seat->playerBetAmt);
    if (gm->prebetUserImg && seat->userImg) gm->prebetUserImg->sprite = seat->userImg->sprite;
    gm->preRaiseAmt = seat->playerBetAmt;
    gm->preBetStatus = status;
  }
  // Only a bet that leaves the local player something to call can outbid his booked call, so the
  // booking is checked just in this case.
  if (gm->CallDiff() > 0) {
    gm->preBetSessionId = static_cast<double>(seat->sessionId);
    DropOutbidCall(*gm);
  }
  // Cash comes before the steps below: the test for an empty stack, the all-in look of the bubble
  // and the bar all depend on it.
  SetCash(*seat, r.cashAmt);
  tabletrace::Bet(*gm, *seat);
  // Seat 0's bar; the local player's own chips flew when he sent the bet.
  const bool seatZero = seat->playerChairIdx == 0;
  if (seatZero && gm->bettingBtGo) {
    const bool broke = seat->cashAmt == 0;
    // "ALL" hides the buttons whatever the cash says; a raise, check or call hides them only when
    // no chips are left.
    if (status == "ALL" || (status == "RAI" && broke) ||
        ((status == "CHE" || status == "CAL") && broke))
      gm->bettingBtGo->SetActive(false);
  }
  ShowBubble(*gm, *seat);
  if (status != "CHE" && status != "FOL") {
    if (!seat->IsMine()) ThrowChips(*gm, seat->playerStageBetAmt, seat->playerChairIdx);
    co_await eng::WaitForSeconds(kChipsSettleSeconds);
    // Leaving here skips the bar and the timers, but the handler that awaits this task still hands
    // the turn on.
    if (!gm || !seat) co_return;
  }
  if (status == "FOL") {
    if (seatZero && gm->bettingBtGo) gm->bettingBtGo->SetActive(false);
    betbubble::GreyFolded(*seat);
  }
  LayOutBar(*gm);
  co_await tablehandler::RunOn(gm.get(), gm->EndAllTimer());
}

// The local player's own bet as the reply reports it.
eng::Task ApplyOwnBet(eng::Ref<GameManager> gm, eng::Ref<PlayerData> me, BetReport r) {
  gm->DeActiveBettingState();
  // BettingRecive puts the reply's status into preBetStatus just before this task starts. Without
  // that order the seat would take the status of an earlier bet.
  me->playerBetStatus = gm->preBetStatus;
  me->playerBetAmt = r.betAmt;
  SetCash(*me, r.cashAmt);
  me->playerTotalBetAmt = r.bettorTotalBetAmt;
  me->playerStageBetAmt = r.stageBetAmt;
  gm->myStageBetAmt = r.stageBetAmt;
  gm->preBetSessionId = static_cast<double>(r.sessionId);
  tabletrace::Bet(*gm, *me);
  ShowBubble(*gm, *me);
  const std::string& status = me->playerBetStatus;
  if (status == "FOL") {
    betbubble::GreyFolded(*me);
    // GreyFolded covers the player's picture and SetFold(); the four tile images and the two sum
    // badges get the same tint here.
    for (int i = 0; i < 4; ++i)
      if (eng::Image* tile = me->CardImage(i)) tile->color = betbubble::kFoldGrey;
    for (eng::Image* badge : {me->frontSumGo.get(), me->backSumGo.get()})
      if (badge) badge->color = betbubble::kFoldGrey;
  } else {
    if (gm->prebetCashTxt)
      gm->prebetCashTxt->text = CommonFunction::Instance()->NumberonPoint(me->playerBetAmt);
    if (gm->prebetUserImg && me->userImg) gm->prebetUserImg->sprite = me->userImg->sprite;
    gm->preRaiseAmt = me->playerBetAmt;
    // A check moves no chips, so it goes on without the settle pause.
    if (status != "CHE") {
      co_await eng::WaitForSeconds(kOwnBetSettleSeconds);
      if (!gm || !me) co_return;
    }
  }
  if (gm->IsMySeated() && gm->bettingBtGo) {
    // A raise that leaves 0 chips hides the buttons as an all-in does; a raise that leaves 50
    // keeps them.
    const bool shown = status != "FOL" && status != "ALL" && !(status == "RAI" && me->cashAmt == 0);
    gm->bettingBtGo->SetActive(shown);
  }
  if (gm->IsMySeated()) LayOutBar(*gm);
}

// The frame's bet report when it belongs to the table's room, hand and stage; none otherwise.
std::optional<BetReport> ReportFor(const GameManager& gm, const std::string& parameter) {
  BetReport r = BetReport::Read(tablehandler::ParseParameter(parameter));
  // A late report of an earlier hand or stage ends here, before it can touch the pot or a seat.
  if (!r.IsFor(gm)) return std::nullopt;
  return r;
}

}  // namespace

eng::Task AnotherBetting(int32_t _code, std::string _parameter) {
  // Taken before the first co_await, while this frame is the one being handled; TableFor() needs
  // it once the wait is over.
  const FrameTag frame = tablehandler::ThisFrame();
  if (_code != 1034 || _parameter.empty()) co_return;
  co_await WaitForTable();
  NetworkManager* nm = NetworkManager::Instance();
  eng::Ref<GameManager> gm(tablehandler::TableFor(frame));
  const std::optional<BetReport> report = gm ? ReportFor(*gm, _parameter) : std::nullopt;
  if (!report) co_return;
  const BetReport& r = *report;
  tablehandler::HeldFlag<NetworkManager> applying(nm, &NetworkManager::_isChipAnime);
  gm->totalBetAmt = r.totalBetAmt;
  // The turn fields are stored even when the event carries no bet or the bettor has no seat here,
  // and HandTurnOn runs in those cases too.
  gm->curBetPlayer = r.betPlayer;
  gm->curBetStartTime = r.betStartTime;
  gm->curBetCurTime = r.betCurTime;
  RefreshPot(*gm);
  // A session id of 0 names an empty seat, never a bettor.
  PlayerData* seat = r.hasBet && r.sessionId > 0 ? SeatOf(*gm, r.sessionId) : nullptr;
  if (seat) co_await ApplyReportedBet(gm, eng::Ref<PlayerData>(seat), r);
  co_await HandTurnOn();
}

eng::Task BettingRecive(int32_t _code, std::string _parameter) {
  const FrameTag frame = tablehandler::ThisFrame();
  NetworkManager* nm = NetworkManager::Instance();
  if (_code == -409) {
    // This code only ends the local player's turn; seats, pot and bar stay as they are and no turn
    // check starts.
    if (GameManager* gm = Table(); gm && gm->IsMySeated() && gm->isMyTurn) gm->isMyTurn = false;
    co_return;
  }
  if (_code == -405) {
    co_await nm->CloseSocketProgress();
    co_return;
  }
  if (_code != 0 || _parameter.empty()) co_return;
  co_await WaitForTable();
  eng::Ref<GameManager> gm(tablehandler::TableFor(frame));
  const std::optional<BetReport> report = gm ? ReportFor(*gm, _parameter) : std::nullopt;
  if (!report) co_return;
  const BetReport& r = *report;
  tablehandler::HeldFlag<NetworkManager> applying(nm, &NetworkManager::_isChipAnime);
  gm->totalBetAmt = r.totalBetAmt;
  if (r.hasBet) {
    gm->preBetPlayer = r.sessionId;
    gm->preBetStatus = r.betStatus;
    const int64_t mine = UserData::Instance()->sessionId;
    // Without a session id, or a seat for it, only the seat's update is skipped; the pot and the
    // turn fields are still taken.
    if (PlayerData* me = mine > 0 ? SeatOf(*gm, mine) : nullptr)
      co_await ApplyOwnBet(gm, eng::Ref<PlayerData>(me), r);
  }
  // ApplyOwnBet may have paused, so the table is tested again. The turn fields come after it,
  // which leaves the earlier turn in place while the own bet settles.
  if (gm) {
    gm->curBetPlayer = r.betPlayer;
    gm->curBetStartTime = r.betStartTime;
    gm->curBetCurTime = r.betCurTime;
  }
  co_await HandTurnOn();
}

void RegisterBetHandlers(NetHandlers& handlers) {
  handlers.BettingRecive = BettingRecive;
  handlers.AnotherBetting = AnotherBetting;
}
