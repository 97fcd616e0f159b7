#pragma once
// One language the game is translated into: its code in the settings file ("en"), the
// device-language value it stands for, and the name a language chooser shows ("Русский").
#include <string>

#include "platform/localization/system_language.h"

namespace platform {

struct Locale {
  std::string code;
  SystemLanguage language = SystemLanguage::Unknown;
  std::string displayName;

  friend bool operator==(const Locale& a, const Locale& b) { return a.code == b.code; }
};

}  // namespace platform
