/*
 * Tracks which sounds would be heard. A source remembers its clip and one-shots with their start
 * times, and whether it is playing is worked out from these when asked. Clips are looked up in a
 * library kept per engine, and plays, one-shots and stops are written to that engine's log through
 * one helper.
 */
#include "engine/audio.h"

#include <nlohmann/json.hpp>

#include "engine/engine_local.h"

namespace eng {

namespace {

constexpr const char* kPrefix = "Sounds/";
constexpr const char* kManifest = "Sounds/manifest.json";
// Frame times add up a hair short of round lengths.
constexpr double kEpsilon = 1e-6;

// With length 1, an elapsed time of 0.9999995 already counts as finished.
bool within(double elapsed, const AudioClip& c) {
  return elapsed < c.length - kEpsilon;
}

// The manifest of one engine, read on first use.
class AudioLibrary {
 public:
  explicit AudioLibrary(Engine& e) {
    const auto text = e.resources().Load(kManifest);
    if (!text) return;
    // Parsing with exceptions off gives a discarded value for bad text, which fails the object
    // check and leaves the library empty.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return;
    for (const auto& [key, value] : doc.items()) {
      // A bad entry is skipped alone; the others still load.
      if (!value.is_number() || value.get<double>() < 0) continue;
      auto clip = std::make_shared<AudioClip>();
      clip->path = kPrefix + key;
      // Key "InGame/chip" gives the name "chip" and the path "Sounds/InGame/chip"; a key without a
      // slash is its own name.
      const size_t slash = key.rfind('/');
      clip->name = slash == std::string::npos ? key : key.substr(slash + 1);
      clip->length = value.get<double>();
      clips_[clip->path] = std::move(clip);
    }
  }

  AudioClipPtr find(const std::string& path) const {
    auto it = clips_.find(path);
    return it == clips_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace

AudioClipPtr LoadAudioClip(Engine& e, const std::string& path) {
  if (!Resources::IsSafePath(path)) return nullptr;
  return EngineLocal<AudioLibrary>(e).find(path);
}

std::vector<AudioLogEntry> AudioLog::playsOf(const std::string& clipPath) const {
  std::vector<AudioLogEntry> out;
  for (const auto& e : entries_)
    if (e.kind != AudioLogEntry::Kind::Stop && e.clip == clipPath) out.push_back(e);
  return out;
}

AudioLog& GetAudioLog(Engine& e) {
  return EngineLocal<AudioLog>(e);
}

// ---- AudioSource ----

double AudioSource::now() const {
  return engine().time().unscaledTime();
}

void AudioSource::log(AudioLogEntry::Kind kind, const AudioClip* c, float vol, bool wasPlaying) {
  AudioLogEntry e;
  e.kind = kind;
  e.time = now();
  e.source = gameObject()->path();
  e.clip = c ? c->path : "";
  e.loop = kind == AudioLogEntry::Kind::Play && loop;
  e.volume = vol;
  e.wasPlaying = wasPlaying;
  GetAudioLog(engine()).add(std::move(e));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Switching off forgets what was playing without a log entry, so switching on again does not
  // resume it.
  playingClip_.reset();
  oneShots_.clear();
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  // Clip and loop flag are copied, so changing the public fields later does not affect the sound
  // already playing.
  playingClip_ = clip;
  playingLoop_ = loop;
  started_ = now();
  log(AudioLogEntry::Kind::Play, clip.get(), volume, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  const double t = now();
  // Finished one-shots are dropped at each new one, which keeps the list from growing.
  std::erase_if(oneShots_, [&](const auto& s) { return !within(t - s.second, *s.first); });
  oneShots_.emplace_back(c, t);
  log(AudioLogEntry::Kind::OneShot, c.get(), volume * volumeScale, false);
}

void AudioSource::Stop() {
  if (!gameObject()) return;
  // Must be read before the clearing below, or the log would always say nothing was playing.
  const bool was = isPlaying();
  playingClip_.reset();
  oneShots_.clear();
  if (isActiveAndEnabled()) log(AudioLogEntry::Kind::Stop, clip.get(), volume, was);
}

bool AudioSource::isPlaying() const {
  if (!isActiveAndEnabled()) return false;
  const double t = now();
  if (playingClip_ && (playingLoop_ || within(t - started_, *playingClip_))) return true;
  for (const auto& s : oneShots_)
    if (within(t - s.second, *s.first)) return true;
  return false;
}

}  // namespace eng
