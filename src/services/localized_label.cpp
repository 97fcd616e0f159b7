/*
 * Turns a key into text in the language GameSettings reports and writes it to the UILabel on the
 * same object. SetKey, OnEnable and the locale event all go through Refresh, so argument is put in
 * at one place.
 */
#include "services/localized_label.h"

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/localization/localized_text.h"
#include "platform/ui/ui_label.h"
#include "services/game_settings.h"
#include "services/localization_manager.h"

namespace services {

std::string LocalizedLabel::Text(std::string_view key) {
  const platform::SystemLanguage language = GameSettings::EffectiveLanguage();
  if (const LocalizationManager* manager = LocalizationManager::Instance.Get()) {
    const LocalizationStrings& table = manager->GetCurrentLocalization();
    // A table in another language or without the key is passed over, so GetLocalizedString is
    // asked only for keys it holds and logs no error here.
    if (table.language == language && table.dictionary.count(std::string(key))) return manager->GetLocalizedString(key);
  }
  static const std::vector<std::shared_ptr<const platform::LocalizedText>> file = platform::LocalizedText::LoadTable();
  for (const auto& text : file) {
    if (!text || text->name != key) continue;
    if (const std::string* value = text->Find(language)) return *value;
    return LocalizationManager::kEmptyString;
  }
  platform::Log::Error("Localized text '" + std::string(key) + "' is not in the table");
  return std::string(key);
}

void LocalizedLabel::SetKey(std::string_view newKey) {
  key = std::string(newKey);
  Refresh();
}

void LocalizedLabel::Refresh() {
  auto* label = GetComponent<platform::UILabel>();
  if (!label || key.empty()) return;
  std::string text = Text(key);
  // Only the first "{0}" is replaced: "Level {0}" with argument "7" shows "Level 7".
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
  label->SetText(text);
}

void LocalizedLabel::OnEnable() {
  Refresh();
  // The handle check keeps one subscription per label; OnDisable clears it so the next activation
  // can subscribe again.
  if (!localeHandle) localeHandle = LocalizationManager::OnLocaleChange.Add([this] { Refresh(); });
}

void LocalizedLabel::OnDisable() {
  if (localeHandle) LocalizationManager::OnLocaleChange.Remove(localeHandle);
  localeHandle = {};
}

LocalizedLabel* LocalizedLabel::Attach(platform::UILabel* label, std::string_view key, std::string_view argument) {
  auto* localized = label->gameObject->AddComponent<LocalizedLabel>();
  // argument must be set before SetKey, which refreshes the label at once.
  localized->argument = std::string(argument);
  localized->SetKey(key);
  return localized;
}

}  // namespace services
