#pragma once
// The player's settings beyond the master sound switch ("MusicIsMuted", kept by MuteSound):
// sound effects, the rustle, vibration and its strength, the language choice, calm mode,
// reduced motion and the adverts consent. Each lives in the preference store and is committed
// the moment it changes, so a killed game keeps it. The services that obey a setting ask here
// when they act (the sound player, the ad facade and back end, particles, buzzes).
#include <string>
#include <string_view>

#include "platform/localization/system_language.h"
#include "services/localization_manager.h"

namespace services {

enum class LanguageChoice {
  Auto = 0,     // the device language
  English = 1,
  Russian = 2,
};

class GameSettings {
 public:
  static constexpr const char* kSoundEffectsKey = "SoundEffectsOn";      // int, 1 = on (default)
  static constexpr const char* kRustleKey = "RustleOn";                  // int, 1 = on (default)
  static constexpr const char* kVibrationKey = "VibrationOn";            // int, 1 = on (default)
  static constexpr const char* kVibrationStrengthKey = "VibrationStrength";  // float 0..1
  static constexpr const char* kLanguageManualKey = "UserLanguageManual";    // int, 1 = chosen
  static constexpr const char* kCalmModeKey = "CalmMode";                // int, 1 = no interstitials
  static constexpr const char* kReducedMotionKey = "ReducedMotion";      // int, 1 = reduced
  static constexpr const char* kAdsConsentAskedKey = "AdsConsentAsked";  // int, 1 = answered
  static constexpr const char* kAdsPersonalisedKey = "AdsPersonalised";  // int, 1 = yes
  static constexpr float kDefaultVibrationStrength = 0.75f;
  // Fewer particles under reduced motion: the share of the configured emission kept.
  static constexpr float kReducedParticleShare = 0.25f;

  static bool SoundEffectsOn();
  static void SetSoundEffectsOn(bool on);
  static bool RustleOn();
  static void SetRustleOn(bool on);
  static bool VibrationOn();
  static void SetVibrationOn(bool on);
  static float VibrationStrength();
  static void SetVibrationStrength(float strength);
  // One buzz of the device, when vibration is on, at the chosen strength.
  static void Buzz(int milliseconds);

  // The choice as stored: Auto until the player picks a language.
  static LanguageChoice Language();
  // The language the game speaks under the current choice.
  static platform::SystemLanguage EffectiveLanguage();
  static bool SpeaksRussian() { return EffectiveLanguage() == platform::SystemLanguage::Russian; }
  // How a new localization manager picks its start-up language under the current choice.
  static LanguageChangeType LanguageChangeTypeToUse();
  // Stores the choice and switches the game's language now, through the translation package's
  // current-language event (the manager rebuilds its table and raises OnLocaleChange).
  static void SetLanguage(LanguageChoice choice);

  static bool CalmMode();
  static void SetCalmMode(bool on);
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);

  static bool AdsConsentAsked();
  static bool AdsPersonalised();
  // Stores the answer (and that it was given) and hands it to the ad network.
  static void SetAdsPersonalised(bool yes);

  // Applies the stored switches to the engine (particles); run once a scene is built.
  static void ApplyStored();

  // Forgets the player's progress: every preference row and the saved designs and picture
  // progress files of the data folder (designs are designPrefix + number + ".png"). Returns
  // the number of files removed.
  static int ResetProgress(std::string_view designPrefix);

 private:
  static bool GetFlag(const char* key, bool defaultValue);
  static void SetFlag(const char* key, bool on);
};

}  // namespace services
