/*
 * Reads the picture catalogue from a JSON resource into selectItems, where the slot number is the
 * category index and the place in settingsList is the tile index. Load starts by emptying the old
 * data and gives false only when the file, its version or the categories array fails. A bad
 * category is reported and skipped, and the rest still load.
 */
#include "shell/select_items_settings.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"

namespace shell {

using platform::DataReader;

bool SelectItemsSettings::Load(std::string_view path) {
  selectItems.clear();
  auto data = platform::Resources::Load<platform::JsonData>(path);
  if (!data) {
    platform::Log::Error("Catalogue: no data file \"" + std::string(path) + "\"; the picture lists are empty");
    return false;
  }
  DataReader root(*data);
  if (!root.CheckVersion(kVersion)) return false;
  DataReader list = root.Child("categories");
  if (!list.Value().is_array()) {
    root.Error("categories", "expected an array of categories");
    return false;
  }
  for (std::size_t c = 0; c < list.Size(); ++c) {
    DataReader cat = list.Element(c);
    const std::string at = "categories[" + std::to_string(c) + "]";
    if (!cat.Value().is_object()) {
      root.Error(at, "expected an object; the category is left out");
      continue;
    }
    // Without an "index" field the position counts, so the third category gets 2.
    int index = static_cast<int>(c);
    cat.Read("index", index);
    // The index is a Game::Mode value: a few, never thousands.
    if (index < 0 || index > kMaxCategory) {
      cat.Error("index", "must be 0 to " + std::to_string(kMaxCategory) + "; the category is left out");
      continue;
    }
    // The vector grows to reach the index: index 3 in an empty list makes four slots, of which 0
    // to 2 stay blank unless named later. The reference below is taken after this, since resizing
    // may move the elements.
    if (static_cast<std::size_t>(index) >= selectItems.size()) selectItems.resize(static_cast<std::size_t>(index) + 1);
    SelectItemSettings& category = selectItems[static_cast<std::size_t>(index)];
    if (!category.name.empty() || !category.settingsList.empty())
      cat.Warning("index", "category " + std::to_string(index) + " is named twice; the later one is kept");
    category = {};
    cat.Read("folder", category.name, true);
    DataReader pairs = cat.Child("pairs");
    if (!pairs.IsNull() && !pairs.Value().is_array()) cat.Error("pairs", "expected an array");
    for (std::size_t i = 0; i < pairs.Size(); ++i) {
      DataReader pair = pairs.Element(i);
      SelectItemSettings::Settings names;
      if (!pair.Value().is_object()) {
        cat.Error("pairs[" + std::to_string(i) + "]", "expected an object; the tile keeps no pictures");
      } else {
        pair.Read("firstSide", names.firstSide, true);
        pair.Read("secondSide", names.secondSide, true);
      }
      // Pushed even when the element was bad, so later pairs keep their tile numbers.
      category.settingsList.push_back(std::move(names));
    }
  }
  return true;
}

}  // namespace shell
