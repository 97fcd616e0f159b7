#pragma once
// One level button of an upgrade category, sold as a shop lock item through the store's buy
// dialog. An IncrementLvl row sells only the level equal to the current one (lower levels show
// bought, higher ones locked); a CustomLvl row sells each level once and lets the player pick
// any bought level (its level 0 is free). The inherited itemIndex is the button's level and
// localLockUI its price overlay; the button keeps no state beyond what InitLockItem reloads.
#include <string>

#include "economy/lock_item.h"
#include "economy/shop_core.h"

namespace platform {
class UILabel;
}

namespace economy {

// The screen that shows the level buttons; the shop screen registers itself here.
class IUpgradeScreen {
 public:
  virtual ~IUpgradeScreen() = default;
  virtual void RepaintUpgradeButtons(bool closeSubmenu) = 0;
  static inline IUpgradeScreen* current = nullptr;
};

class UpgradeButton : public LockItem {
 public:
  // Raised on every press with the category and the level.
  static inline platform::Event<int, int> OnUpgradeButtonPress;

  bool hidePriceOnUnavailable = false;
  ShopItem* shopItem = nullptr;  // owned by the shop core, which outlives the screen
  UpgradeButtonStatus buttonStatus = UpgradeButtonStatus::Locked;
  TypeOfCurrency currencyType = TypeOfCurrency::Coins;
  platform::Ref<platform::UILabel> priceLabel;
  platform::Ref<platform::UISprite> upgradeIcon;
  platform::Ref<platform::GameObject> currentUI;
  int itemCategoryIndex = 0;
  UpgradeLvlUpType lvlUpType = UpgradeLvlUpType::IncrementLvl;
  std::string prefKey;

  // Binds the button to level newIndex of category categoryIndex of newShopItem and shows the
  // stored state.
  void InitLockItem(int categoryIndex, int newIndex, ShopItem* newShopItem);
  // Refreshes a bound button (what enabling it does).
  void InitLockItem() override;
  void Buy() override;
  void Unlock() override;
  void OnPress();
  void SelectItem();
  void ShowUpgradeBuyDialog();
  void UpdateButtonStatus();
  void UpdateIcon();
  void SetItemPrice(int newPrice);
  void UpdateLockUI();

 protected:
  void OnCloned(const platform::CloneMap& map) override;

 private:
  Upgrade* Category() const;
};

}  // namespace economy
