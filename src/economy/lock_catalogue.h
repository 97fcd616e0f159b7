#pragma once
// The configured data of the currency store, kept in assets/Data/lock_items.json:
//
//   {"version": 1,
//    "scenes": {"Main": {"useCustomCurrency": true, "startCurrency": 300, ...}},
//    "categories": [{"name": "Hard", "startingIndex": 1,
//                    "slots": [{"typeLock": "Shop", "typeCurrency": "Coins", "lockOnStart": true,
//                               "useChoice": false, "levelNumber": 10, "price": 1000}, ...]}]}
//
// A slot's position is part of its persistent index, so a bad slot is never dropped: a bad
// value keeps that field's default (logged with the file and key) and the slot keeps its place.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/list_of_list.h"

namespace economy {

class RewardedVideoController;

// Per-scene settings of the store (the values its scene object is configured with).
struct CurrencyStoreSettings {
  bool useCustomCurrency = false;
  int startCurrency = 0;   // coins credited on first run
  int startCristals = 70;  // the configured crystal amount, credited on first run
  bool debug = false;
  bool noLockItems = false;
  bool autogenerateShopPrices = false;
  bool dontUseMultipliers = false;
  std::optional<std::vector<float>> itemsRewardMultiplier;  // the store's table when absent
  int videoRewardAmount = 2000;
  int videoRewardAmountCristals = 100;
  int freeRewardAmount = 500;

  // Writes the settings into a store that has not started yet.
  void ApplyTo(RewardedVideoController& store) const;
};

class LockCatalogue {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kPath = "Data/lock_items";

  std::vector<ListOfList> categories;
  std::map<std::string, CurrencyStoreSettings, std::less<>> scenes;

  // False when the file is missing or unusable (logged); the catalogue is then empty.
  bool Load(std::string_view path = kPath);
  // The settings of a scene; the defaults for a scene the file does not name.
  CurrencyStoreSettings SettingsFor(std::string_view scene) const;
};

}  // namespace economy
