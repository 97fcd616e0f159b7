#pragma once
// One language's string table: text name -> translated text.
#include <string>
#include <unordered_map>

#include "platform/localization/system_language.h"

namespace services {

class LocalizationStrings {
 public:
  platform::SystemLanguage language = platform::SystemLanguage::English;
  std::unordered_map<std::string, std::string> dictionary;
};

}  // namespace services
