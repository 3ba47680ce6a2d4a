#pragma once
// Animators: a state machine of clips driven by named triggers and bools, on game time,
// and the plain animation component that holds one clip.
//
//   auto ctl = std::make_shared<eng::AnimatorController>();
//   ctl->states = {{"Idle", eng::MakeClip("idle", 1, true)},
//                  {"LevelUp", eng::MakeClip("levelup", 2), 1, "Idle"}};
//   ctl->transitions = {{"", "LevelUp", "LevelUp"}};
//   animator->setController(ctl);
//   animator->SetTrigger("LevelUp");
//   co_await eng::WaitUntil(animator->UntilStateEnds("LevelUp"));
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace eng {

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // none: a state of no length
  float speed = 1;
  // Entered when the clip of a non-looping state has run to its end; "" stays.
  std::string next;
};

// Taken in the frame after its condition holds; a trigger is used up by the transition.
struct AnimatorTransition {
  std::string from;  // "": from any state
  std::string to;
  std::string trigger;   // "" when the bool decides
  std::string boolName;  // "" when the trigger decides
  bool boolValue = true;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // "": the first state

  const AnimatorState* find(const std::string& state) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

class Animator final : public Component {
 public:
  float speed = 1;

  AnimatorControllerPtr controller() const { return controller_; }
  // A new controller starts from its default state with cleared parameters.
  void setController(AnimatorControllerPtr c);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool on);
  bool GetBool(const std::string& name) const;
  // Enters a state at once, from its beginning.
  void Play(const std::string& state);

  const std::string& currentState() const { return state_; }
  bool IsInState(const std::string& state) const { return state_ == state; }
  // Seconds spent in the current state.
  float stateTime() const { return static_cast<float>(time_); }
  // Length of a state's clip (0 for none or an unknown state).
  float StateLength(const std::string& state) const;
  // How many times the state has ended: its clip ran out, or it was left.
  int EndCount(const std::string& state) const;
  // A condition for WaitUntil: true once `state` ends after now (or the animator goes).
  std::function<bool()> UntilStateEnds(const std::string& state);

  // One frame of the Animate phase.
  void Advance(float dt);

 protected:
  void OnEnable() override;

 private:
  void enter(const std::string& state);
  void leave();
  void reset();

  AnimatorControllerPtr controller_;
  std::string state_;
  double time_ = 0;
  bool endCounted_ = false;
  std::map<std::string, bool> triggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ends_;
};

// Holds one clip on an object and plays it (the plain animation component).
class Animation : public Component {
 public:
  AnimationClipPtr clip;
  bool playAutomatically = true;

  void Play();
  void Stop();
  // Until the clip's length has passed in game time; for ever when it loops.
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override { playing_ = false; }

 private:
  bool playing_ = false;
  double started_ = 0;
};

// Advances the animators of one engine in its Animate phase.
class AnimatorRunner {
 public:
  static constexpr Phase kPhase = Phase::Animate;
  explicit AnimatorRunner(Engine& e) : engine_(e) {}
  void Frame();

 private:
  Engine& engine_;
};

}  // namespace eng
