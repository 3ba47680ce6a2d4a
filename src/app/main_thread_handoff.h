#pragma once
// Hands work from the outside services' own threads to the engine's main thread. Once
// closed (its owner is going away) further posts are dropped, so a late callback of a
// sign-in or push service never reaches an engine that has gone.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/main_queue.h"
#include "engine/ref.h"

class MainThreadHandoff {
 public:
  explicit MainThreadHandoff(eng::MainThreadQueue* queue) : queue_(queue) {}

  // Any thread.
  void Post(std::function<void()> f) {
    std::lock_guard lock(mu_);
    if (queue_) queue_->post(std::move(f));
  }
  void Close() {
    std::lock_guard lock(mu_);
    queue_ = nullptr;
  }

 private:
  std::mutex mu_;
  eng::MainThreadQueue* queue_;
};

// A result that an outside service delivers later, from any thread. The callback from
// Deliver() hands it to the main thread; a main-thread task waits with Arrived().
template <class T>
using Later = std::shared_ptr<std::optional<T>>;

template <class T>
Later<T> MakeLater() {
  return std::make_shared<std::optional<T>>();
}

template <class T>
std::function<void(T)> Deliver(std::shared_ptr<MainThreadHandoff> handoff, Later<T> into) {
  return [handoff = std::move(handoff), into = std::move(into)](T value) {
    handoff->Post([into, value = std::move(value)]() mutable { *into = std::move(value); });
  };
}

template <class T>
std::function<bool()> Arrived(Later<T> result) {
  return [result = std::move(result)] { return result->has_value(); };
}

// A callback for an outside service that runs f(target, args...) on the main thread, unless
// the target has gone by then. Make it on the main thread; call it from any thread.
template <class T, class F>
auto OnMainThread(std::shared_ptr<MainThreadHandoff> handoff, eng::Ref<T> target, F f) {
  return
      [handoff = std::move(handoff), target = std::move(target), f = std::move(f)](auto... args) {
        handoff->Post([target, f, args...] {
          if (T* t = target.get()) f(*t, args...);
        });
      };
}
