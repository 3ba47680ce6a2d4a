#pragma once
// One of a seat's four tile images: the pips of the tile dealt into it, -1 while none is.
#include <cstdint>

#include "engine/object.h"
#include "engine/ref.h"

class GameManager;

class CardData : public eng::Component {
 public:
  eng::Ref<GameManager> gameManager;
  int32_t topValue = -1;
  int32_t bottomValue = -1;

  // Whether the slot holds a real tile (both halves 0 to 6).
  bool IsDealt() const;

 protected:
  void OnEnable() override;
};
