/*
 * Finds the live table and its seats for the handlers, and reports failure as null, an empty
 * object or a clamped number.
 */
#include "table/handlers/handler_common.h"

#include <limits>

#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/player_data.h"

namespace tablehandler {

GameManager* Table() {
  return dynamic_cast<GameManager*>(NetworkManager::Instance()->gameManager.get());
}

FrameTag ThisFrame() {
  return NetworkManager::Instance()->DispatchingFrame();
}

GameManager* TableFor(const FrameTag& frame) {
  return NetworkManager::Instance()->IsCurrent(frame) ? Table() : nullptr;
}

PlayerData* SeatOf(GameManager& gm, int64_t sessionId) {
  if (sessionId <= 0) return nullptr;
  for (int i = 0; i < gm.size; ++i)
    if (PlayerData* seat = gm.Seat(i); seat && seat->sessionId == sessionId) return seat;
  return nullptr;
}

nlohmann::json ParseParameter(const std::string& parameter) {
  // The false turns a parse error into a discarded value instead of an exception; that is no
  // object, so it becomes {}.
  nlohmann::json p = nlohmann::json::parse(parameter, nullptr, false);
  return p.is_object() ? p : nlohmann::json::object();
}

int32_t WholeChips(double amount) {
  // Written as a negation so that NaN gives 0 too; 12.9 gives 12 and 3e9 gives 2147483647.
  if (!(amount > 0)) return 0;
  if (amount >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(amount);
}

}  // namespace tablehandler
