#pragma once
// The currency store's lock dialogs: the simple (video) lock, the buy dialog of a shop lock
// with its no-money variants, the choice between video and purchase, and the global lock
// overlays. They act on the store's current lock item.
#include "economy/currency_types.h"

namespace economy {

class RewardedVideoController;

class LockDialogs {
 public:
  explicit LockDialogs(RewardedVideoController& store) : store(store) {}

  void ShowSimpleLockDialog();
  void CloseSimpleLockDialog();
  void SimpleLockDialogYes();
  void ShowShopLockDialog();
  void CloseShopLockDialog();
  void ShopLockDialogYes();
  void ShowChoiceLockDialog();
  void CloseChoiceShopLockDialog();
  void ChoiceLockDialogVideo();
  void UpdateLockUI(TypeOfLock typeLock, bool flag);
  void CloseLockUI(TypeOfLock typeLock);

 private:
  RewardedVideoController& store;
};

}  // namespace economy
