#pragma once
// Value animations ("tweens"): a value of an object runs from where it is to a target over a
// duration of game time (frozen at time scale 0), with start and completion callbacks.
//
// A tween started in a frame takes its first step in the next frame and picks up its start
// value then; a tween of d seconds started at game time t completes, and calls back, in
// the frame whose game time is t + d. A tween whose target is destroyed ends silently.
// The frame's Animate phase advances every tween of the engine.
//
//   eng::tween::LocalMoveY(img, y - 115, 1).OnComplete([=] { ... });
//   eng::Sequence s = eng::tween::MakeSequence(engine);
//   s.Append(eng::tween::ColorTo(ring, white, 0.5f)).Append(eng::tween::ColorTo(ring, red, 0.5f));
//   s.Kill();
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/ref.h"

namespace eng {

// The default easing starts fast and slows into the target; Linear keeps one pace.
enum class Ease { OutQuad, Linear };
float EaseValue(Ease e, float t);

// Shared state of one tween; the handles below refer to it.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  Engine* engine = nullptr;
  Ref<Lifetime> target;
  bool hasTarget = false;
  float duration = 0;
  Ease ease = Ease::OutQuad;
  std::function<void()> onStart;
  std::function<void()> onComplete;
  double elapsed = 0;
  int64_t createdFrame = 0;
  bool begun = false;
  bool finished = false;
  bool killed = false;
  bool nested = false;  // driven by a sequence, not by the engine

  bool over() const { return finished || killed; }
  bool targetAlive() const { return !hasTarget || static_cast<bool>(target); }

  // One frame of `dt` seconds. Returns false once the tween is over.
  virtual bool Advance(double dt);
  // Jumps to the end (start value taken first if need be) and calls back.
  virtual void Complete();
  // Takes the start value and calls the start callback, once.
  bool EnsureBegun();

 protected:
  virtual void Begin() {}
  // Places the value at eased progress `e` (linear progress `t`), both 0..1.
  virtual void Apply(float e, float t) = 0;
  virtual void ApplyEnd() { Apply(1, 1); }
  void Finish();
};

// A handle to a running tween or sequence; copies refer to the same one. An empty handle
// (a tween on no target) is never active.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  // Neither completed nor killed.
  bool active() const { return core_ && !core_->over(); }
  explicit operator bool() const { return active(); }
  // Ends it now; with `complete` the value jumps to its end and the completion callback runs.
  void Kill(bool complete = false);
  Tween& OnStart(std::function<void()> f);
  Tween& OnComplete(std::function<void()> f);
  Tween& SetEase(Ease e);
  float duration() const { return core_ ? core_->duration : 0; }
  double elapsed() const { return core_ ? core_->elapsed : 0; }
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

// Tweens one after another (Append), beside the last appended one (Join), pauses and
// callbacks on one timeline. Its tweens start when the timeline reaches them, so each
// takes its start value from where the previous one left the object. When the target of
// any of its tweens is destroyed, the whole sequence ends silently.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
  Sequence& Append(const Tween& t);
  Sequence& Join(const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
};

// The tweens of one engine, advanced in its Animate phase.
class TweenRunner {
 public:
  static constexpr Phase kPhase = Phase::Animate;
  explicit TweenRunner(Engine& e) : engine_(e) {}
  void Frame();
  void Add(std::shared_ptr<TweenCore> t);
  // Ends the running tweens (not those inside sequences) whose target is `target`.
  int KillTarget(const Lifetime* target, bool complete);
  size_t runningCount() const;

 private:
  Engine& engine_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

namespace tween {

// Registers a new tween with its engine; `target` may be null for tweens without one.
Tween Start(Engine& e, std::shared_ptr<TweenCore> core, Lifetime* target);
Sequence MakeSequence(Engine& e);
// Ends every running tween of the target (not those inside sequences); returns how many.
int Kill(Engine& e, const Lifetime* target, bool complete = false);
int Kill(GameObject* target, bool complete = false);
int Kill(Component* target, bool complete = false);
size_t RunningCount(Engine& e);

}  // namespace tween
}  // namespace eng
