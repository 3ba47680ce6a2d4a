/*
 * Plays sounds on two audio sources that Awake adds to this object, so Awake must run before a
 * clip is started or stopped. The switches are read from UserData on each call; changing one
 * doesn't by itself stop a clip that is playing. Button clicks go through the clicked object's own
 * source instead.
 */
#include "app/sound_manager.h"

#include "app/common_function.h"
#include "app/user_data.h"

void SoundManager::Awake() {
  common = CommonFunction::Instance();
  for (auto& s : audioSource) {
    s = gameObject()->AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
  }
}

bool SoundManager::musicOn() const {
  // Any value other than "Y", an empty one included, counts as off.
  return UserData::Instance()->musicYN == "Y";
}
bool SoundManager::fxOn() const {
  return UserData::Instance()->fxYN == "Y";
}

void SoundManager::StartClip(const std::string& clipLocation, bool isLoop, float volume) {
  // `clip` changes even when the checks below let nothing play.
  clip = eng::LoadAudioClip(engine(), "Sounds/" + clipLocation);
  if (isLoop) {
    eng::AudioSource* music = audioSource[0];
    if (!musicOn() || music->isPlaying()) return;
    music->clip = clip;
    music->loop = true;
    music->volume = volume;
    music->Play();
  } else {
    eng::AudioSource* fx = audioSource[1];
    if (!fxOn() || fx->isPlaying()) return;  // an effect never interrupts another
    fx->clip = clip;
    fx->loop = false;
    fx->Play();
  }
}

void SoundManager::StopClip(const std::string& clipType) {
  eng::AudioSource* channel = nullptr;
  if (clipType == "M" && musicOn())
    channel = audioSource[0];
  else if (clipType == "FX" && fxOn())
    channel = audioSource[1];
  // An unknown clipType also ends here.
  if (!channel) return;
  channel->loop = false;
  channel->Stop();
}

void SoundManager::ButtonClickFX(eng::GameObject* go) {
  if (!fxOn() || !go) return;
  DirectOneShot(go->GetComponent<eng::AudioSource>(),
                eng::LoadAudioClip(engine(), "Sounds/fx_button_click"), true);
}

void SoundManager::DirectOneShot(eng::AudioSource* audio, const eng::AudioClipPtr& c,
                                 bool isButtonFX) {
  if (!fxOn() || !audio) return;
  // Only button clicks wait for the source to fall silent; other one-shots start regardless.
  if (isButtonFX && audio->isPlaying()) return;
  audio->PlayOneShot(c);
}

float SoundManager::fxDuration() const {
  // A refused clip never reaches the channel, so this measures the last effect started, or 0
  // before the first.
  const auto& c = audioSource[1] ? audioSource[1]->clip : nullptr;
  return c ? static_cast<float>(c->length) : 0.0f;
}
