#pragma once
// Resumable tasks on C++20 coroutines, stepped by the engine once per frame.
//
//   eng::Task Panel::OpenCor(int page) {
//     co_await eng::WaitForSeconds(0.5);
//     auto ready = [this] { return loaded; };  // g++ 12: never a lambda inside co_await
//     co_await eng::WaitUntil(ready);
//     co_await SubTask();                  // start another task and wait for it
//   }
//   eng::TaskHandle h = StartCoroutine(OpenCor(2));
//
// A started task runs at once up to its first wait. Coroutine parameters are taken by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ref.h"

namespace eng {

class Component;
class Engine;
struct TaskState;

enum class WaitKind { None, Frame, Seconds, Realtime, Until, While, Task };

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }

  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// A handle to a started task: test whether it still runs, stop it, or co_await it.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<TaskState> s) : s_(std::move(s)) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  void reset() { s_.reset(); }
  const std::shared_ptr<TaskState>& state() const { return s_; }
  bool operator==(const TaskHandle& o) const { return s_ == o.s_; }

 private:
  std::shared_ptr<TaskState> s_;
};

struct TaskState {
  Engine* engine = nullptr;
  std::weak_ptr<TaskState> self;
  Task::Handle handle;
  Ref<Component> owner;
  bool owned = false;
  uint64_t order = 0;
  bool done = false;
  bool running = false;
  bool stopRequested = false;
  // What the task waits for.
  WaitKind wait = WaitKind::None;
  int64_t minFrame = 0;
  double since = 0;
  double seconds = 0;
  std::function<bool()> predicate;
  std::shared_ptr<TaskState> awaited;
  std::vector<std::weak_ptr<TaskState>> waiters;
  std::exception_ptr error;
};

// Waits that a task can co_await.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Seconds of game time (scaled; frozen at time scale 0).
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Seconds of unscaled time.
struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes once the condition holds (at once if it already does).
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

// Resumes once the condition no longer holds (at once if it already does not).
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return !condition(); }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

struct TaskAwaiter {
  std::shared_ptr<TaskState> target;
  bool await_ready() const noexcept { return !target || target->done; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle) const noexcept {}
  void await_resume() const noexcept {}
};

struct Task::promise_type {
  TaskState* state = nullptr;

  Task get_return_object() { return Task(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept {
    if (state) state->error = std::current_exception();
  }

  // `co_await SomeTask()` starts it beside this one (same owner) and waits for it.
  TaskAwaiter await_transform(Task&& t);
  TaskAwaiter await_transform(const TaskHandle& h) { return TaskAwaiter{h.state()}; }
  TaskAwaiter await_transform(TaskHandle& h) { return TaskAwaiter{h.state()}; }
  TaskAwaiter await_transform(TaskHandle&& h) { return TaskAwaiter{h.state()}; }
  template <class A>
  A&& await_transform(A&& a) {
    return static_cast<A&&>(a);
  }
};

// Runs the tasks of one engine. Tasks resume in the order they were started.
class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();

  TaskHandle start(Task t, Component* owner);
  void stop(const std::shared_ptr<TaskState>& s);
  void stopOwnedBy(const Component* owner);
  void stopAll();
  // One pass of the frame: resume every task whose wait is over.
  void runPass();
  size_t liveCount() const;

  void suspendOn(TaskState& s, WaitKind kind);

 private:
  void resume(const std::shared_ptr<TaskState>& s);
  void finish(TaskState& s);
  bool ready(const TaskState& s) const;
  void drainReady();

  Engine& engine_;
  std::vector<std::shared_ptr<TaskState>> tasks_;
  std::vector<std::shared_ptr<TaskState>> readyQueue_;
  uint64_t nextOrder_ = 1;
};

}  // namespace eng
