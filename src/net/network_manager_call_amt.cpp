// The amount to call at the table, read from the table controller's seats.
#include <algorithm>

#include "app/user_data.h"
#include "net/network_manager.h"
#include "table/game_manager.h"

double NetworkManager::GetCallAmt() const {
  auto* gm = dynamic_cast<GameManager*>(gameManager.get());
  if (!gm) return 0;
  const int64_t me = UserData::Instance()->sessionId;
  double callAmt = 0;
  for (const auto& seat : gm->chairPlayers) {
    if (!seat || seat->playerType != "PLY" || seat->playerBetStatus == "FOL") continue;
    if (seat->sessionId == me) continue;  // the local player's own bet is never counted
    callAmt = std::max(callAmt, seat->playerTotalBetAmt);
  }
  return callAmt;
}
