#pragma once
// A first-in first-out queue of raw frames, filled on the socket's thread and drained on the
// main thread; every operation takes the queue's lock. It takes the frames of one socket only
// (its generation), so that a late frame of an older socket cannot slip in, and it holds at
// most kCapacity frames.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

class FrameQueue {
 public:
  static constexpr size_t kCapacity = 10000;
  enum class PushResult { Added, Stale, Full };

  PushResult Push(uint64_t generation, std::string frame);
  std::optional<std::string> Pop();
  size_t Count() const;
  void Clear();
  // From now on takes the frames of `generation` only; drops what it holds.
  void Reset(uint64_t generation);
  // Clears the queue when `generation` is the one it takes.
  void ClearFor(uint64_t generation);

 private:
  mutable std::mutex mu_;
  std::deque<std::string> frames_;
  uint64_t generation_ = 0;
};
