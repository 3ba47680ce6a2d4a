#include "table/handlers/handler_common.h"

#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/player_data.h"

namespace tablehandler {

namespace {
bool HasTable() {
  return Table() != nullptr;
}
bool TableLoaded() {
  return NetworkManager::Instance()->isInGameLoad;
}
}  // namespace

GameManager* Table() {
  return dynamic_cast<GameManager*>(NetworkManager::Instance()->gameManager.get());
}

eng::Task WaitForTable() {
  co_await eng::WaitUntil(HasTable);
  co_await eng::WaitUntil(TableLoaded);
}

PlayerData* SeatOf(GameManager& gm, int64_t sessionId) {
  for (int i = 0; i < gm.size; ++i)
    if (PlayerData* seat = gm.Seat(i); seat && seat->sessionId == sessionId) return seat;
  return nullptr;
}

nlohmann::json ParseParameter(const std::string& parameter) {
  nlohmann::json p = nlohmann::json::parse(parameter, nullptr, false);
  return p.is_object() ? p : nlohmann::json::object();
}

}  // namespace tablehandler
