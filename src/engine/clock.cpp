/*
 * Counts frames into game time and unscaled time, tells the date, and draws random numbers. A
 * fixed wall clock holds a UTC base and the unscaled time at which it was set, and adds what has
 * passed since. Local dates are UTC milliseconds plus an offset, turned into calendar fields and
 * back through day counts.
 */
#include "engine/clock.h"

#include <cmath>
#include <ctime>

namespace eng {

void Time::useRealTime(bool on) {
  real_ = on;
  // Real unscaled time counts from this call.
  realStart_ = std::chrono::steady_clock::now();
}

void Time::advanceFrame() {
  ++frame_;
  // Summing the scale per frame means a change affects later frames only: 30 frames at 1 and 30 at
  // 0.5 give 45, or 1.5 seconds.
  scaledFrames_ += timeScale_;
  const double before = unscaled_;
  if (real_) {
    unscaled_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
  } else {
    // Divided from the frame count, not summed, so rounding does not build up.
    unscaled_ = static_cast<double>(frame_) / kFramesPerSecond;
  }
  unscaledDelta_ = unscaled_ - before;
}

namespace {
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t daysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969, day
  // 306, and comes out as 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March, so 10 and 11 are January and February, which belong to the next
  // calendar year.
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int floorDiv(int64_t a, int64_t b, int64_t& rem) {
  int64_t q = a / b;
  rem = a % b;
  // Keeps the remainder in 0 to b-1 for positive b, so times before 1970 work: -1 ms is day -1
  // with 86399999 ms.
  if (rem < 0) {
    rem += b;
    --q;
  }
  return static_cast<int>(q);
}
}  // namespace

void WallClock::set(int64_t utcMillis, int utcOffsetMinutes) {
  fixed_ = true;
  baseMillis_ = utcMillis;
  offsetMinutes_ = utcOffsetMinutes;
  // Without a bound Time the fixed clock stands still.
  baseUnscaled_ = time_ ? time_->unscaledTime() : 0;
}

// At an offset of 540 minutes, 09:00 local is stored as 00:00 UTC.
void WallClock::setLocal(const LocalDateTime& l, int utcOffsetMinutes) {
  const int64_t days = daysFromCivil(l.year, l.month, l.day);
  const int64_t localMs =
      ((days * 24 + l.hour) * 60 + l.minute) * 60000LL + l.second * 1000LL + l.millisecond;
  set(localMs - utcOffsetMinutes * 60000LL, utcOffsetMinutes);
}

int64_t WallClock::utcMillis() const {
  if (fixed_) {
    const double elapsed = time_ ? time_->unscaledTime() - baseUnscaled_ : 0;
    return baseMillis_ + static_cast<int64_t>(std::llround(elapsed * 1000));
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int WallClock::utcOffsetMinutes() const {
  if (fixed_) return offsetMinutes_;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff / 60);
}

LocalDateTime WallClock::local() const {
  const int64_t ms = utcMillis() + utcOffsetMinutes() * 60000LL;
  int64_t msOfDay = 0;
  const int64_t days = floorDiv(ms, 86400000LL, msOfDay);
  LocalDateTime l;
  civilFromDays(days, l.year, l.month, l.day);
  l.hour = static_cast<int>(msOfDay / 3600000);
  l.minute = static_cast<int>(msOfDay / 60000 % 60);
  l.second = static_cast<int>(msOfDay / 1000 % 60);
  l.millisecond = static_cast<int>(msOfDay % 1000);
  // Adding 11 keeps the sum positive before 1970: day -1 gives 10 % 7 = 3, a Wednesday.
  l.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return l;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(gen_);
}

float Random::Range(float min, float maxInclusive) {
  if (maxInclusive <= min) return min;
  // The distribution leaves out its upper bound, so the bound is moved up one step to make the
  // maximum reachable, and the result is capped.
  std::uniform_real_distribution<float> d(min, std::nextafter(maxInclusive, maxInclusive + 1));
  return std::min(d(gen_), maxInclusive);
}

}  // namespace eng
