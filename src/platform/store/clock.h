#pragma once
// The device clock that DateTime::Now and UtcNow read.
#include "platform/store/date_time.h"

namespace platform {

// Reads the system time until Set fixes it to a moment (--clock, the script's `clock`). A fixed
// clock then moves only through Advance, which the engine calls once per frame with the
// unscaled frame time: headless runs step frames by a fixed time, so a script that reads the
// clock gets the same moments on every run, and a pause of the game does not stop it.
// Shift moves either kind of clock by a number of seconds (the script's `clock+`).
// Main thread, like the rest of the game; calls are serialised anyway, so a worker may read it.
class Clock {
 public:
  static DateTime UtcNow();
  static DateTime Now();  // local time

  // A Utc moment is taken as is; Local and Unspecified are local wall-clock time.
  static void Set(DateTime moment);
  static void Advance(double unscaledSeconds);  // no effect on the system clock
  static void Shift(double seconds);
  // Back to the system time, with no shift.
  static void UseSystemTime();
  static bool IsFixed();
};

}  // namespace platform
