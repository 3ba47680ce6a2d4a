/*
 * Passes frames between threads under one mutex; each push names its generation, and only Reset
 * changes which one is accepted.
 */
#include "net/frame_queue.h"

FrameQueue::PushResult FrameQueue::Push(uint64_t generation, std::string frame) {
  std::lock_guard<std::mutex> lock(mu_);
  // Tested before the size, so an old socket's frame gives Stale even when the queue is full.
  if (generation != generation_) return PushResult::Stale;
  if (frames_.size() >= kCapacity) return PushResult::Full;
  frames_.push_back(std::move(frame));
  return PushResult::Added;
}

std::optional<std::string> FrameQueue::Pop() {
  std::lock_guard<std::mutex> lock(mu_);
  if (frames_.empty()) return std::nullopt;
  std::string f = std::move(frames_.front());
  frames_.pop_front();
  return f;
}

size_t FrameQueue::Count() const {
  std::lock_guard<std::mutex> lock(mu_);
  return frames_.size();
}

void FrameQueue::Clear() {
  std::lock_guard<std::mutex> lock(mu_);
  frames_.clear();
}

void FrameQueue::Reset(uint64_t generation) {
  // One lock covers both steps, so no old frame can be added between them.
  std::lock_guard<std::mutex> lock(mu_);
  generation_ = generation;
  frames_.clear();
}

void FrameQueue::ClearFor(uint64_t generation) {
  std::lock_guard<std::mutex> lock(mu_);
  if (generation == generation_) frames_.clear();
}
