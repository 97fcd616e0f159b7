/*
 * Finds a screen text by its key, through the localization manager once that has a dictionary and
 * otherwise straight from the text table.
 */
#include "minigames/glass/glass_texts.h"

#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/localization/localized_text.h"
#include "platform/localization/system_language.h"
#include "services/localization_manager.h"

namespace glass {

std::string GlassText(std::string_view key) {
  if (services::LocalizationManager* manager = services::LocalizationManager::Instance.Get())
    if (!manager->currentLocalization.dictionary.empty()) return manager->GetLocalizedString(key);
  // Loaded on the first call that gets this far and kept for the rest of the process.
  static const std::vector<std::shared_ptr<const platform::LocalizedText>> table = platform::LocalizedText::LoadTable();
  const platform::SystemLanguage language = platform::DeviceSystemLanguage() == platform::SystemLanguage::Russian
                                                ? platform::SystemLanguage::Russian
                                                : platform::SystemLanguage::English;
  for (const auto& text : table)
    if (text && text->name == key) {
      if (const std::string* value = text->Find(language)) return *value;
      // A text without the device's language falls back to English; if that is missing too, the
      // key itself is returned and logged.
      if (const std::string* value = text->Find(platform::SystemLanguage::English)) return *value;
    }
  platform::Log::Error("Localized text '" + std::string(key) + "' is not in the text table");
  return std::string(key);
}

}  // namespace glass
