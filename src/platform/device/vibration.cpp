/*
 * Plays a buzz through SDL's haptic API and falls back to a log line when no device can play it.
 * The device is looked for on the first buzz outside a headless run, and the outcome, found or
 * not, is kept until Shutdown clears it.
 */
#include "platform/device/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/device/device.h"

namespace platform {
namespace {

struct Haptics {
  bool tried = false;
  bool ownsSubsystem = false;
  SDL_Haptic* device = nullptr;
};

Haptics& H() {
  static Haptics h;
  return h;
}

SDL_Haptic* OpenRumble() {
  Haptics& h = H();
  if (h.tried) return h.device;
  // Set before the attempt, so a failed search is not repeated on each buzz.
  h.tried = true;
  if (!SDL_WasInit(SDL_INIT_HAPTIC)) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    // Remembered so that Shutdown quits the subsystem only if it was started here.
    h.ownsSubsystem = true;
  }
  if (SDL_NumHaptics() <= 0) return nullptr;
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  if (!haptic) return nullptr;
  if (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0) {
    SDL_HapticClose(haptic);
    return nullptr;
  }
  Log::Info(std::string("Vibration: using ") + (SDL_HapticName(0) ? SDL_HapticName(0) : "haptic device 0"));
  h.device = haptic;
  return haptic;
}

}  // namespace

void Vibration::Vibrate(int milliseconds, float strength) {
  int ms = std::clamp(milliseconds, 1, 5000);
  float level = std::clamp(strength, 0.0f, 1.0f);
  SDL_Haptic* haptic = Device::IsHeadless() ? nullptr : OpenRumble();
  if (haptic && SDL_HapticRumblePlay(haptic, level, static_cast<Uint32>(ms)) == 0) return;
  // Adding 0.5 rounds to the nearest percent: 0.75 logs as 75%.
  Log::Info("Vibrate " + std::to_string(ms) + " ms at " + std::to_string(static_cast<int>(level * 100.0f + 0.5f)) +
            "%");
}

void Vibration::Shutdown() {
  Haptics& h = H();
  if (h.device) SDL_HapticClose(h.device);
  if (h.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  // Clearing the state also clears tried, which lets the next buzz search again.
  h = Haptics{};
}

}  // namespace platform
