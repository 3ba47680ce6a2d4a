#pragma once
// A chip flying from the exchange pop-up to the balance: each frame it closes a share of the
// distance to its target and it goes once it has arrived.
#include "engine/object.h"
#include "engine/ref.h"

class CoinMallChipMover : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;

  void Update() override;
};
