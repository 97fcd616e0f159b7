/*
 * Reads the store's scene settings and lock-item categories from a JSON file, checking values as
 * it goes. Load works from the root down through ReadSettings and ReadSlot, which start from
 * default-filled structs and overwrite only what reads correctly. Most faults are logged and
 * reading goes on; a missing file, a wrong version or a categories value that is no array ends the
 * load. SettingsFor and ApplyTo then carry a scene's settings into the store.
 */
#include "economy/lock_catalogue.h"

#include <cmath>
#include <memory>

#include "economy/rewarded_video_controller.h"
#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"

namespace economy {

using platform::DataReader;

namespace {

// Reads into a copy first, so a missing or too small value leaves the field's default standing: a
// price of -5 against a bound of 0 is logged and the slot keeps 100.
void ReadAtLeast(const DataReader& r, std::string_view key, int& field, int bound) {
  int value = field;
  if (!r.Read(key, value)) return;
  if (value < bound) {
    r.Error(key, "must be at least " + std::to_string(bound));
    return;
  }
  field = value;
}

CurrencyStoreSettings ReadSettings(const DataReader& r) {
  CurrencyStoreSettings s;
  r.WarnUnknownKeys({"useCustomCurrency", "startCurrency", "startCristals", "debug", "noLockItems",
                     "autogenerateShopPrices", "dontUseMultipliers", "itemsRewardMultiplier", "videoRewardAmount",
                     "videoRewardAmountCristals", "freeRewardAmount"});
  r.Read("useCustomCurrency", s.useCustomCurrency);
  ReadAtLeast(r, "startCurrency", s.startCurrency, 0);
  ReadAtLeast(r, "startCristals", s.startCristals, 0);
  r.Read("debug", s.debug);
  r.Read("noLockItems", s.noLockItems);
  r.Read("autogenerateShopPrices", s.autogenerateShopPrices);
  r.Read("dontUseMultipliers", s.dontUseMultipliers);
  ReadAtLeast(r, "videoRewardAmount", s.videoRewardAmount, 0);
  ReadAtLeast(r, "videoRewardAmountCristals", s.videoRewardAmountCristals, 0);
  ReadAtLeast(r, "freeRewardAmount", s.freeRewardAmount, 0);
  std::vector<float> table;
  if (r.Read("itemsRewardMultiplier", table)) {
    bool ok = true;
    // The table is taken whole or not at all, as dropping single entries would shift the later
    // ones. After a bad entry the optional stays empty and ApplyTo leaves the store's own table in
    // place.
    for (float m : table) ok = ok && std::isfinite(m) && m >= 0.0f;
    if (ok)
      s.itemsRewardMultiplier = std::move(table);
    else
      r.Error("itemsRewardMultiplier", "every multiplier must be a number of at least 0");
  }
  return s;
}

ListItem ReadSlot(const DataReader& r) {
  ListItem slot;
  if (!r.Value().is_object()) {
    r.Error("", "expected an object; the slot keeps the default settings");
    // Returning a default slot instead of skipping it keeps the following slots on their indexes.
    return slot;
  }
  r.WarnUnknownKeys({"typeLock", "typeCurrency", "lockOnStart", "useChoice", "levelNumber", "price"});
  r.Read("typeLock", slot.typeLock);
  r.Read("typeCurrency", slot.typeCurrency);
  r.Read("lockOnStart", slot.lockOnStart);
  r.Read("useChoice", slot.useChoice);
  r.Read("levelNumber", slot.levelNumber);
  ReadAtLeast(r, "price", slot.price, 0);
  return slot;
}

}  // namespace

void CurrencyStoreSettings::ApplyTo(RewardedVideoController& store) const {
  store.useCustomCurrency = useCustomCurrency;
  store.startCurrency = startCurrency;
  // The amount goes straight into the store's crystals, unlike the coins, which have a separate
  // start field.
  store.cristals = startCristals;
  store.debug = debug;
  store.noLockItems = noLockItems;
  store.autogenerateShopPrices = autogenerateShopPrices;
  store.dontUseMultipliers = dontUseMultipliers;
  if (itemsRewardMultiplier) store.itemsRewardMultiplier = *itemsRewardMultiplier;
  store.videoRewardAmount = videoRewardAmount;
  store.videoRewardAmountCristals = videoRewardAmountCristals;
  store.freeRewardAmount = freeRewardAmount;
}

bool LockCatalogue::Load(std::string_view path) {
  // Clearing first keeps a reload from mixing old entries with new ones, also when it fails early.
  categories.clear();
  scenes.clear();
  // Has to run before any slot is read, because typeLock and typeCurrency are given as names in
  // the file.
  RegisterEconomyEnumNames();
  std::shared_ptr<platform::JsonData> data = platform::Resources::Load<platform::JsonData>(path);
  if (!data) {
    platform::Log::Error("Lock items: no data file \"" + std::string(path) + "\"; the catalogue is empty");
    return false;
  }
  DataReader root(*data);
  if (!root.CheckVersion(kVersion)) return false;
  root.WarnUnknownKeys({"version", "scenes", "categories"});

  DataReader sceneTable = root.Child("scenes");
  if (sceneTable.Value().is_object()) {
    for (const auto& [name, value] : sceneTable.Value().items()) {
      (void)value;
      scenes[name] = ReadSettings(sceneTable.Child(name));
    }
  } else if (!sceneTable.IsNull()) {
    root.Error("scenes", "expected an object of scene names");
  }

  DataReader list = root.Child("categories");
  if (!list.Value().is_array()) {
    root.Error("categories", "expected an array");
    return false;
  }
  for (std::size_t c = 0; c < list.Size(); ++c) {
    DataReader cat = list.Element(c);
    ListOfList category;
    if (!cat.Value().is_object()) {
      // Kept as an empty category: later categories' indexes depend on the position.
      cat.Error("", "expected an object; the category is left empty");
      categories.push_back(std::move(category));
      continue;
    }
    cat.WarnUnknownKeys({"name", "startingIndex", "slots"});
    cat.Read("name", category.name);
    ReadAtLeast(cat, "startingIndex", category.startingIndex, 0);
    DataReader slots = cat.Child("slots");
    if (!slots.IsNull() && !slots.Value().is_array()) cat.Error("slots", "expected an array");
    for (std::size_t p = 0; p < slots.Size(); ++p) category.listItems.push_back(ReadSlot(slots.Element(p)));
    categories.push_back(std::move(category));
  }
  // Two slots with one index would share their unlocked state.
  std::map<int, std::size_t> owner;
  for (std::size_t c = 0; c < categories.size(); ++c)
    for (std::size_t p = 0; p < categories[c].listItems.size(); ++p) {
      // Each category's range is offset by 100 per position: starting index 1, category 2 and slot
      // 5 give 1 + 200 + 5 = 206. A category with more than 100 slots can therefore run into the
      // next: with both starting at 1, slot 100 of category 0 and slot 0 of category 1 both get
      // 101.
      int index = categories[c].startingIndex + 100 * static_cast<int>(c) + static_cast<int>(p);
      // The first category to use an index stays its owner, so later clashes are reported against
      // it. A clash is logged but does not fail the load.
      auto [it, fresh] = owner.emplace(index, c);
      if (!fresh && it->second != c)
        root.Error("categories", "categories " + std::to_string(it->second) + " and " + std::to_string(c) +
                                     " both use item index " + std::to_string(index));
    }
  return true;
}

CurrencyStoreSettings LockCatalogue::SettingsFor(std::string_view scene) const {
  auto it = scenes.find(scene);
  // An unknown scene gets a default-constructed settings object, not an error.
  return it != scenes.end() ? it->second : CurrencyStoreSettings{};
}

}  // namespace economy
