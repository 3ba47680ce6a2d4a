#pragma once
// What the lobby's coin pop-up needs of the coin mall: opening it on its conversion view. The
// coin mall's controller implements it on a component of the lobby scene; while there is
// none, the pop-up's coin-mall button only closes the pop-up.
#include "engine/task.h"

class CoinMallLink {
 public:
  virtual ~CoinMallLink() = default;
  // Loads and shows the coin mall.
  virtual eng::Task CoinChangeView() = 0;
};
