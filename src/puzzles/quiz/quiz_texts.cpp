/*
 * Looks up a text by name in a table that is loaded on the first call and shared by later ones.
 */
#include "puzzles/quiz/quiz_texts.h"

#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/localization/localized_text.h"
#include "platform/localization/system_language.h"

namespace quiz {

std::string DeviceText(std::string_view key) {
  static std::vector<std::shared_ptr<const platform::LocalizedText>> table;
  if (table.empty()) table = platform::LocalizedText::LoadTable();
  const platform::SystemLanguage language = platform::DeviceSystemLanguage() == platform::SystemLanguage::Russian
                                                ? platform::SystemLanguage::Russian
                                                : platform::SystemLanguage::English;
  for (const auto& text : table)
    if (text && text->name == key) {
      // A Russian device falls back to English when the entry has no Russian text. If no entry
      // gives either, the error is logged and the key itself is returned, so the caller still has
      // something to show.
      if (const std::string* value = text->Find(language)) return *value;
      if (const std::string* value = text->Find(platform::SystemLanguage::English)) return *value;
    }
  platform::Log::Error("Localized text '" + std::string(key) + "' is not in the text table");
  return std::string(key);
}

}  // namespace quiz
