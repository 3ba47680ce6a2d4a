#include "table/handlers/handler_common.h"

#include <limits>

#include "app/user_data.h"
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

namespace {
bool NoChipFlight() {
  return !NetworkManager::Instance()->_isChipAnime;
}
bool NoTurnHandOver() {
  return !NetworkManager::Instance()->_isTurnProgress;
}
bool NoStageChange() {
  GameManager* gm = Table();
  return !gm || !gm->isStageChange;
}
}  // namespace

eng::Task WaitForStage() {
  co_await WaitForTable();
  co_await eng::WaitUntil(NoChipFlight);
  co_await eng::WaitUntil(NoTurnHandOver);
  co_await eng::WaitUntil(NoStageChange);
}

int32_t WholeChips(double amount) {
  if (!(amount > 0)) return 0;
  if (amount >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(amount);
}

void ShowSeatPicture(GameManager& gm, PlayerData& seat, int seatIdx) {
  const std::string name = std::to_string(seat.sessionId);
  if (seatIdx >= 0 && seatIdx < static_cast<int>(gm.chairPlayersImg.size())) {
    const eng::SpritePtr& kept = gm.chairPlayersImg[seatIdx];
    if (kept && kept->name == name) {
      if (seat.userImg) seat.userImg->sprite = kept;
      return;
    }
  }
  DownloadSeatPicture(seat, seatIdx);
}

void DownloadSeatPicture(PlayerData& seat, int seatIdx) {
  if (seat.imageLoader.running()) seat.StopCoroutine(seat.imageLoader);
  NetworkManager* nm = NetworkManager::Instance();
  const std::string url =
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, seat.userImgLink);
  eng::Ref<PlayerData> ref(&seat);
  auto show = [ref](eng::SpritePtr picture) {
    if (ref && ref->userImg) ref->userImg->sprite = std::move(picture);
  };
  seat.imageLoader = seat.StartCoroutine(
      nm->RequestImgDataNew(url, std::move(show), seatIdx, std::to_string(seat.sessionId)));
}

}  // namespace tablehandler
