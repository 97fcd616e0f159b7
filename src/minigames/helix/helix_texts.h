#pragma once
// The helix screens' texts, by name from the game's text table: through the localization
// manager once it has built its table, and straight from the table in the device's language
// before that (while the scene is being assembled).
#include <string>
#include <string_view>

#include "services/localization_manager.h"

namespace helix {

inline std::string HelixText(std::string_view key) {
  return services::LocalizationManager::TextInDeviceLanguage(key);
}

}  // namespace helix
