#pragma once
// The upgrade shop's data: the shop items (each a lockable item, such as a look of the
// sequins) and, for each, its own copies of the upgrade categories. Each category keeps its
// level under "ShopItem" + item index + "_" + name + "_LVL" and each bought level under that
// key + "_" + level + "_Bought"; level changes are flushed to storage at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Sprite;
}

namespace economy {

class LockItem;

enum class UpgradeLvlUpType { IncrementLvl = 0, CustomLvl = 1 };
enum class UpgradeButtonStatus { AvailableForBuy = 0, Locked = 1, Bought = 2 };

struct UpgradeIcons {
  std::shared_ptr<platform::Sprite> iconOn, iconOff;
};

// One category of one shop item.
struct Upgrade {
  UpgradeLvlUpType lvlUpType = UpgradeLvlUpType::IncrementLvl;
  std::string name = "Upgrade";
  std::shared_ptr<platform::Sprite> categoryIcon;
  int lvl = 0;
  int minLvl = 0, maxLvl = 5;  // maxLvl is also the number of level buttons
  int basicUpgradePrice = 200;
  int currentUpgradePrice = 0;  // price of the next level
  std::vector<UpgradeIcons> upgradeIcons;  // one per level
  int shopItemIndex = 0;
  std::string prefKey = "test";

  // basicUpgradePrice x (1 + (level + 1)^2); a price past the int range is capped (logged at
  // set-up) and a price of zero or less means the level is not for sale.
  int PriceOf(int level) const;
  void Init(int index);
  void LvlUp() { SetLvl(lvl + 1); }
  void LvlDown() { SetLvl(lvl - 1); }
  void SetLvl(int level);
  std::string BoughtKey(int level) const { return prefKey + "_" + std::to_string(level) + "_Bought"; }
};

struct ShopItem {
  platform::Ref<LockItem> item;
  std::vector<Upgrade> itemUpgrades;
  int index = -1;  // the item's itemIndex; without a lock the configured index, else its position

  Upgrade* GetUpgradeByIndex(int c);
  const Upgrade* GetUpgradeByIndex(int c) const;
  UpgradeLvlUpType GetLvlUpTypeByIndex(int c) const;
  UpgradeIcons GetUpgradeIconByIndex(int c, int level) const;
  UpgradeButtonStatus UpgradeLvlStatusByIndex(int c, int level) const;
  int GetUpgradeLvlPriceByIndex(int c, int level) const;
  void UpgradeByIndex(int c);
  void DowngradeByIndex(int c);
  void SetUpgradeLvlByIndex(int c, int level);
};

class ShopCore : public platform::Component {
 public:
  static inline platform::Ref<ShopCore> Instance;

  std::vector<Upgrade> upgradeList;  // the category templates
  std::vector<ShopItem> shopItems;

  ShopItem* GetShopItemByIndex(int index);
  // The shop item's index, then the current level of each of its categories in order; empty
  // for an index with no shop item.
  std::vector<int> GetResultIndexesByIndex(int index) const;
  // Gives every shop item its copies of the templates, with their stored levels.
  void Setup();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace economy
