#pragma once
// Work posted from any thread, run on the main thread at one fixed point of each frame,
// in posting order.
#include <deque>
#include <functional>
#include <mutex>

namespace eng {

class MainThreadQueue {
 public:
  void post(std::function<void()> f);
  // Runs what was posted before this call; posts made meanwhile wait for the next drain.
  void drain();
  size_t pending() const;

 private:
  mutable std::mutex mu_;
  std::deque<std::function<void()>> items_;
};

}  // namespace eng
