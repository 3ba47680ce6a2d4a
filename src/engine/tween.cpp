/*
 * Advances timed value animations and sequences of them. Starting a tween registers its shared
 * core with the engine's runner, which steps it once per frame from the frame after its creation;
 * the first step takes the start value, and the last one places the end value and calls back. A
 * sequence is itself a core: it takes over the tweens added to it, which the runner then drops,
 * and drives them from its own elapsed time. Finished and killed are the two end states, and a
 * core in either is stepped no more.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/engine_local.h"

namespace eng {

namespace {
// Accumulated frame times fall a hair short of round durations.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

float EaseValue(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Ease::Linear:
      return t;
    // Fast at first, slowing to a stop: t = 0.5 gives 0.75 and t = 1 gives 1.
    case Ease::OutQuad:
      return t * (2 - t);
  }
  return t;
}

// ---- TweenCore ----

bool TweenCore::EnsureBegun() {
  if (begun) return true;
  // Set before the calls below so they can't begin the tween a second time. The start callback may
  // also kill the tween, hence the fresh check in the return.
  begun = true;
  Begin();
  if (onStart) onStart();
  return !over() && targetAlive();
}

void TweenCore::Finish() {
  // Set before the callback, so the tween already counts as over inside it and a Kill() from there
  // does nothing.
  finished = true;
  if (onComplete) onComplete();
}

bool TweenCore::Advance(double dt) {
  if (over()) return false;
  if (!targetAlive()) {
    killed = true;
    return false;
  }
  if (!EnsureBegun()) return false;
  elapsed += dt;
  // Tested before the division below, so a tween of zero duration ends here and never divides by
  // zero.
  if (elapsed >= duration - kTimeEpsilon) {
    ApplyEnd();
    Finish();
    return false;
  }
  const float t = static_cast<float>(elapsed / duration);
  Apply(EaseValue(ease, t), t);
  return true;
}

void TweenCore::Complete() {
  if (over()) return;
  if (!targetAlive()) {
    killed = true;
    return;
  }
  if (!EnsureBegun()) return;
  elapsed = duration;
  ApplyEnd();
  Finish();
}

// ---- Sequence ----

namespace {

class SequenceCore : public TweenCore {
 public:
  struct Item {
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    double start = 0;
    bool done = false;
  };
  std::vector<Item> items;
  double cursor = 0;     // where the next Append goes
  double lastStart = 0;  // where the last appended tween began (for Join)

  bool Advance(double dt) override {
    if (over()) return false;
    if (!EnsureBegun()) return false;
    elapsed += dt;
    if (!runItems(elapsed)) return false;
    if (elapsed >= duration - kTimeEpsilon) {
      Finish();
      return false;
    }
    return true;
  }

  void Complete() override {
    if (over()) return;
    if (!EnsureBegun()) return;
    elapsed = duration;
    // One second past the end makes every remaining item due despite rounding, so tweens jump to
    // their ends and pending callbacks run.
    if (!runItems(duration + 1)) return;
    Finish();
  }

 protected:
  void Apply(float, float) override {}

 private:
  // Brings every item up to time `now`, in timeline order. False when the sequence ended.
  bool runItems(double now) {
    for (size_t i = 0; i < items.size() && !over(); ++i) {
      Item& it = items[i];
      // Items not yet reached are skipped, not waited for, since a joined item may start earlier
      // than the one before it in the list.
      if (it.done || now + kTimeEpsilon < it.start) continue;
      if (!it.tween) {
        it.done = true;
        if (it.callback) it.callback();
        continue;
      }
      TweenCore& t = *it.tween;
      // A tween killed on its own is only passed over and the rest of the timeline goes on,
      // whereas a lost target below ends the whole sequence without its completion callback.
      if (t.killed) {
        it.done = true;
        continue;
      }
      if (!t.targetAlive()) {
        killed = true;
        return false;
      }
      const double local = now - it.start;
      // The step is whatever brings the tween level with the timeline. One starting at 1.0 and
      // first reached at 1.05 gets 0.05, so the overshoot isn't lost.
      const double step = std::max(0.0, local - t.elapsed);
      if (local >= t.duration - kTimeEpsilon) {
        t.Complete();
        it.done = true;
      } else {
        t.Advance(step);
      }
    }
    return !over();
  }
};

}  // namespace

Sequence& Sequence::Append(const Tween& t) {
  auto* s = static_cast<SequenceCore*>(core_.get());
  if (!s || !t.core()) return *this;
  // From now on the runner skips this tween and drops it from its list; the item's shared pointer
  // keeps it alive.
  t.core()->nested = true;
  s->lastStart = s->cursor;
  s->items.push_back({t.core(), nullptr, s->cursor});
  s->cursor += t.core()->duration;
  s->duration = static_cast<float>(s->cursor);
  return *this;
}

// Starts with the last appended tween and moves the cursor only if it ends later. Append 1 s at 0,
// then Join 2 s: both start at 0 and the next Append starts at 2.
Sequence& Sequence::Join(const Tween& t) {
  auto* s = static_cast<SequenceCore*>(core_.get());
  if (!s || !t.core()) return *this;
  t.core()->nested = true;
  s->items.push_back({t.core(), nullptr, s->lastStart});
  s->cursor = std::max(s->cursor, s->lastStart + t.core()->duration);
  s->duration = static_cast<float>(s->cursor);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto* s = static_cast<SequenceCore*>(core_.get());
  if (!s) return *this;
  // Negative pauses count as zero. A pause at the end still lengthens the sequence and so delays
  // its completion callback.
  s->cursor += std::max(0.0f, seconds);
  s->duration = static_cast<float>(s->cursor);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
  auto* s = static_cast<SequenceCore*>(core_.get());
  if (!s) return *this;
  // Takes no time: the cursor stays put, so the next appended tween shares this start and follows
  // the callback in the list.
  s->items.push_back({nullptr, std::move(f), s->cursor});
  return *this;
}

// ---- Tween handle ----

void Tween::Kill(bool complete) {
  if (!active()) return;
  if (complete)
    core_->Complete();
  else
    core_->killed = true;
}

Tween& Tween::OnStart(std::function<void()> f) {
  if (core_) core_->onStart = std::move(f);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> f) {
  if (core_) core_->onComplete = std::move(f);
  return *this;
}

Tween& Tween::SetEase(Ease e) {
  if (core_) core_->ease = e;
  return *this;
}

// ---- TweenRunner ----

void TweenRunner::Add(std::shared_ptr<TweenCore> t) {
  tweens_.push_back(std::move(t));
}

void TweenRunner::Frame() {
  const double dt = engine_.time().deltaTime();
  const int64_t frame = engine_.time().frameCount();
  // Callbacks may start tweens (appended, first stepped next frame) or kill any of them.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy of the pointer, because a callback that starts a tween may reallocate the vector
    // during the step.
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (t->nested || t->over() || t->createdFrame == frame) continue;
    t->Advance(dt);
  }
  // Removal waits until the loop is done, so the indices above stay valid.
  std::erase_if(tweens_, [](const auto& t) { return t->nested || t->over(); });
}

int TweenRunner::KillTarget(const Lifetime* target, bool complete) {
  if (!target) return 0;
  // Collected first, since completion callbacks may add tweens to the list being searched. The
  // count returned is of those found here.
  std::vector<std::shared_ptr<TweenCore>> hit;
  for (auto& t : tweens_)
    if (!t->nested && !t->over() && t->hasTarget && t->target.get() == target) hit.push_back(t);
  for (auto& t : hit) Tween(t).Kill(complete);
  return static_cast<int>(hit.size());
}

size_t TweenRunner::runningCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](const auto& t) { return !t->nested && !t->over(); }));
}

namespace tween {

Tween Start(Engine& e, std::shared_ptr<TweenCore> core, Lifetime* target) {
  core->engine = &e;
  core->hasTarget = target != nullptr;
  core->target = Ref<Lifetime>(target);
  // Lets Frame() pass over the tween in the frame that created it.
  core->createdFrame = e.time().frameCount();
  EngineLocal<TweenRunner>(e).Add(core);
  return Tween(std::move(core));
}

// The sequence has no target of its own; runItems() checks those of its tweens. Left empty, it has
// duration 0 and finishes at its first step, so fill it in the frame that makes it.
Sequence MakeSequence(Engine& e) {
  auto core = std::make_shared<SequenceCore>();
  core->ease = Ease::Linear;
  Start(e, core, nullptr);
  return Sequence(core);
}

int Kill(Engine& e, const Lifetime* target, bool complete) {
  return EngineLocal<TweenRunner>(e).KillTarget(target, complete);
}

int Kill(GameObject* target, bool complete) {
  return target ? Kill(target->engine(), target, complete) : 0;
}

int Kill(Component* target, bool complete) {
  return target && target->gameObject() ? Kill(target->engine(), target, complete) : 0;
}

size_t RunningCount(Engine& e) {
  return EngineLocal<TweenRunner>(e).runningCount();
}

}  // namespace tween
}  // namespace eng
