#pragma once
// The currency store's lock items: the catalogue set-up (multipliers, item indexes, shop
// prices), the lock item and the time-based item whose dialog is in use, and the category
// names of the catalogue.
#include <string>

namespace economy {

class LockItem;
class RewardedVideoController;
class TimeBasedItem;

class StoreLockItems {
 public:
  explicit StoreLockItems(RewardedVideoController& store) : store(store) {}

  void InitListItems();
  void GenerateLockItemsIndexes();
  void InitLockItems();
  void SetLockItem(LockItem* item);
  void ClearLockItem();
  void SetTimeBasedItem(TimeBasedItem* item);
  void ClearTimeBasedItem();
  std::string GetLockItemCategoryName(const LockItem* item) const;

 private:
  RewardedVideoController& store;
};

}  // namespace economy
