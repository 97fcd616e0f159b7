#pragma once
// A translated text: a unique name (the key game code asks for, "Locale_Text_LevelPassed") and
// one value per language. Tables of them are data files under assets/Localization/:
//
//   {"version": 1,
//    "texts": [{"name": "Locale_Text_LevelPassed",
//               "values": {"English": "Level {0} passed!", "Russian": "Уровень {0} пройден!"}}]}
//
// Language keys are the names of system_language.h. A bad entry is skipped with a line naming
// the file and the key; the rest of the table loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization/system_language.h"

namespace platform {

class JsonData;

class LocalizedText {
 public:
  struct Item {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string value;
  };

  static constexpr std::string_view kTablePath = "Localization/Texts";

  std::string name;
  std::vector<Item> items;

  // The value of the first item in that language, or null.
  const std::string* Find(SystemLanguage language) const;

  // Every text of a table resource, in file order. A name seen before is skipped (logged), so
  // names stay unique. A missing or broken file gives an empty table and an error line.
  static std::vector<std::shared_ptr<const LocalizedText>> LoadTable(std::string_view path = kTablePath);
  static std::vector<std::shared_ptr<const LocalizedText>> ParseTable(const JsonData& data);
};

}  // namespace platform
