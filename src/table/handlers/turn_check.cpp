#include "table/handlers/turn_check.h"

#include "app/user_data.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/handlers/handler_common.h"
#include "table/player_data.h"
#include "table/table_trace.h"

namespace {

// The local player's own bar when he plays the hand: a booking that no longer stands is cleared
// and the bar shows unless he has folded or has nothing left to bet.
void LayOutMyBar(GameManager& gm) {
  if (!gm.IsMySeated()) return;
  PlayerData* me = gm.Seat(0);
  if (me->playerType != "PLY") return;
  if (!gm.isReservation) {
    gm.preRsvStatus = "NON";
    gm.DeActiveBettingState();
  }
  const std::string& status = me->playerBetStatus;
  const bool shown = status != "FOL" && status != "ALL" && !(status == "RAI" && me->cashAmt == 0);
  if (gm.bettingBtGo) gm.bettingBtGo->SetActive(shown);
}

// The first playing seat whose player holds the turn, or -1.
int TurnHolderSeat(const GameManager& gm) {
  for (int i = 0; i < gm.size; ++i) {
    const PlayerData* seat = gm.Seat(i);
    if (seat && seat->sessionId > 0 && seat->playerType == "PLY" &&
        seat->sessionId == gm.curBetPlayer)
      return i;
  }
  return -1;
}

void HandOver(GameManager& gm) {
  LayOutMyBar(gm);
  const int holder = TurnHolderSeat(gm);
  if (holder < 0) return;  // the turn flag keeps its value
  gm.isMyTurn = gm.Seat(holder)->sessionId == UserData::Instance()->sessionId;
  tabletrace::Turn(gm, *gm.Seat(holder));
  gm.BetButtonUpdate(gm.isMyTurn);
  if (const std::optional<float> left = TurnTimeLeft(gm.curBetStartTime, gm.curBetCurTime))
    gm.StartTimer(holder, *left);
}

}  // namespace

std::optional<float> TurnTimeLeft(int64_t betStartTime, int64_t betCurTime) {
  if (betStartTime <= 0) return std::nullopt;
  double left = kTurnSeconds;
  if (betCurTime > betStartTime)
    left = kTurnSeconds - static_cast<double>(betCurTime - betStartTime) / 1000.0;
  if (left <= 0) return std::nullopt;
  return static_cast<float>(left);
}

eng::Task TurnCheck() {
  GameManager* gm = tablehandler::Table();
  if (!gm || gm->isStageChange) co_return;
  NetworkManager* nm = NetworkManager::Instance();
  nm->_isTurnProgress = true;
  // A fault in the hand-over must not leave the stage handlers waiting on the flag.
  try {
    HandOver(*gm);
  } catch (...) {
  }
  nm->_isTurnProgress = false;
  co_await eng::NextFrame();
}

void StartTurnCheck() {
  NetworkManager::Instance()->StartCoroutine(TurnCheck());
}
