/*
 * Turns a JSON table into shared, read-only texts and looks up a text's value by language.
 * LoadTable fetches the resource and hands it to ParseTable, which checks the version, then takes
 * the entries one at a time, so a bad entry costs only itself.
 */
#include "platform/localization/localized_text.h"

#include <unordered_set>

#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"

namespace platform {

const std::string* LocalizedText::Find(SystemLanguage language) const {
  for (const Item& item : items)
    if (item.language == language) return &item.value;
  return nullptr;
}

std::vector<std::shared_ptr<const LocalizedText>> LocalizedText::LoadTable(std::string_view path) {
  auto data = Resources::Load<JsonData>(path);
  if (!data) {
    Log::Error("Localized text table '" + std::string(path) + "' is missing or unreadable");
    return {};
  }
  return ParseTable(*data);
}

std::vector<std::shared_ptr<const LocalizedText>> LocalizedText::ParseTable(const JsonData& data) {
  std::vector<std::shared_ptr<const LocalizedText>> out;
  DataReader root(data);
  if (!root.CheckVersion(1)) return out;
  root.WarnUnknownKeys({"version", "texts"});
  DataReader texts = root.Child("texts");
  // Only the type is checked: an empty array is a valid table and gives an empty result with no
  // error.
  if (!texts.Value().is_array()) {
    root.Error("texts", "expected an array of texts");
    return out;
  }
  std::unordered_set<std::string> names;
  for (std::size_t i = 0; i < texts.Size(); ++i) {
    DataReader entry = texts.Element(i);
    entry.WarnUnknownKeys({"name", "values"});
    auto text = std::make_shared<LocalizedText>();
    if (!entry.Read("name", text->name, true)) continue;
    if (text->name.empty()) {
      entry.Error("name", "must not be empty");
      continue;
    }
    // One insert both tests and records the name: second is false when the name was already in the
    // set.
    if (!names.insert(text->name).second) {
      entry.Error("name", "'" + text->name + "' is used twice; the first one is kept");
      continue;
    }
    DataReader values = entry.Child("values");
    if (!values.Value().is_object()) {
      entry.Error("values", "expected an object of language names and texts");
      continue;
    }
    for (auto it = values.Value().begin(); it != values.Value().end(); ++it) {
      Item item;
      // "Unknown" is a name the parser accepts, so it has to be refused separately.
      if (!ParseSystemLanguage(it.key(), item.language) || item.language == SystemLanguage::Unknown) {
        values.Warning(it.key(), "is not a language name; skipped");
        continue;
      }
      if (!values.Read(it.key(), item.value)) continue;  // logged: not a string
      text->items.push_back(std::move(item));
    }
    // A text is kept even if none of its values was usable; Find then returns null for every
    // language. From here on it is shared as const, so holders of the table cannot change it.
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace platform
