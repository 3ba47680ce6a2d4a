#pragma once
// Clocks and random numbers. Game time is exactly frames/30 s (scaled by the time scale);
// unscaled time is virtual in tests and real in the runner.
#include <chrono>
#include <cstdint>
#include <random>

namespace eng {

inline constexpr int kFramesPerSecond = 30;
inline constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;

class Time {
 public:
  int64_t frameCount() const { return frame_; }
  double time() const { return scaledFrames_ / kFramesPerSecond; }
  double deltaTime() const { return timeScale_ * kFrameSeconds; }
  double unscaledTime() const { return unscaled_; }
  double unscaledDeltaTime() const { return unscaledDelta_; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }

  // Real mode: unscaled time follows the steady clock instead of the frame count.
  void useRealTime(bool on);
  void advanceFrame();

 private:
  int64_t frame_ = 0;
  double scaledFrames_ = 0;
  double timeScale_ = 1;
  double unscaled_ = 0;
  double unscaledDelta_ = 0;
  bool real_ = false;
  std::chrono::steady_clock::time_point realStart_;
};

// Local date and time of the device.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 4;  // 0 Sunday
};

class WallClock {
 public:
  // Tests fix the clock; it then moves on with the engine's unscaled time.
  void set(int64_t utcMillis, int utcOffsetMinutes = 0);
  void setLocal(const LocalDateTime& local, int utcOffsetMinutes = 0);
  void useSystem() { fixed_ = false; }
  int64_t utcMillis() const;
  LocalDateTime local() const;
  int utcOffsetMinutes() const;

  void bindUnscaled(const Time* t) { time_ = t; }

 private:
  bool fixed_ = false;
  int64_t baseMillis_ = 0;
  double baseUnscaled_ = 0;
  int offsetMinutes_ = 0;
  const Time* time_ = nullptr;
};

class Random {
 public:
  explicit Random(uint64_t seed = 12345) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // [min, max) for integers; min when the range is empty.
  int Range(int min, int maxExclusive);
  // [min, max] for reals.
  float Range(float min, float maxInclusive);

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
