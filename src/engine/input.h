#pragma once
// Key input. A key pressed between frames reads as down during the next frame only.
#include <set>

namespace eng {

enum class Key { Escape };

class Input {
 public:
  void press(Key k) { pending_.insert(k); }
  bool GetKeyDown(Key k) const { return down_.count(k) != 0; }
  void latch() {
    down_ = std::move(pending_);
    pending_.clear();
  }

 private:
  std::set<Key> pending_;
  std::set<Key> down_;
};

}  // namespace eng
