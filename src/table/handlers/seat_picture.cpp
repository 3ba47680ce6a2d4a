/*
 * Gets a player's picture onto his seat, either from the sprites GameManager keeps or by a
 * download coroutine run on the seat.
 */
#include "table/handlers/seat_picture.h"

#include <string>

#include "app/user_data.h"
#include "net/network_manager.h"
#include "table/game_manager.h"
#include "table/player_data.h"

namespace tablehandler {

void ShowSeatPicture(GameManager& gm, PlayerData& seat, int seatIdx) {
  const std::string name = std::to_string(seat.sessionId);
  if (seatIdx >= 0 && seatIdx < static_cast<int>(gm.chairPlayersImg.size())) {
    // Pictures are matched by name, the session id in digits: session 42 takes only a sprite named
    // "42".
    const eng::SpritePtr& kept = gm.chairPlayersImg[seatIdx];
    if (kept && kept->name == name) {
      if (seat.userImg) seat.userImg->sprite = kept;
      return;
    }
  }
  DownloadSeatPicture(seat, seatIdx, seat.sessionId);
}

void DownloadSeatPicture(PlayerData& seat, int seatIdx, int64_t sessionId) {
  // Without this stop an earlier download could finish later and put the previous player's picture
  // over the new one.
  if (seat.imageLoader.running()) seat.StopCoroutine(seat.imageLoader);
  NetworkManager* nm = NetworkManager::Instance();
  const std::string url =
      NetworkManager::ServerPathUrl(UserData::Instance()->imageServerurl, seat.userImgLink);
  eng::Ref<PlayerData> ref(&seat);
  // Emptying the seat stops the download, so the picture lands only on this seat's player.
  auto show = [ref](eng::SpritePtr picture) {
    // A null picture leaves the current sprite in place.
    if (ref && ref->userImg && picture) ref->userImg->sprite = std::move(picture);
  };
  seat.imageLoader = seat.StartCoroutine(
      nm->RequestImgDataNew(url, std::move(show), seatIdx, std::to_string(sessionId)));
}

}  // namespace tablehandler
