/*
 * Prices the upgrade levels, stores them and answers questions about them. ShopCore::Setup copies
 * the category templates into every shop item, and Init then gives each copy its storage key,
 * stored level and next price. Later level changes go through SetLvl, which keeps level, storage
 * and price in step. The lookups by index tolerate bad indexes and return a neutral result.
 */
#include "economy/shop_core.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "economy/lock_item.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace economy {

using platform::Log;
using platform::Prefs;

// With the default base of 200, level 0 costs 200 x (1 + 1) = 400 and level 4 costs 200 x (1 + 25)
// = 5200. The sum is done in 64 bits so that a base of 100000000 at level 4 is capped instead of
// wrapping.
int Upgrade::PriceOf(int level) const {
  const std::int64_t n = static_cast<std::int64_t>(level) + 1;
  const std::int64_t price = static_cast<std::int64_t>(basicUpgradePrice) * (1 + n * n);
  return static_cast<int>(std::clamp<std::int64_t>(price, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The key is built from the item index and the category name, so changing either one leaves the
// saved level behind, and two categories of one item need different names.
void Upgrade::Init(int index) {
  shopItemIndex = index;
  prefKey = "ShopItem" + std::to_string(index) + "_" + name + "_LVL";
  // Keeps the range in order, which std::clamp requires.
  if (maxLvl < minLvl) maxLvl = minLvl + 1;
  int stored = Prefs::GetInt(prefKey, minLvl);
  if (stored < minLvl || stored > maxLvl) {
    Log::Warning(prefKey + ": stored level " + std::to_string(stored) + " lies outside " + std::to_string(minLvl) +
                 ".." + std::to_string(maxLvl) + "; clamped");
    // Corrects the level in memory only; storage keeps the old number until the next SetLvl.
    stored = std::clamp(stored, minLvl, maxLvl);
  }
  lvl = stored;
  currentUpgradePrice = PriceOf(lvl);
  if (static_cast<int>(upgradeIcons.size()) < maxLvl)
    Log::Error("UpgradeIcons array length must be equal to maxLvl value.\nUpgrade " + name + " in ShopCore script");
  if (basicUpgradePrice <= 0)
    Log::Error("Upgrade " + name + ": price base " + std::to_string(basicUpgradePrice) +
               " is no price; its levels are not for sale");
  else if (static_cast<std::int64_t>(basicUpgradePrice) * (1 + static_cast<std::int64_t>(maxLvl) * maxLvl) >
           std::numeric_limits<int>::max())
    Log::Error("Upgrade " + name + ": prices of the top levels pass the int range and are capped");
}

// Needs Init first, because prefKey holds only a placeholder until then. Steps past either end
// stay at the limit, so LvlUp at maxLvl changes nothing but still writes.
void Upgrade::SetLvl(int level) {
  lvl = std::clamp(level, minLvl, maxLvl);
  Prefs::SetInt(prefKey, lvl);
  Prefs::Flush();
  currentUpgradePrice = PriceOf(lvl);
}

// The pointer leads into itemUpgrades and is invalid once Setup rebuilds that list.
Upgrade* ShopItem::GetUpgradeByIndex(int c) {
  if (c < 0 || c >= static_cast<int>(itemUpgrades.size())) return nullptr;
  return &itemUpgrades[static_cast<std::size_t>(c)];
}

const Upgrade* ShopItem::GetUpgradeByIndex(int c) const { return const_cast<ShopItem*>(this)->GetUpgradeByIndex(c); }

UpgradeLvlUpType ShopItem::GetLvlUpTypeByIndex(int c) const {
  const Upgrade* u = GetUpgradeByIndex(c);
  return u ? u->lvlUpType : UpgradeLvlUpType::IncrementLvl;
}

UpgradeIcons ShopItem::GetUpgradeIconByIndex(int c, int level) const {
  const Upgrade* u = GetUpgradeByIndex(c);
  if (!u || level < 0 || level >= static_cast<int>(u->upgradeIcons.size())) return {};
  return u->upgradeIcons[static_cast<std::size_t>(level)];
}

// With lvl at 2, levels 0 and 1 are bought, 2 is for sale and 3 upwards are locked, so levels can
// only be offered in order.
UpgradeButtonStatus ShopItem::UpgradeLvlStatusByIndex(int c, int level) const {
  const Upgrade* u = GetUpgradeByIndex(c);
  if (!u || level == -1) return UpgradeButtonStatus::Locked;
  if (level < u->lvl) return UpgradeButtonStatus::Bought;
  if (level == u->lvl) return UpgradeButtonStatus::AvailableForBuy;
  return UpgradeButtonStatus::Locked;
}

// Level -1 asks for the price of the next level; an unknown category costs 0, which counts as not
// for sale.
int ShopItem::GetUpgradeLvlPriceByIndex(int c, int level) const {
  const Upgrade* u = GetUpgradeByIndex(c);
  if (!u) return 0;
  return level == -1 ? u->currentUpgradePrice : u->PriceOf(level);
}

// Only moves the level: no balance is checked or debited here.
void ShopItem::UpgradeByIndex(int c) {
  if (Upgrade* u = GetUpgradeByIndex(c)) u->LvlUp();
}

void ShopItem::DowngradeByIndex(int c) {
  if (Upgrade* u = GetUpgradeByIndex(c)) u->LvlDown();
}

void ShopItem::SetUpgradeLvlByIndex(int c, int level) {
  if (Upgrade* u = GetUpgradeByIndex(c)) u->SetLvl(level);
}

void ShopCore::Awake() {
  Instance = this;
  Setup();
}

void ShopCore::OnDestroy() {
  // Clears the link only if it still points here, so a shop created later stays registered.
  if (Instance.Get() == this) Instance = nullptr;
}

// A lock's itemIndex is read at this moment; if it changes later, the keys follow only when Setup
// runs again.
void ShopCore::Setup() {
  for (std::size_t i = 0; i < shopItems.size(); ++i) {
    ShopItem& shopItem = shopItems[i];
    if (shopItem.item)
      shopItem.index = shopItem.item->itemIndex;
    else if (shopItem.index < 0)
      shopItem.index = static_cast<int>(i);
    // Makes a repeated Setup replace the copies instead of doubling them; the levels come back
    // from storage.
    shopItem.itemUpgrades.clear();
    for (const Upgrade& templ : upgradeList) {
      Upgrade u;
      u.name = templ.name;
      u.lvl = templ.lvl;
      u.minLvl = templ.minLvl;
      u.maxLvl = templ.maxLvl;
      u.basicUpgradePrice = templ.basicUpgradePrice;
      u.upgradeIcons = templ.upgradeIcons;
      u.lvlUpType = templ.lvlUpType;
      u.categoryIcon = templ.categoryIcon;
      u.Init(shopItem.index);
      shopItem.itemUpgrades.push_back(std::move(u));
    }
  }
}

// Takes the position in shopItems, which can differ from the item's own index field.
ShopItem* ShopCore::GetShopItemByIndex(int index) {
  if (index < 0 || index >= static_cast<int>(shopItems.size())) return nullptr;
  return &shopItems[static_cast<std::size_t>(index)];
}

// For an item with index 3 whose categories stand at levels 2 and 0, the result is 3, 2, 0.
std::vector<int> ShopCore::GetResultIndexesByIndex(int index) const {
  std::vector<int> out;
  const ShopItem* item = const_cast<ShopCore*>(this)->GetShopItemByIndex(index);
  if (!item) return out;
  out.push_back(item->index);
  for (const Upgrade& u : item->itemUpgrades) out.push_back(u.lvl);
  return out;
}

}  // namespace economy
