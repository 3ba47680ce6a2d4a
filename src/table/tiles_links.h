#pragma once
// What the tile operations call on the seat view: the seat's four tile images, its face-down
// group and the show of one dealt tile. Without a seat view the tiles have nothing to show.
#include "engine/object.h"

class CardData;
class PlayerData;

class TileSeatView {
 public:
  virtual ~TileSeatView() = default;
  // Tile image `i` (0 to 3) of the seat, nullptr when there is none.
  virtual CardData* SeatCard(PlayerData& seat, int i) = 0;
  // The seat's group of face-down tiles, where a dealt tile lands; nullptr when none.
  virtual eng::GameObject* FaceDownGroup(PlayerData& seat) = 0;
  // Starts the show of tile `_cardIdx` dealt to the seat.
  virtual void CardImageSetting(PlayerData& seat, int _cardIdx) = 0;
};
