/*
 * Chooses the start-up language, fills one key-to-text table for it and answers lookups from that
 * table. Start, EnsureTable and LocaleChanged all end in BuildLocalizationDictionary, which also
 * stores the language and passes it to the adverts. LoadSavedLanguage has to run before a start-up
 * build, because the build is given the userLanguage it sets. Text needs a live manager, while
 * TextInDeviceLanguage can do without one by reading a table of its own.
 */
#include "services/localization_manager.h"

#include <memory>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/localization/localization_settings.h"
#include "platform/localization/localized_text.h"
#include "platform/localization/system_language.h"
#include "platform/store/prefs.h"

namespace services {

using platform::LocalizationSettings;
using platform::SystemLanguage;

void LocalizationManager::Awake() { Instance = this; }

void LocalizationManager::Start() {
  // Subscribing comes first, so a change raised while LoadSavedLanguage selects a locale already
  // reaches LocaleChanged. The build below does not depend on that event.
  LocalizationSettings::selectedLocaleChanged.Add(this, &LocalizationManager::LocaleChanged);
  subscribed = true;
  LoadSavedLanguage();
  BuildLocalizationDictionary(userLanguage);
}

void LocalizationManager::OnDestroy() {
  // The flag covers an object destroyed before its Start ran, which has nothing to remove.
  if (subscribed) LocalizationSettings::selectedLocaleChanged.Remove(this, &LocalizationManager::LocaleChanged);
  subscribed = false;
}

void LocalizationManager::LoadSavedLanguage() {
  if (lngChangeType == LanguageChangeType::Auto) {
    const SystemLanguage device = platform::DeviceSystemLanguage();
    const auto& locales = LocalizationSettings::AvailableLocales();
    if (device == SystemLanguage::Russian) {
      userLanguage = SystemLanguage::Russian;
      // The settings always list English first and Russian second.
      LocalizationSettings::SetSelectedLocale(locales.size() > 1 ? locales[1] : locales[0]);
    } else {
      userLanguage = SystemLanguage::English;
      LocalizationSettings::SetSelectedLocale(locales[0]);
    }
    // Auto does not read the stored name, yet the build that follows overwrites it with the
    // device's choice, so a later Manual start finds the language used last.
    return;
  }
  const std::string stored = platform::Prefs::GetString(userLanguagePrefName);
  // Nothing stored yet means English; the next build writes that name, so the following Manual
  // start finds one.
  if (stored.empty()) {
    userLanguage = SystemLanguage::English;
    return;
  }
  SystemLanguage parsed = SystemLanguage::Unknown;
  if (!ParseSystemLanguage(stored, parsed) || parsed == SystemLanguage::Unknown) {
    // Only this class writes the key, but a damaged store must not leave the game without texts.
    platform::Log::Error("Stored language '" + stored + "' under " + userLanguagePrefName +
                         " is not a language name; using English");
    parsed = SystemLanguage::English;
  }
  userLanguage = parsed;
}

void LocalizationManager::BuildLocalizationDictionary(SystemLanguage lang) {
  platform::Prefs::SetString(userLanguagePrefName, platform::SystemLanguageName(lang));
  currentLocalization.language = lang;
  platform::AdNetwork::SetLanguage(lang);  // the adverts' own texts follow the game's
  currentLocalization.dictionary.clear();
  for (const auto& asset : localeTextAssets) {
    if (!asset) continue;
    // A text without a translation still gets an entry, holding kEmptyString, so a lookup returns
    // that marker and does not log the key as missing. emplace leaves an existing entry untouched,
    // which is why the first of two equal names wins.
    const std::string* value = asset->Find(lang);
    if (!currentLocalization.dictionary.emplace(asset->name, value ? *value : kEmptyString).second)
      platform::Log::Error("Localized text '" + asset->name + "' is configured twice; the first one is kept");
  }
}

void LocalizationManager::LocaleChanged(const platform::Locale& locale) {
  userLanguage = locale.language;
  BuildLocalizationDictionary(locale.language);
  // Listeners run last, so a LocalizedLabel that refreshes on this event can already read the
  // rebuilt table.
  if (!OnLocaleChange.Empty()) OnLocaleChange.Invoke();
}

std::string LocalizationManager::GetLocalizedString(std::string_view key) const {
  auto it = currentLocalization.dictionary.find(std::string(key));
  if (it != currentLocalization.dictionary.end()) return it->second;
  platform::Log::Error("Localized text '" + std::string(key) + "' is not in the " +
                       std::string(platform::SystemLanguageName(currentLocalization.language)) + " table");
  return std::string(key);
}

void LocalizationManager::EnsureTable() {
  // With no assets a build would leave the table empty, and every Text call would store the
  // language and tell the adverts again.
  if (!currentLocalization.dictionary.empty() || localeTextAssets.empty()) return;
  LoadSavedLanguage();
  BuildLocalizationDictionary(userLanguage);
}

std::string LocalizationManager::TextInDeviceLanguage(std::string_view key) {
  if (LocalizationManager* manager = Instance.Get())
    if (!manager->currentLocalization.dictionary.empty()) return manager->GetLocalizedString(key);
  // Loaded on the first call that finds no filled manager table, then kept for the rest of the
  // run.
  static const std::vector<std::shared_ptr<const platform::LocalizedText>> table = platform::LocalizedText::LoadTable();
  const platform::SystemLanguage language = platform::DeviceSystemLanguage() == platform::SystemLanguage::Russian
                                                ? platform::SystemLanguage::Russian
                                                : platform::SystemLanguage::English;
  // On a Russian device a text with only an English value gives the English one; a French device
  // asks for English from the start. A text with neither ends in the logged error and returns its
  // key.
  for (const auto& text : table)
    if (text && text->name == key) {
      if (const std::string* value = text->Find(language)) return *value;
      if (const std::string* value = text->Find(platform::SystemLanguage::English)) return *value;
    }
  platform::Log::Error("Localized text '" + std::string(key) + "' is not in the text table");
  return std::string(key);
}

std::string LocalizationManager::Text(std::string_view key) {
  LocalizationManager* manager = Instance.Get();
  if (!manager) {
    platform::Log::Error("Localized text '" + std::string(key) + "' asked for with no localization manager");
    return std::string(key);
  }
  manager->EnsureTable();
  return manager->GetLocalizedString(key);
}

LocalizationManager* LocalizationManager::Create(platform::Transform* parent, LanguageChangeType type) {
  auto* go = platform::GameObject::Create("LocalizationManager", parent);
  // The mode and the assets are set after the component is added. Awake needs neither of them;
  // Start and EnsureTable read both.
  auto* manager = go->AddComponent<LocalizationManager>();
  manager->lngChangeType = type;
  manager->localeTextAssets = platform::LocalizedText::LoadTable();
  return manager;
}

}  // namespace services
