#pragma once
// Sound: clips by resource path with a length, audio sources that play them, and a log of
// what was played and stopped, for tests and the runner. No sound is made; a source
// counts as playing until the clip's length has passed on unscaled time (for ever when
// looping). Clip lengths come from the manifest "Sounds/manifest.json" (clip path under
// "Sounds/" -> seconds); a clip missing from it does not exist and plays nothing.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"

namespace eng {

struct AudioClip {
  std::string name;  // the last part of the path
  std::string path;  // "Sounds/InGame/chip"
  double length = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The clip at a resource path ("Sounds/Lobby/bg_Lobby"); nullptr when there is none.
AudioClipPtr LoadAudioClip(Engine& e, const std::string& path);

struct AudioLogEntry {
  enum class Kind { Play, OneShot, Stop };
  Kind kind = Kind::Play;
  double time = 0;     // unscaled seconds
  std::string source;  // path of the source's object
  std::string clip;    // clip path ("" for a stop without clip)
  bool loop = false;
  float volume = 1;
  bool wasPlaying = false;  // stops: whether anything was playing
};

class AudioLog {
 public:
  explicit AudioLog(Engine&) {}
  const std::vector<AudioLogEntry>& entries() const { return entries_; }
  void add(AudioLogEntry e) { entries_.push_back(std::move(e)); }
  void clear() { entries_.clear(); }
  // Plays and one-shots of a clip path, in order.
  std::vector<AudioLogEntry> playsOf(const std::string& clipPath) const;

 private:
  std::vector<AudioLogEntry> entries_;
};

AudioLog& GetAudioLog(Engine& e);

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1;
  // Plays the clip each time the object is switched on.
  bool playOnAwake = false;

  // Plays the clip from its start; nothing without a clip or on a source that is off.
  void Play();
  // Plays a clip once beside whatever plays; the source's clip stays.
  void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void Stop();
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  double now() const;
  void log(AudioLogEntry::Kind kind, const AudioClip* c, float vol, bool wasPlaying);

  AudioClipPtr playingClip_;
  bool playingLoop_ = false;
  double started_ = 0;
  std::vector<std::pair<AudioClipPtr, double>> oneShots_;
};

}  // namespace eng
