#pragma once
// The language the device is set to, as a lower-case ISO 639 code ("en", "ru").
#include <string>
#include <string_view>

namespace platform {

// An override (the command line's --lang) wins; otherwise the first usable entry of LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG ("ru_RU.UTF-8" gives "ru"; "C" and "POSIX" are skipped); else "en".
class DeviceLanguage {
 public:
  static std::string Code();
  static bool IsRussian() { return Code() == "ru"; }
  // Accepts the same forms as the environment ("ru", "ru_RU", "pt-BR"); an empty text clears the
  // override, an unusable one is ignored with a warning.
  static void SetOverride(std::string_view code);
};

}  // namespace platform
