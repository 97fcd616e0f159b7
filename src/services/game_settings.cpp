/*
 * Turns rows of the preference store into typed settings and back, with a default for a missing
 * row. Nothing is cached: a getter reads the store at each call, so a setter only has to write and
 * flush. Some setters also push the new value into the running game: the language into the
 * localization package and its manager, reduced motion into the particle system, consent into the
 * ad network. The progress reset clears those same rows, deletes numbered save files and then
 * reapplies the particle share.
 */
#include "services/game_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "platform/localization/localization_settings.h"
#include "platform/render/particle_system.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"

namespace services {

using platform::Prefs;
using platform::SystemLanguage;

// Only a stored 1 counts as on. The default applies just when the row is missing, so a stored 2
// reads as off even for a switch that defaults to on.
bool GameSettings::GetFlag(const char* key, bool defaultValue) { return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1; }

void GameSettings::SetFlag(const char* key, bool on) {
  Prefs::SetInt(key, on ? 1 : 0);
  // Committed now rather than at the end of the frame: the player may close the game at once.
  Prefs::Flush();
}

bool GameSettings::SoundEffectsOn() { return GetFlag(kSoundEffectsKey, true); }
void GameSettings::SetSoundEffectsOn(bool on) { SetFlag(kSoundEffectsKey, on); }
bool GameSettings::RustleOn() { return GetFlag(kRustleKey, true); }
void GameSettings::SetRustleOn(bool on) { SetFlag(kRustleKey, on); }
bool GameSettings::VibrationOn() { return GetFlag(kVibrationKey, true); }
void GameSettings::SetVibrationOn(bool on) { SetFlag(kVibrationKey, on); }

float GameSettings::VibrationStrength() {
  float v = Prefs::GetFloat(kVibrationStrengthKey, kDefaultVibrationStrength);
  // An out-of-range row gives the default, not the nearest limit: 1.5 reads as 0.75, while the
  // setter would have clamped it to 1.0.
  if (!(v >= 0.0f && v <= 1.0f)) return kDefaultVibrationStrength;  // also NaN from a damaged row
  return v;
}

void GameSettings::SetVibrationStrength(float strength) {
  Prefs::SetFloat(kVibrationStrengthKey, std::clamp(strength, 0.0f, 1.0f));
  Prefs::Flush();
}

void GameSettings::Buzz(int milliseconds) {
  if (VibrationOn()) platform::Vibration::Vibrate(milliseconds, VibrationStrength());
}

LanguageChoice GameSettings::Language() {
  // The manual flag is checked first because SetLanguage writes "UserLanguage" for Auto too; the
  // name alone doesn't show that the player chose it.
  if (!GetFlag(kLanguageManualKey, false)) return LanguageChoice::Auto;
  SystemLanguage stored = SystemLanguage::Unknown;
  platform::ParseSystemLanguage(Prefs::GetString("UserLanguage"), stored);
  // With the manual flag set, a missing or unreadable name counts as English.
  return stored == SystemLanguage::Russian ? LanguageChoice::Russian : LanguageChoice::English;
}

SystemLanguage GameSettings::EffectiveLanguage() {
  switch (Language()) {
    case LanguageChoice::English:
      return SystemLanguage::English;
    case LanguageChoice::Russian:
      return SystemLanguage::Russian;
    case LanguageChoice::Auto:
      break;
  }
  // Auto has just two outcomes: a German device, for example, gets English.
  return platform::DeviceSystemLanguage() == SystemLanguage::Russian ? SystemLanguage::Russian
                                                                    : SystemLanguage::English;
}

LanguageChangeType GameSettings::LanguageChangeTypeToUse() {
  return Language() == LanguageChoice::Auto ? LanguageChangeType::Auto : LanguageChangeType::Manual;
}

void GameSettings::SetLanguage(LanguageChoice choice) {
  using platform::LocalizationSettings;
  const bool manual = choice != LanguageChoice::Auto;
  // Worked out from the argument, because EffectiveLanguage() would still read the previous choice
  // from the store at this point.
  SystemLanguage target = SystemLanguage::English;
  if (choice == LanguageChoice::Russian) target = SystemLanguage::Russian;
  if (choice == LanguageChoice::Auto && platform::DeviceSystemLanguage() == SystemLanguage::Russian)
    target = SystemLanguage::Russian;

  // Written without SetFlag, which would flush the flag before the language name is set; the flush
  // near the end commits both rows.
  Prefs::SetInt(kLanguageManualKey, manual ? 1 : 0);
  // The manager writes it too when it rebuilds; without a manager the choice must still hold.
  Prefs::SetString("UserLanguage", platform::SystemLanguageName(target));
  // The change type is set before the locale switch below, so a manager reacting to that switch
  // already sees the new mode.
  LocalizationManager* manager = LocalizationManager::Instance.Get();
  if (manager) manager->lngChangeType = manual ? LanguageChangeType::Manual : LanguageChangeType::Auto;

  const platform::Locale* locale = LocalizationSettings::FindLocale(target);
  // A missing translation is only logged; the choice stays stored and is still flushed.
  if (!locale) {
    platform::Log::Error(std::string("Settings: no translation for ") +
                         std::string(platform::SystemLanguageName(target)));
  } else if (LocalizationSettings::SelectedLocale() == *locale) {
    // A manual choice read at start-up leaves the package's selection alone, so selecting
    // the same locale again raises nothing: hand the manager the change it would have got.
    if (manager) manager->LocaleChanged(*locale);
  } else {
    LocalizationSettings::SetSelectedLocale(*locale);
  }
  Prefs::Flush();
  platform::Log::Info(std::string("Settings: language ") +
                      (manual ? std::string(platform::SystemLanguageName(target)) : "automatic"));
}

bool GameSettings::CalmMode() { return GetFlag(kCalmModeKey, false); }
void GameSettings::SetCalmMode(bool on) { SetFlag(kCalmModeKey, on); }

bool GameSettings::ReducedMotion() { return GetFlag(kReducedMotionKey, false); }
void GameSettings::SetReducedMotion(bool on) {
  SetFlag(kReducedMotionKey, on);
  // Without this the particle share would keep its old value until ApplyStored next runs.
  ApplyStored();
}

bool GameSettings::AdsConsentAsked() { return GetFlag(kAdsConsentAskedKey, false); }
bool GameSettings::AdsPersonalised() { return GetFlag(kAdsPersonalisedKey, false); }

void GameSettings::SetAdsPersonalised(bool yes) {
  Prefs::SetInt(kAdsPersonalisedKey, yes ? 1 : 0);
  // Set for a refusal as well: AdsPersonalised() is false both for "no" and for no answer yet, and
  // this row tells them apart.
  Prefs::SetInt(kAdsConsentAskedKey, 1);
  Prefs::Flush();
  platform::AdNetwork::SetHasUserConsent(yes);
}

void GameSettings::ApplyStored() {
  // The share is a static of the particle system, so one assignment covers all of them; 0.25
  // leaves a quarter of the configured emission.
  platform::ParticleSystem::emissionShare = ReducedMotion() ? kReducedParticleShare : 1.0f;
}

namespace {

// prefix followed by digits and then suffix ("Design12.png", "Picture_3").
bool IsNumbered(const std::string& name, std::string_view prefix, std::string_view suffix) {
  // Demands at least one character between prefix and suffix, and keeps the subtractions below
  // from wrapping. "Design12.png" has 12 characters against 6 + 4, so positions 6 and 7 are
  // tested; "Design.png" has 10 and is refused.
  if (name.size() <= prefix.size() + suffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size() - suffix.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

}  // namespace

int GameSettings::ResetProgress(std::string_view designPrefix) {
  Prefs::DeleteAll();
  Prefs::Flush();
  namespace fs = std::filesystem;
  // Names are gathered first and deleted after the loop, so the folder doesn't change while it is
  // being iterated.
  std::vector<std::string> doomed;
  std::error_code ec;
  const fs::path root = platform::DataFolder::Root();
  if (fs::is_directory(root, ec)) {
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      // The own designs' pictures and the colours-by-numbers progress; the store's own files
      // and the deployment's settings stay.
      if (IsNumbered(name, designPrefix, ".png") || IsNumbered(name, "Picture_", "")) doomed.push_back(name);
    }
    // A listing that breaks off is logged, yet the names found so far are still deleted.
    if (ec) platform::Log::Error("Settings: cannot list the data folder " + root.string() + ": " + ec.message());
  }
  int removed = 0;
  for (const std::string& name : doomed)
    if (platform::DataFolder::Delete(name)) ++removed;
  platform::Log::Info("Settings: progress reset; " + std::to_string(removed) + " saved files removed");
  // The rows are gone, so reduced motion reads as off and the particle share returns to 1.
  ApplyStored();
  return removed;
}

}  // namespace services
