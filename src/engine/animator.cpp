/*
 * Runs clip state machines on game time. Once per frame the runner gives the scaled delta to each
 * enabled animator, which takes at most one transition, then moves the time in its state and fires
 * the clip events it passed. Triggers, bools and the current state are wiped on enabling and on a
 * new controller, while end counts live on. The plain Animation component keeps only a start time
 * and fires no events.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/engine_local.h"

namespace eng {

// The window is open at `from` and closed at `to`, both shifted by the same epsilon, so calls that
// pass the last `to` as the next `from` fire an event on the border once. With 0 to 0.5, an event
// at 0.5 fires; with 0.5 to 1 it does not. A `from` of -1 lets in events at time 0.
void FireClipEvents(const AnimationClip& clip, double from, double to, GameObject& o) {
  for (const auto& ev : clip.events) {
    const double at = ev.time;
    const bool hit = at > from + kClipEpsilon && at <= to + kClipEpsilon;
    if (hit && ev.call) ev.call(o);
  }
}

const AnimatorState* AnimatorController::find(const std::string& state) const {
  for (const auto& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

// ---- Animator ----

void Animator::setController(AnimatorControllerPtr c) {
  controller_ = std::move(c);
  reset();
}

void Animator::OnEnable() {
  EngineLocal<AnimatorRunner>(engine());
  // Switching the object on starts the machine afresh, as when it was first shown.
  reset();
}

// Drops the state without leave(), so a reset adds no end. ends_ is kept, because a condition from
// UntilStateEnds compares against an earlier count.
void Animator::reset() {
  triggers_.clear();
  bools_.clear();
  state_.clear();
  time_ = 0;
  endCounted_ = false;
  if (!controller_ || controller_->states.empty()) return;
  const std::string& first = controller_->defaultState.empty() ? controller_->states.front().name
                                                               : controller_->defaultState;
  enter(first);
}

void Animator::SetTrigger(const std::string& name) {
  triggers_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(name);
}
bool Animator::IsTriggerSet(const std::string& name) const {
  return triggers_.count(name) != 0;
}
void Animator::SetBool(const std::string& name, bool on) {
  bools_[name] = on;
}
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// An unknown state is ignored and the current one runs on. Playing the current state again counts
// an end if none was counted yet, then restarts it.
void Animator::Play(const std::string& state) {
  if (!controller_ || !controller_->find(state)) return;
  leave();
  enter(state);
}

float Animator::StateLength(const std::string& state) const {
  const AnimatorState* s = controller_ ? controller_->find(state) : nullptr;
  return s && s->clip ? s->clip->length : 0;
}

int Animator::EndCount(const std::string& state) const {
  auto it = ends_.find(state);
  return it == ends_.end() ? 0 : it->second;
}

std::function<bool()> Animator::UntilStateEnds(const std::string& state) {
  Ref<Animator> self(this);
  const int before = EndCount(state);
  // The count taken at the call is the mark: if it was 2, the condition holds at 3, so earlier
  // ends do not satisfy it. A disabled animator also ends the wait, since its state no longer
  // advances.
  return [self, state, before] {
    return !self || !self->isActiveAndEnabled() || self->EndCount(state) > before;
  };
}

void Animator::leave() {
  if (state_.empty()) return;
  // A clip that ran out was counted already, so one stay in a state adds at most one end.
  if (!endCounted_) ++ends_[state_];
  state_.clear();
}

void Animator::enter(const std::string& state) {
  state_ = state;
  time_ = 0;
  endCounted_ = false;
  const AnimatorState* s = controller_ ? controller_->find(state) : nullptr;
  // Advance starts its window at 0, which shuts out events at time 0, so they are fired here on
  // entry.
  if (s && s->clip) FireClipEvents(*s->clip, -1, 0, *gameObject());
}

void Animator::Advance(float dt) {
  if (!controller_ || state_.empty()) return;
  // Transitions first: the first one whose condition holds.
  for (const auto& t : controller_->transitions) {
    if (!t.from.empty() && t.from != state_) continue;
    bool go = false;
    // A trigger name wins over a bool name. For bools, the check against the current state keeps a
    // lasting value from entering its target again every frame.
    if (!t.trigger.empty())
      go = IsTriggerSet(t.trigger);
    else if (!t.boolName.empty())
      go = GetBool(t.boolName) == t.boolValue && t.to != state_;
    // An unknown target skips the transition before the trigger is erased, so the trigger stays
    // set.
    if (!go || !controller_->find(t.to)) continue;
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    leave();
    enter(t.to);
    break;
  }
  // Looked up after the transitions, so a state entered just now already gets this frame's step.
  const AnimatorState* s = controller_->find(state_);
  if (!s) return;
  const double step = static_cast<double>(dt) * speed * s->speed;
  const double before = time_;
  time_ += step;
  if (!s->clip) {
    if (!endCounted_) {
      endCounted_ = true;
      ++ends_[state_];
    }
    if (!s->next.empty() && controller_->find(s->next)) {
      state_.clear();
      enter(s->next);
    }
    return;
  }
  const AnimationClip& clip = *s->clip;
  const double length = clip.length;
  // Without the length check a clip of length 0 would never leave the loop below. For length 1,
  // time 0.9 and step 1.2, the windows are 0.9 to 1, -1 to 1 and -1 to 0.1. Wrapping counts no
  // end.
  if (clip.loop && length > kClipEpsilon) {
    // Events of every pass the frame covered.
    double from = before;
    while (time_ >= length - kClipEpsilon) {
      FireClipEvents(clip, from, length, *gameObject());
      // The time may be an epsilon short of the length here, so the difference is held at 0 or
      // above.
      time_ = std::max(0.0, time_ - length);
      from = -1;
    }
    FireClipEvents(clip, from, time_, *gameObject());
    return;
  }
  // Time runs on past the end, but the window stops at the length, so a finished clip fires
  // nothing more.
  FireClipEvents(clip, before, std::min(time_, length), *gameObject());
  if (time_ >= length - kClipEpsilon && !endCounted_) {
    endCounted_ = true;
    ++ends_[state_];
    if (!s->next.empty() && controller_->find(s->next)) {
      state_.clear();
      enter(s->next);
    }
  }
}

void AnimatorRunner::Frame() {
  const float dt = static_cast<float>(engine_.time().deltaTime());
  for (Animator* a : engine_.FindObjectsOfType<Animator>()) {
    Ref<Animator> ref(a);  // an event may destroy it
    if (ref && ref->isActiveAndEnabled()) ref->Advance(dt);
  }
}

// ---- Animation ----

void Animation::OnEnable() {
  if (playAutomatically && clip) Play();
}

void Animation::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  playing_ = true;
  started_ = engine().time().time();
}

void Animation::Stop() {
  playing_ = false;
}

bool Animation::isPlaying() const {
  if (!playing_ || !clip || !isActiveAndEnabled()) return false;
  // Nothing clears playing_ when a clip runs out; the end is worked out from the start time on
  // each call.
  return clip->loop || engine().time().time() - started_ < clip->length - kClipEpsilon;
}

}  // namespace eng
