/*
 * Keeps one shared list of languages plus an optional index of the current one, filled on first
 * use. Load builds the list from the JSON resource entry by entry, swaps in the built-in English
 * and Russian pair when the result is unusable, then finds the earlier selection again by its
 * code. The accessors load on demand, so callers need no set-up call, and SetSelectedLocale tells
 * listeners about a real change. References and pointers handed out point into the shared list and
 * stay valid only until the next Load or Reset.
 */
#include "platform/localization/localization_settings.h"

#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

struct SettingsState {
  bool loaded = false;
  std::vector<Locale> locales;
  std::optional<std::size_t> selected;  // index into locales; none = the first
};

// A function-local static is built on the first call, so code that runs during static
// initialisation can use it too.
SettingsState& State() {
  static SettingsState s;
  return s;
}

std::vector<Locale> BuiltInLocales() {
  return {Locale{"en", SystemLanguage::English, "English"},
          Locale{"ru", SystemLanguage::Russian, "Русский"}};
}

// The list from the file, or nothing when the file is missing or holds no usable entry.
std::vector<Locale> ReadLocales(std::string_view path, bool& ok) {
  std::vector<Locale> out;
  ok = false;
  auto data = Resources::Load<JsonData>(path);
  if (!data) {
    Log::Error("Localization settings '" + std::string(path) + "' is missing or unreadable");
    return out;
  }
  DataReader root(*data);
  if (!root.CheckVersion(1)) return out;
  root.WarnUnknownKeys({"version", "locales"});
  DataReader list = root.Child("locales");
  if (list.Size() == 0) {
    root.Error("locales", "expected a non-empty array of languages");
    return out;
  }
  for (std::size_t i = 0; i < list.Size(); ++i) {
    DataReader entry = list.Element(i);
    entry.WarnUnknownKeys({"code", "language", "name"});
    Locale locale;
    std::string languageName;
    if (!entry.Read("code", locale.code, true) || !entry.Read("language", languageName, true)) continue;
    if (locale.code.empty()) {
      entry.Error("code", "must not be empty");
      continue;
    }
    // The second test is needed because the name "Unknown" itself parses successfully.
    if (!ParseSystemLanguage(languageName, locale.language) || locale.language == SystemLanguage::Unknown) {
      entry.Error("language", "'" + languageName + "' is not a language name");
      continue;
    }
    // Code and language must both be unique: SetSelectedLocale searches by code and FindLocale by
    // language, and each stops at the first match. After {"en", English}, an entry {"en-GB",
    // English} is dropped.
    bool duplicate = false;
    for (const Locale& seen : out) duplicate = duplicate || seen.code == locale.code || seen.language == locale.language;
    if (duplicate) {
      entry.Error("code", "'" + locale.code + "' is listed twice; the first entry is kept");
      continue;
    }
    locale.displayName = entry.Get("name", languageName);
    out.push_back(std::move(locale));
  }
  ok = !out.empty();
  return out;
}

void EnsureLoaded() {
  if (!State().loaded) LocalizationSettings::Load();
}

}  // namespace

bool LocalizationSettings::Load(std::string_view path) {
  SettingsState& s = State();
  bool ok = false;
  std::vector<Locale> locales = ReadLocales(path, ok);
  // The game's texts are written for this order; a list that breaks it would show the wrong
  // language for a Russian device.
  if (ok && (locales.size() < 2 || locales[0].language != SystemLanguage::English ||
             locales[1].language != SystemLanguage::Russian)) {
    Log::Error("Localization settings '" + std::string(path) +
               "': the languages must start with English and Russian; using the built-in list");
    ok = false;
  }
  if (!ok) locales = BuiltInLocales();
  // The code is copied out before the list is replaced, since an index means nothing in another
  // list. If "ru" moves from index 1 to 2, the loop below selects 2; if it is gone, selected stays
  // unset.
  std::string previous = s.selected && *s.selected < s.locales.size() ? s.locales[*s.selected].code : "";
  s.locales = std::move(locales);
  s.selected.reset();
  for (std::size_t i = 0; i < s.locales.size(); ++i)
    if (s.locales[i].code == previous) s.selected = i;
  // Set after a fallback too, so a broken file is not read and logged again on every access.
  s.loaded = true;
  return ok;
}

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
  EnsureLoaded();
  return State().locales;
}

const Locale* LocalizationSettings::FindLocale(SystemLanguage language) {
  for (const Locale& l : AvailableLocales())
    if (l.language == language) return &l;
  return nullptr;
}

const Locale& LocalizationSettings::SelectedLocale() {
  EnsureLoaded();
  SettingsState& s = State();
  // Index 0 exists because Load leaves at least two locales in the list.
  return s.locales[s.selected.value_or(0)];
}

bool LocalizationSettings::SetSelectedLocale(const Locale& locale) {
  EnsureLoaded();
  SettingsState& s = State();
  for (std::size_t i = 0; i < s.locales.size(); ++i) {
    if (s.locales[i].code != locale.code) continue;
    // An unset selection counts as index 0, so choosing the first locale at the start raises no
    // event.
    std::size_t before = s.selected.value_or(0);
    // Stored before Invoke, so a listener that calls SelectedLocale already gets the new language.
    s.selected = i;
    if (before != i) {
      Locale current = s.locales[i];  // a listener may reload the list
      selectedLocaleChanged.Invoke(current);
    }
    return true;
  }
  Log::Error("Locale '" + locale.code + "' is not one of the available languages");
  return false;
}

void LocalizationSettings::Reset() {
  SettingsState& s = State();
  s.loaded = false;
  s.locales.clear();
  s.selected.reset();
}

}  // namespace platform
