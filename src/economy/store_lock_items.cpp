/*
 * Prepares the lock-item catalogue and tracks the item whose dialog is in use, working on the
 * store's own fields. The three set-up methods run in order: multipliers, slot indexes, then the
 * lock items with their optional generated prices. Afterwards SetLockItem and ClearLockItem swap
 * the current item along with its unlock subscription.
 */
#include "economy/store_lock_items.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "economy/custom_video_count_li.h"
#include "economy/lock_item.h"
#include "economy/number_text.h"
#include "economy/rewarded_video_controller.h"
#include "economy/store_widgets.h"
#include "economy/time_based_item.h"
#include "platform/core/log.h"

namespace economy {

using platform::GameObject;
using platform::Log;
using store_widgets::SetText;

namespace {

// A lock item that counts videos unlocks through its own reward handler, not through the lock
// notification.
bool CountsVideos(const LockItem* item) {
  // The counter may be the item itself or another component on the same game object; item must not
  // be null.
  if (dynamic_cast<const CustomVideoCountLI*>(item)) return true;
  return item->gameObject && item->gameObject->GetComponent<CustomVideoCountLI>() != nullptr;
}

int SaturatedInt(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, lo, hi));
}

}  // namespace

void StoreLockItems::InitListItems() {
  for (std::size_t c = 0; c < store.lockItems.size(); ++c) {
    // Restarts for each category, so slot n of every category gets table entry n. Slots beyond the
    // table keep their configured multiplier and log an error each.
    std::size_t k = 0;
    for (ListItem& slot : store.lockItems[c].listItems) {
      slot.useMultiplier = !store.dontUseMultipliers;
      if (k < store.itemsRewardMultiplier.size()) {
        slot.multiplier = store.itemsRewardMultiplier[k];
        ++k;
      } else {
        Log::Error("LockItems array length more than ItemsRewardMultiplier array length!! LockItems array #" +
                   std::to_string(c));
      }
    }
  }
}

// With startingIndex 1, the third slot of the second category gets 1 + 100 + 2 = 103. The step of
// 100 keeps categories apart while they start alike and hold at most 100 slots. InitLockItems
// repeats this formula, so change both together.
void StoreLockItems::GenerateLockItemsIndexes() {
  for (std::size_t c = 0; c < store.lockItems.size(); ++c) {
    ListOfList& category = store.lockItems[c];
    for (std::size_t p = 0; p < category.listItems.size(); ++p)
      category.listItems[p].itemIndex = category.startingIndex + 100 * static_cast<int>(c) + static_cast<int>(p);
  }
}

void StoreLockItems::InitLockItems() {
  if (store.noLockItems) return;
  if (store.lockItems.empty()) {
    Log::Error("Lock items array is empty!");
  } else {
    for (std::size_t c = 0; c < store.lockItems.size(); ++c) {
      ListOfList& category = store.lockItems[c];
      // Counts shop-type items only, so other lock types and empty slots do not raise the prices
      // of later ones.
      int k = category.startingIndex;
      for (std::size_t p = 0; p < category.listItems.size(); ++p) {
        ListItem& slot = category.listItems[p];
        LockItem* item = slot.lockItem.Get();
        if (!item) continue;
        const int index = category.startingIndex + 100 * static_cast<int>(c) + static_cast<int>(p);
        item->itemIndex = index;
        slot.itemIndex = index;
        item->InitLockItem();
        if (item->typeLock != TypeOfLock::Shop) continue;
        if (store.autogenerateShopPrices) {
          float m = slot.useMultiplier ? slot.multiplier : 1.0f;
          // With a start amount of 2000, a free reward of 500, k = 2 and multiplier 1.25, the
          // price is 1.25 x 2 x 1000 + 500 x 1 = 3000.
          int h = store.startVideoRewardAmount / 2;
          float product = m * static_cast<float>(k) * static_cast<float>(h);
          int price = SaturatedInt(static_cast<std::int64_t>(product)) + store.freeRewardAmount * (k - 1);
          item->price = price;
          slot.price = price;
          // The overlay was drawn before the price was known.
          if (item->isInitialized && item->lockOnStart) item->UpdateLockUI(item->available);
        }
        auto& shopItems = store.shopItems;
        bool known = std::any_of(shopItems.begin(), shopItems.end(),
                                 [item](const platform::Ref<LockItem>& r) { return r.Get() == item; });
        // An item found in two slots, or met again in a second run, is listed once.
        if (!known) shopItems.emplace_back(item);
        ++k;
      }
    }
  }
  store.CheckForVideoRewardIncrease();
}

// When the current item uses the global lock, the call only clears it and does not take the new
// item. Otherwise the old item is released before the new one subscribes, so one video cannot
// unlock both. Null just clears the selection.
void StoreLockItems::SetLockItem(LockItem* item) {
  if (store.currentLockItem && store.currentLockItem->useGlobalLock) {
    ClearLockItem();
    return;
  }
  ClearLockItem();
  store.currentLockItem = item;
  if (!item) return;
  if (item->typeLock == TypeOfLock::Simple && !CountsVideos(item)) {
    item->SubscribeUnlock();
  } else if (item->typeLock == TypeOfLock::Shop) {
    SetText(store.currentLockItemPriceLabel, std::to_string(item->price));
    SetText(store.buyPriceLabel, MarkedNumber('-', item->price));
  }
  if (!store.dontUseMultipliers && store.multiplierLabel) {
    GameObject* parent = store_widgets::ParentObject(store.multiplierLabel);
    const auto& multipliers = store.itemsRewardMultiplier;
    const int tableLength = static_cast<int>(multipliers.size());
    // Here the table is read from index 1: itemIndex 4 shows entry 3, which is 2.0 by default.
    // Index 1 shows no hint, nor does anything past the table, such as 103.
    if (item->itemIndex >= 2 && item->itemIndex <= tableLength) {
      store.multiplierLabel->SetText(FloatText(multipliers[static_cast<std::size_t>(item->itemIndex - 1)]));
      if (parent) parent->SetActive(true);
    } else if (parent) {
      parent->SetActive(false);  // no table entry: no stale hint
    }
  }
}

void StoreLockItems::ClearLockItem() {
  LockItem* item = store.currentLockItem.Get();
  if (!item) return;
  // Raised while currentLockItem is still set, so listeners can see which item is going. With no
  // current item there is no event.
  if (!RewardedVideoController::OnClearLockItem.Empty()) RewardedVideoController::OnClearLockItem.Invoke();
  item->UnsubscribeUnlock();
  store.currentLockItem = nullptr;
}

void StoreLockItems::SetTimeBasedItem(TimeBasedItem* item) {
  store.currentTimeBasedItem = item;
  if (item) item->SubscribeVideoShown();
}

// Ends the video subscription only; currentTimeBasedItem keeps its value.
void StoreLockItems::ClearTimeBasedItem() {
  if (store.currentTimeBasedItem) store.currentTimeBasedItem->UnsubscribeVideoShown();
}

// The search does not stop at a match, so an item listed in several categories gets the name of
// the last one.
std::string StoreLockItems::GetLockItemCategoryName(const LockItem* item) const {
  std::string name = "NoNameCategory";
  if (!item) return name;
  for (const ListOfList& category : store.lockItems)
    for (const ListItem& slot : category.listItems)
      if (slot.lockItem.Get() == item) name = category.name;
  return name;
}

}  // namespace economy
