/*
 * Keeps only a playing flag and a start time, and works out from them and the game clock, when
 * asked, whether the effect still runs.
 */
#include "engine/particle_system.h"

#include "engine/engine.h"

namespace eng {

void ParticleSystem::OnEnable() {
  if (main_.playOnAwake) playSelf();
}

void ParticleSystem::playSelf() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  started_ = engine().time().time();
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    playSelf();
    return;
  }
  for (auto* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) p->playSelf();
}

void ParticleSystem::Stop(bool withChildren) {
  if (!withChildren) {
    playing_ = false;
    return;
  }
  for (auto* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->playing_ = false;
}

bool ParticleSystem::isPlaying() const {
  // A run of 5 seconds started at 10 counts as over from 14.999999; a looping one ignores the
  // clock.
  if (!playing_ || !isActiveAndEnabled()) return false;
  // Frame times add up a hair short of round durations.
  return main_.loop || engine().time().time() - started_ < main_.duration - 1e-6;
}

}  // namespace eng
