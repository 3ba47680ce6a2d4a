#pragma once
// Particle effects as state: playing or not, over the duration of their main module, on
// game time. Play and Stop reach the particle systems of the children too.
#include "engine/object.h"

namespace eng {

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;  // seconds of one run
    bool loop = false;
    bool playOnAwake = false;  // plays each time the object is switched on
  };

  const MainModule& main() const { return main_; }
  MainModule& main() { return main_; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  // From Play until the duration has passed (for ever when looping); never while the
  // object is off.
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override { playing_ = false; }

 private:
  void playSelf();
  MainModule main_;
  bool playing_ = false;
  double started_ = 0;
};

}  // namespace eng
