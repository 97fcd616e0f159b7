#pragma once
// Short buzzes of the device: the first rumble-capable haptic device when there is one,
// otherwise (and in headless runs) an info line "Vibrate <ms> ms" in the log.
namespace platform {

class Vibration {
 public:
  static constexpr int kDefaultMilliseconds = 300;
  // Durations are clamped to 1..5000 ms, the strength to 0..1.
  static void Vibrate(int milliseconds = kDefaultMilliseconds, float strength = kDefaultStrength);
  static constexpr float kDefaultStrength = 0.75f;
  // Closes the haptic device (it is opened again on the next buzz).
  static void Shutdown();
};

// The phone-style entry point: one buzz of the default length.
class Handheld {
 public:
  static void Vibrate() { Vibration::Vibrate(); }
};

}  // namespace platform
