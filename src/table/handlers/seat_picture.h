#pragma once
// A seat's player picture: the one kept for the display seat when it is the player's, else a
// download from the image host held in the seat's `imageLoader`, so that emptying the seat
// ends it.
#include <cstdint>

class GameManager;
class PlayerData;

namespace tablehandler {

// The picture kept for display seat `seatIdx` when it is named after the seat's player, else
// a fresh download.
void ShowSeatPicture(GameManager& gm, PlayerData& seat, int seatIdx);
// Stops the seat's running download and starts one of its `userImgLink`; `sessionId` names
// the picture.
void DownloadSeatPicture(PlayerData& seat, int seatIdx, int64_t sessionId);

}  // namespace tablehandler
