#pragma once
// A screen text of the glass game from the text table, in the game's language.
#include <string>
#include <string_view>

#include "services/localization_manager.h"

namespace glass {

inline std::string GlassText(std::string_view key) {
  return services::LocalizationManager::TextInDeviceLanguage(key);
}

}  // namespace glass
