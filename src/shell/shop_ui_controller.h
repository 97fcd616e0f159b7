#pragma once
// The upgrade shop's screen: a carousel of the shop items (one on show at a time) and, for the
// item on show, a row of level buttons per upgrade category, each row a drop-down under its
// category button. The upgrade area is hidden while the item on show is locked and appears
// when any lock item unlocks. Buttons are made from templates (useShopItemsGenerator) or are
// the configured ones.
#include <vector>

#include "economy/category_button.h"
#include "economy/shop_core.h"
#include "economy/upgrade_button.h"
#include "shell/select_script.h"

namespace shell {

struct ListOfUpgradeButtonLists {
  std::vector<platform::Ref<economy::UpgradeButton>> upgradeButtons;
};

class ShopUIController : public SelectScript, public economy::IUpgradeScreen {
 public:
  static inline platform::Ref<ShopUIController> Instance;

  bool useShopItemsGenerator = true;
  platform::Ref<platform::GameObject> categoryContainer;  // holds a grid or table of categories
  // Templates: the category button (a CategoryButton whose subitems hold a grid) and the two
  // level buttons (an UpgradeButton each).
  platform::Ref<platform::GameObject> categoryButtonTemplate, simpleButtonTemplate, selectableButtonTemplate;
  std::vector<platform::Ref<economy::CategoryButton>> categoryButtons;
  std::vector<ListOfUpgradeButtonLists> upgradeButtons;
  platform::Ref<economy::LockItem> currentLockItem;
  platform::Ref<economy::ShopCore> shopCore;

  void RepaintUpgradeButtons(bool closeSubmenu) override;
  void UpdateUpgradeButtons();
  void SwitchLeft() override;
  void SwitchRight() override;
  // The shop item on show, or null.
  economy::ShopItem* ShopItemOnShow() const;

 protected:
  void Setup() override;
  void FirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildButtons();
  void OnAnyUnlock(int index);
};

}  // namespace shell
