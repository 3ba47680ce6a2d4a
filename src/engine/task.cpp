/*
 * Runs coroutine tasks on the engine's clock. A started task gets a shared state record in the
 * scheduler's list and runs to its first wait, where the awaiter writes what it waits for into
 * that record and suspends it. The frame's pass walks the list in start order and resumes the
 * tasks whose wait is over. A task that ends puts those awaiting it on a ready queue, which the
 * pass drains before its first task and after each later one, so a parent can go on in the same
 * pass as its child.
 */
#include "engine/task.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"

namespace eng {

namespace {
TaskState& stateOf(Task::Handle h) {
  return *h.promise().state;
}
}  // namespace

bool TaskHandle::running() const {
  return s_ && !s_->done;
}

void NextFrame::await_suspend(Task::Handle h) const {
  TaskState& s = stateOf(h);
  s.engine->scheduler().suspendOn(s, WaitKind::Frame);
}

void WaitForSeconds::await_suspend(Task::Handle h) const {
  TaskState& s = stateOf(h);
  s.seconds = seconds;
  s.since = s.engine->time().time();
  s.engine->scheduler().suspendOn(s, WaitKind::Seconds);
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
  TaskState& s = stateOf(h);
  s.seconds = seconds;
  s.since = s.engine->time().unscaledTime();
  s.engine->scheduler().suspendOn(s, WaitKind::Realtime);
}

void WaitUntil::await_suspend(Task::Handle h) {
  TaskState& s = stateOf(h);
  s.predicate = std::move(condition);
  s.engine->scheduler().suspendOn(s, WaitKind::Until);
}

void WaitWhile::await_suspend(Task::Handle h) {
  TaskState& s = stateOf(h);
  s.predicate = std::move(condition);
  s.engine->scheduler().suspendOn(s, WaitKind::While);
}

void TaskAwaiter::await_suspend(Task::Handle h) {
  TaskState& s = stateOf(h);
  s.awaited = target;
  // The waiter holds its target by shared pointer, while the target holds the waiter weakly, so
  // the two records don't keep each other alive.
  target->waiters.push_back(s.self);
  s.engine->scheduler().suspendOn(s, WaitKind::Task);
}

// The child runs to its first wait inside this call. If it ends there, or its owner is inactive
// and start() returns an empty handle, the awaiter is ready and the parent goes on without
// suspending.
TaskAwaiter Task::promise_type::await_transform(Task&& t) {
  Component* owner = state->owner.get();
  TaskHandle child = state->engine->scheduler().start(std::move(t), owner);
  return TaskAwaiter{child.state()};
}

Scheduler::~Scheduler() {
  stopAll();
}

TaskHandle Scheduler::start(Task t, Component* owner) {
  if (!t) return {};
  if (owner && !owner->gameObject()->activeInHierarchy()) return {};  // inactive owners run none
  auto s = std::make_shared<TaskState>();
  s->engine = &engine_;
  s->self = s;
  s->handle = t.release();
  // Must be set before the first resume: the awaiters and await_transform reach the record through
  // the promise.
  s->handle.promise().state = s.get();
  s->owner = owner;
  s->owned = owner != nullptr;
  s->order = nextOrder_++;
  // Listed before it runs, so stopOwnedBy() can find it even during its first stretch.
  tasks_.push_back(s);
  resume(s);
  return TaskHandle(s);
}

void Scheduler::suspendOn(TaskState& s, WaitKind kind) {
  s.wait = kind;
  // A wait begun in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
  s.minFrame = engine_.time().frameCount() + 1;
}

bool Scheduler::ready(const TaskState& s) const {
  if (s.done || s.running) return false;
  const int64_t frame = engine_.time().frameCount();
  constexpr double kEps = 1e-9;
  switch (s.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::Task:
      // No frame test here, so a waiter may resume in the very frame its target ends.
      return !s.awaited || s.awaited->done;
    case WaitKind::Frame:
      return frame >= s.minFrame;
    case WaitKind::Seconds:
      return frame >= s.minFrame && engine_.time().time() - s.since >= s.seconds - kEps;
    case WaitKind::Realtime:
      return frame >= s.minFrame && engine_.time().unscaledTime() - s.since >= s.seconds - kEps;
    case WaitKind::Until:
      return frame >= s.minFrame && s.predicate && s.predicate();
    case WaitKind::While:
      return frame >= s.minFrame && (!s.predicate || !s.predicate());
  }
  return false;
}

void Scheduler::resume(const std::shared_ptr<TaskState>& sp) {
  TaskState& s = *sp;
  if (s.done) return;
  // Cleared before resuming, because the task's next co_await fills these fields again before
  // resume() returns.
  s.wait = WaitKind::None;
  s.predicate = nullptr;
  s.awaited.reset();
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.error) {
    try {
      std::rethrow_exception(s.error);
    } catch (const std::exception& e) {
      // The error is reported here and goes no further: waiters are woken as after a normal end.
      engine_.reportError(std::string("task ended by an exception: ") + e.what());
    } catch (...) {
      engine_.reportError("task ended by an unknown exception");
    }
    s.error = nullptr;
    finish(s);
    return;
  }
  if (s.handle.done() || s.stopRequested) finish(s);
}

void Scheduler::finish(TaskState& s) {
  if (s.done) return;
  // Set before the frame is destroyed, so a local's destructor that stops this same task returns
  // at once instead of destroying it twice.
  s.done = true;
  s.wait = WaitKind::None;
  s.predicate = nullptr;
  s.awaited.reset();
  auto h = s.handle;
  s.handle = {};
  if (h) h.destroy();  // runs the destructors of the task's locals
  for (auto& w : s.waiters)
    if (auto sp = w.lock()) readyQueue_.push_back(sp);
  s.waiters.clear();
}

void Scheduler::stop(const std::shared_ptr<TaskState>& s) {
  if (!s || s.get() == nullptr || s->done) return;
  if (s->running) {
    s->stopRequested = true;  // ends at its next wait
    return;
  }
  finish(*s);
}

void Scheduler::stopOwnedBy(const Component* owner) {
  // Copy first: stopping runs destructors that may start or stop other tasks.
  std::vector<std::shared_ptr<TaskState>> victims;
  for (auto& t : tasks_)
    if (t->owned && !t->done && (t->owner.get() == owner || !t->owner)) victims.push_back(t);
  for (auto& v : victims) stop(v);
}

void Scheduler::stopAll() {
  std::vector<std::shared_ptr<TaskState>> all = tasks_;
  for (auto& t : all) stop(t);
  tasks_.clear();
  readyQueue_.clear();
}

void Scheduler::drainReady() {
  while (!readyQueue_.empty()) {
    // Resumed tasks may finish and queue more waiters. Those land in the emptied queue and are
    // taken by the next round.
    auto batch = std::move(readyQueue_);
    readyQueue_.clear();
    for (auto& s : batch)
      if (!s->done && !s->running && s->wait == WaitKind::Task && ready(*s)) resume(s);
  }
}

void Scheduler::runPass() {
  drainReady();
  // Walked by index because a resumed task may start others, which grows the vector. New tasks are
  // visited in this pass too, but their frame and time waits aren't due yet.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    std::shared_ptr<TaskState> s = tasks_[i];
    if (s->owned && !s->owner) {
      finish(*s);  // its owner went away
      continue;
    }
    if (ready(*s)) resume(s);
    drainReady();
  }
  std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& t) { return t->done; });
}

size_t Scheduler::liveCount() const {
  return static_cast<size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->done; }));
}

}  // namespace eng
