/*
 * Passes closures between threads; drain swaps the batch out under the lock and runs it unlocked,
 * so a closure can post again without deadlock.
 */
#include "engine/main_queue.h"

namespace eng {

void MainThreadQueue::post(std::function<void()> f) {
  std::lock_guard<std::mutex> lock(mu_);
  items_.push_back(std::move(f));
}

void MainThreadQueue::drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mu_);
    batch.swap(items_);
  }
  for (auto& f : batch) f();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mu_);
  return items_.size();
}

}  // namespace eng
