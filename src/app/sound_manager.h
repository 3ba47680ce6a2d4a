#pragma once
// Two sound channels: music (index 0, looping) and effects (index 1, one at a time), each
// switched by the session's musicYN and fxYN.
#include <array>
#include <string>

#include "app/singleton.h"
#include "engine/audio.h"

class CommonFunction;

class SoundManager : public Singleton<SoundManager> {
 public:
  eng::Ref<CommonFunction> common;
  std::array<eng::AudioSource*, 2> audioSource{};
  eng::AudioClipPtr clip;

  void Awake() override;

  // Plays "Sounds/" + clipLocation: looping on the music channel, otherwise once on the
  // effects channel. A channel that is switched off or still playing plays nothing new.
  void StartClip(const std::string& clipLocation, bool isLoop, float volume = 1);
  // "M" the music channel, "FX" the effects channel; a switched-off channel is left alone.
  void StopClip(const std::string& clipType);
  void CommonClickFX() { StartClip("fx_button_click", false, 1); }
  void CommonCashFX() { StartClip("fx_common_cash", false, 1); }
  void CommonCoinFX() { StartClip("fx_common_coin", false, 1); }
  // A click on the object's own audio source.
  void ButtonClickFX(eng::GameObject* go);
  void DirectOneShot(eng::AudioSource* audio, const eng::AudioClipPtr& c, bool isButtonFX);
  // Length of the clip on the effects channel.
  float fxDuration() const;

 private:
  bool musicOn() const;
  bool fxOn() const;
};
