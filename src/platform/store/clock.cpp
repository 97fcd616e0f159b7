/*
 * Computes the current moment from one shared, mutex-guarded state: a base, which is either the
 * system time or a fixed moment, plus a signed shift and, for a fixed base, the seconds advanced
 * so far. UtcNow adds these parts afresh on each call, and Now converts its result. Set and
 * UseSystemTime both drop an earlier shift and advance.
 */
#include "platform/store/clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace platform {
namespace {

struct ClockState {
  std::mutex mutex;
  bool fixed = false;
  std::int64_t fixedUtcTicks = 0;
  // Seconds advanced since Set, kept as one sum so rounding does not build up frame by frame.
  double advancedSeconds = 0.0;
  std::int64_t shiftTicks = 0;
};

ClockState& State() {
  static ClockState state;
  return state;
}

std::int64_t SystemUtcTicks() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime::UnixEpochTicks + sinceEpoch.count();
}

}  // namespace

DateTime Clock::UtcNow() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::int64_t ticks = 0;
  // The base is a valid moment, so on overflow the sign of the shift alone tells which end of the
  // range was passed.
  if (__builtin_add_overflow(s.fixed ? s.fixedUtcTicks : SystemUtcTicks(), s.shiftTicks, &ticks))
    ticks = s.shiftTicks < 0 ? DateTime::MinTicks : DateTime::MaxTicks;
  if (s.fixed && __builtin_add_overflow(ticks, TimeSpan::FromSeconds(s.advancedSeconds).Ticks(), &ticks))
    ticks = DateTime::MaxTicks;
  return DateTime(ticks, DateTimeKind::Utc);  // clamped to years 1..9999
}

DateTime Clock::Now() { return UtcNow().ToLocalTime(); }

void Clock::Set(DateTime moment) {
  const std::int64_t utc = moment.ToUniversalTime().Ticks();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = true;
  s.fixedUtcTicks = utc;
  s.advancedSeconds = 0.0;
  s.shiftTicks = 0;
}

void Clock::Advance(double unscaledSeconds) {
  // Time cannot run backwards here. A NaN let into the sum would stay there and make the whole
  // advance count as zero from then on.
  if (!std::isfinite(unscaledSeconds) || unscaledSeconds <= 0.0) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixed) s.advancedSeconds += unscaledSeconds;
}

void Clock::Shift(double seconds) {
  const std::int64_t delta = TimeSpan::FromSeconds(seconds).Ticks();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // On overflow the builtin stores the wrapped sum, so the field has to be overwritten with a
  // limit.
  if (__builtin_add_overflow(s.shiftTicks, delta, &s.shiftTicks))
    s.shiftTicks = delta < 0 ? -DateTime::MaxTicks : DateTime::MaxTicks;
}

void Clock::UseSystemTime() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = false;
  s.advancedSeconds = 0.0;
  s.shiftTicks = 0;
}

bool Clock::IsFixed() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.fixed;
}

}  // namespace platform
