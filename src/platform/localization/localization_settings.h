#pragma once
// The translation package's settings: the languages the game ships, in order (read from
// assets/Localization/Settings.json on first use), and the current language, whose changes
// are announced to every listener of selectedLocaleChanged with the new language.
//
// The list always holds English first and Russian second: a missing or broken settings file
// is logged and replaced by exactly that list.
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/localization/locale.h"

namespace platform {

class LocalizationSettings {
 public:
  static constexpr std::string_view kPath = "Localization/Settings";

  // Reads the settings file now; false (logged) when the built-in list had to be used.
  static bool Load(std::string_view path = kPath);
  static const std::vector<Locale>& AvailableLocales();
  // The locale of the list for that language, or null.
  static const Locale* FindLocale(SystemLanguage language);

  // The current language; the first available one until something selects another.
  static const Locale& SelectedLocale();
  // Selects a locale of the list (matched by code) and raises selectedLocaleChanged when that
  // changes the selection. A locale that is not in the list is refused with an error line.
  static bool SetSelectedLocale(const Locale& locale);

  static inline Event<const Locale&> selectedLocaleChanged;

  // Forgets the loaded list and the selection (the next use loads again); listeners stay.
  static void Reset();
};

}  // namespace platform
