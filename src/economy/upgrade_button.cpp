/*
 * Shows, sells and selects one upgrade level. InitLockItem loads the level's state from the shop
 * item and the preferences into buttonStatus, from which the overlays, icon and price label are
 * painted. A press selects a bought level of a free-pick row or goes to the buy dialog; Buy then
 * tests the sale again, takes the price and calls Unlock, which writes the bought mark and moves
 * the category's level. UpdateLockUI ends both paths by asking the screen to repaint its buttons.
 */
#include "economy/upgrade_button.h"

#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace economy {

using platform::GameObject;
using platform::Log;
using platform::Prefs;

void UpgradeButton::OnCloned(const platform::CloneMap& map) {
  LockItem::OnCloned(map);
  priceLabel = map.Remap(priceLabel);
  upgradeIcon = map.Remap(upgradeIcon);
  currentUI = map.Remap(currentUI);
  // The clone starts unbound: refreshing it does nothing until it is given its own category, level
  // and shop item.
  shopItem = nullptr;
}

Upgrade* UpgradeButton::Category() const { return shopItem ? shopItem->GetUpgradeByIndex(itemCategoryIndex) : nullptr; }

void UpgradeButton::InitLockItem() {
  if (shopItem) InitLockItem(itemCategoryIndex, itemIndex, shopItem);
}

void UpgradeButton::InitLockItem(int categoryIndex, int newIndex, ShopItem* newShopItem) {
  RVC = RewardedVideoController::Instance.Get();
  // Sold through the store's buy dialog, which reads the lock item's own fields.
  typeLock = TypeOfLock::Shop;
  currType = currencyType;
  itemIndex = newIndex;
  itemCategoryIndex = categoryIndex;
  shopItem = newShopItem;
  Upgrade* category = Category();
  if (!category) return;
  lvlUpType = category->lvlUpType;
  buttonStatus = shopItem->UpgradeLvlStatusByIndex(categoryIndex, newIndex);
  prefKey = category->BoughtKey(newIndex);
  // A key that was never written reads as 0, which means not bought.
  available = Prefs::GetInt(prefKey, 0) == 1;
  // Levels of a free-pick row can be bought in any order, so each one's own mark replaces the
  // status the shop item gave.
  if (lvlUpType == UpgradeLvlUpType::CustomLvl) {
    buttonStatus = available ? UpgradeButtonStatus::Bought : UpgradeButtonStatus::AvailableForBuy;
    if (newIndex == 0 && !available) {
      // The first level comes free. Only the mark is written here: the level itself is the
      // category's (0 on a fresh install), and a repaint must not move it.
      available = true;
      Prefs::SetInt(prefKey, 1);
      buttonStatus = UpgradeButtonStatus::Bought;
    }
  }
  UpdateButtonStatus();
  UpdateIcon();
  // Comes last because the price label is hidden or shown by the buttonStatus settled above.
  SetItemPrice(shopItem->GetUpgradeLvlPriceByIndex(categoryIndex, newIndex));
}

void UpgradeButton::UpdateButtonStatus() {
  GameObject* lock = localLockUI.Get();
  GameObject* current = currentUI.Get();
  auto show = [](GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
  };
  if (buttonStatus == UpgradeButtonStatus::Bought) {
    show(lock, false);
    show(current, true);
  } else if (lvlUpType == UpgradeLvlUpType::IncrementLvl) {
    // The overlay's meaning depends on the row: here it covers levels that are still locked, in a
    // free-pick row those that still have to be paid for.
    show(lock, buttonStatus == UpgradeButtonStatus::Locked);
    show(current, false);
  } else {
    show(lock, buttonStatus == UpgradeButtonStatus::AvailableForBuy);
    show(current, false);
  }
}

void UpgradeButton::UpdateIcon() {
  if (!shopItem || !upgradeIcon) return;
  UpgradeIcons icons = shopItem->GetUpgradeIconByIndex(itemCategoryIndex, itemIndex);
  const auto& image = buttonStatus == UpgradeButtonStatus::AvailableForBuy ? icons.iconOn : icons.iconOff;
  // Without an image for this state the sprite already shown stays.
  if (image) upgradeIcon->SetSprite(image);
}

void UpgradeButton::SetItemPrice(int newPrice) {
  // Kept even when there is no label, because Buy charges this field.
  price = newPrice;
  if (!priceLabel) return;
  priceLabel->SetText(std::to_string(newPrice));
  priceLabel->gameObject->SetActive(buttonStatus != UpgradeButtonStatus::Bought);
}

void UpgradeButton::OnPress() {
  // An unbought level of a free-pick row shows its price; pressing it offers it for sale.
  if (lvlUpType == UpgradeLvlUpType::CustomLvl && available)
    SelectItem();
  else
    ShowUpgradeBuyDialog();
  // Raised after the press is handled, and also when the store denied it.
  OnUpgradeButtonPress.Invoke(itemCategoryIndex, itemIndex);
}

void UpgradeButton::ShowUpgradeBuyDialog() {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  if (!store) return;
  // Drops the item of an earlier press first, so a denied press leaves no other button's item
  // selected.
  store->ClearLockItem();
  // A bought or locked level is not for sale; only the one equal to the current level is.
  if (buttonStatus != UpgradeButtonStatus::AvailableForBuy) {
    store->PlayDeny();
    return;
  }
  ShowLockDialog();
}

void UpgradeButton::Buy() {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  Upgrade* category = Category();
  if (!store || !category) return;
  // A negative price would turn the debit below into a credit, and zero would give the level away.
  if (price <= 0) {
    Log::Error("UpgradeButton " + category->name + " level " + std::to_string(itemIndex) + ": price " +
               std::to_string(price) + " is no price; not sold");
    return;
  }
  // The row may have moved on since the dialog opened: never sell a level twice.
  if (Prefs::GetInt(prefKey, 0) == 1 ||
      (lvlUpType == UpgradeLvlUpType::IncrementLvl && itemIndex != category->lvl)) {
    Log::Warning("UpgradeButton " + category->name + " level " + std::to_string(itemIndex) +
                 ": not for sale any more; nothing paid");
    return;
  }
  // Tested before the debit, so Unlock is not reached when the balance is too small.
  if (!store->CanBuy(price, currencyType)) return;
  // The index -1 keeps the reward multipliers out of the price: a level priced 500 takes 500.
  store->AddCurrency(-price, currencyType, -1);
  Unlock();
}

void UpgradeButton::Unlock() {
  Upgrade* category = Category();
  if (!category) return;
  available = true;
  Prefs::SetInt(prefKey, 1);
  // A free-pick purchase also selects the level just bought; in the other row type the category
  // advances itself.
  if (lvlUpType == UpgradeLvlUpType::CustomLvl)
    category->SetLvl(itemIndex);
  else
    category->LvlUp();
  UpdateLockUI();
}

void UpgradeButton::SelectItem() {
  Upgrade* category = Category();
  if (!category) return;
  // An unbought level leaves the category's level as it is; only the repaint follows.
  if (available) category->SetLvl(itemIndex);
  UpdateLockUI();
}

void UpgradeButton::UpdateLockUI() {
  // The screen goes first: if it binds this button again, the two updates below paint from the
  // reloaded buttonStatus.
  if (IUpgradeScreen* screen = IUpgradeScreen::current) screen->RepaintUpgradeButtons(false);
  UpdateButtonStatus();
  UpdateIcon();
}

}  // namespace economy
