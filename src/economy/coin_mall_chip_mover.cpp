/*
 * Moves its object towards the target each frame and destroys it within 0.1 units; without a
 * target it stays put.
 */
#include "economy/coin_mall_chip_mover.h"

#include <cmath>

#include "engine/engine.h"

void CoinMallChipMover::Update() {
  const eng::GameObject* to = target.get();
  if (!to) return;
  const eng::Vec3 from = gameObject()->worldPosition();
  const eng::Vec3 goal = to->worldPosition();
  // A 0.02 s frame covers 0.2 of the way; from 0.1 s the cap prevents overshoot.
  const float t = std::min(1.0f, static_cast<float>(10 * engine().time().deltaTime()));
  const eng::Vec3 now = from + (goal - from) * t;
  gameObject()->setWorldPosition(now);
  const eng::Vec3 d = goal - now;
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.1f) engine().Destroy(gameObject());
}
