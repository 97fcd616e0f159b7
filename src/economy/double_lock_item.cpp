/*
 * Hides a second overlay when its lock item is available, checked once on enabling and afterwards
 * through the shared unlock event.
 */
#include "economy/double_lock_item.h"

#include "economy/ad_link.h"
#include "economy/lock_item.h"
#include "platform/core/game_object.h"

namespace economy {

void DoubleLockItem::OnEnable() {
  // Covers an unlock that happened before this component was listening.
  if (lockItem && lockItem->available && lockObj) lockObj->SetActive(false);
  LockItem::OnLockItemUnlock.Add(this, &DoubleLockItem::CheckUnlock);
}

void DoubleLockItem::OnDisable() { adlink::RemoveAll(LockItem::OnLockItemUnlock, this, &DoubleLockItem::CheckUnlock); }

void DoubleLockItem::OnCloned(const platform::CloneMap& map) {
  lockItem = map.Remap(lockItem);
  lockObj = map.Remap(lockObj);
}

void DoubleLockItem::CheckUnlock(int index) {
  // The event is shared by the lock items, so the index picks out the one watched here.
  if (lockItem && lockObj && index == lockItem->itemIndex) lockObj->SetActive(false);
}

}  // namespace economy
