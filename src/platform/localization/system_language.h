#pragma once
// Languages as the device reports them, named the way the preference store keeps them
// ("English", "Russian"). The device gives an ISO 639 code; SystemLanguageOf maps it.
#include <string_view>

namespace platform {

enum class SystemLanguage {
  Unknown,
  Arabic,
  Bulgarian,
  Catalan,
  Chinese,
  Croatian,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Serbian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// "English", "Russian", ... ("Unknown" for Unknown).
std::string_view SystemLanguageName(SystemLanguage language);
// Exact, case-sensitive names as SystemLanguageName writes them; false for anything else.
bool ParseSystemLanguage(std::string_view name, SystemLanguage& out);
// "ru" -> Russian; an unlisted code gives Unknown.
SystemLanguage SystemLanguageOf(std::string_view isoCode);
// The language the device is set to (DeviceLanguage, including the --lang override).
SystemLanguage DeviceSystemLanguage();

}  // namespace platform
