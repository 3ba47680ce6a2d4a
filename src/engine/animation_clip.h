#pragma once
// Animation clips as the client sees them: a name, a length, and events at times within.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

struct AnimationEvent {
  float time = 0;                         // seconds into the clip
  std::string function;                   // what the screen calls it, for reading
  std::function<void(GameObject&)> call;  // run on the object that plays the clip
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

inline AnimationClipPtr MakeClip(std::string name, float length, bool loop = false,
                                 std::vector<AnimationEvent> events = {}) {
  return std::make_shared<AnimationClip>(
      AnimationClip{std::move(name), length, loop, std::move(events)});
}

// Frame times add up a hair short of round values; clip ends and events allow for it.
inline constexpr double kClipEpsilon = 1e-6;

// Runs the events of `clip` whose time lies in (from, to]; at==0 events run when from < 0.
void FireClipEvents(const AnimationClip& clip, double from, double to, GameObject& o);

}  // namespace eng
