#pragma once
// The device around the game: whether it runs headless, and handing links to the system's
// browser or store. Headless runs (tests, the automation script, no display) only log what
// they would open.
#include <optional>
#include <string>

namespace platform {

class Device {
 public:
  // Forces headless on or off; without a setting it is read from the environment:
  // PAILLETTE_HEADLESS set (and not "0"), SDL_VIDEODRIVER offscreen or dummy, or no display.
  static void SetHeadless(bool headless) { headlessOverride = headless; }
  static void ClearHeadlessOverride() { headlessOverride.reset(); }
  static bool IsHeadless();

  // Logs the link and opens it with the desktop's opener (xdg-open, started directly, never
  // through a shell). Only http, https and store links (market, itms-apps) are opened; anything
  // else is refused with a warning. Returns whether the link was accepted.
  static bool OpenURL(const std::string& url);
  // Why a link would be refused, or "" when it is fine.
  static std::string CheckURL(const std::string& url);

 private:
  static inline std::optional<bool> headlessOverride;
};

}  // namespace platform
