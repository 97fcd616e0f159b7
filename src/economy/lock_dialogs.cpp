/*
 * Opens, confirms and closes the store's lock dialogs, all working on the store's current lock
 * item. The item must be selected before a dialog opens and stays selected until a purchase or a
 * closing dialog releases it. A shop item leads to the purchase dialog or a shortage notice, a
 * simple one to a video, and an item with a choice can reach either.
 */
#include "economy/lock_dialogs.h"

#include "economy/custom_video_count_li.h"
#include "economy/lock_item.h"
#include "economy/rewarded_video_controller.h"
#include "economy/store_widgets.h"
#include "platform/core/log.h"
#include "platform/ui/ui_sprite.h"

namespace economy {

using platform::GameObject;
using platform::Log;
using store_widgets::SetShown;

void LockDialogs::ShowSimpleLockDialog() { SetShown(store.simpleLockDialogUI, true); }

void LockDialogs::SimpleLockDialogYes() {
  // Drops a time-based item left from an earlier press, so that only the lock item is pending when
  // the video starts.
  store.ClearTimeBasedItem();
  store.ShowVideoBanner();
}

void LockDialogs::CloseSimpleLockDialog() {
  SetShown(store.simpleLockDialogUI, false);
  // An item using the global lock stays selected after its dialog closes.
  if (store.currentLockItem && !store.currentLockItem->useGlobalLock) store.ClearLockItem();
}

void LockDialogs::ShowShopLockDialog() {
  LockItem* item = store.currentLockItem.Get();
  if (!item) {
    Log::Error("ShowShopLockDialog: no current lock item");
    return;
  }
  const int p = item->price;
  switch (item->currType) {
    case TypeOfCurrency::Coins:
      // An exact amount is enough: at a price of 1000, 1000 coins open the purchase dialog and 999
      // the shortage notice.
      if (store.coins >= p) {
        if (store.buyCurrency) store.buyCurrency->SetSprite(store.currencyIcons.coin);
        SetShown(store.shopLockDialogUI, true);
      } else {
        SetShown(store.noMoneyDialogUI, true);
      }
      break;
    case TypeOfCurrency::Cristals:
      if (store.cristals >= p) {
        if (store.buyCurrency) store.buyCurrency->SetSprite(store.currencyIcons.cristal);
        SetShown(store.shopLockDialogUI, true);
      } else {
        SetShown(store.noCristalsDialogUI, true);
      }
      break;
    default:
      break;
  }
  // The choice dialog makes way for the one just opened; CloseShopLockDialog brings it back.
  if (item->useChoice) SetShown(store.shopChoiceLockDialogUI, false);
}

void LockDialogs::ShopLockDialogYes() {
  LockItem* item = store.currentLockItem.Get();
  if (!item) {
    Log::Error("ShopLockDialogYes: no current lock item");
    return;
  }
  // Checked again on confirming, since the balance may have changed while the dialog was open. A
  // refusal leaves the dialog open and the item selected.
  if (!store.CanBuy(item->price, item->currType)) {
    store.PlaySound(store.denySound);
    return;
  }
  SetShown(store.shopLockDialogUI, false);
  // The purchase comes before the release, while the item is still the store's current one.
  item->Buy();
  store.ClearLockItem();
  store.CheckForVideoRewardIncrease();
  store.PlaySound(store.successSound);
}

void LockDialogs::CloseShopLockDialog() {
  SetShown(store.shopLockDialogUI, false);
  // Closing returns to the choice and keeps the item selected, so the player can still pick the
  // video.
  if (store.currentLockItem && store.currentLockItem->useChoice) SetShown(store.shopChoiceLockDialogUI, true);
  SetShown(store.noMoneyDialogUI, false);
  SetShown(store.noCristalsDialogUI, false);
}

void LockDialogs::ShowChoiceLockDialog() { SetShown(store.shopChoiceLockDialogUI, true); }

void LockDialogs::CloseChoiceShopLockDialog() {
  store.ClearLockItem();
  SetShown(store.shopChoiceLockDialogUI, false);
}

void LockDialogs::ChoiceLockDialogVideo() {
  LockItem* item = store.currentLockItem.Get();
  if (!item) {
    Log::Error("ChoiceLockDialogVideo: no current lock item");
    return;
  }
  // A simple item already waits on the lock notification (SetLockItem); a counting item
  // counts through its own reward handler.
  if (auto* counting = dynamic_cast<CustomVideoCountLI*>(item))
    counting->SubscribeVideoCount();
  else if (item->typeLock != TypeOfLock::Simple)
    item->SubscribeUnlock();
  SetShown(store.shopChoiceLockDialogUI, false);
  ShowSimpleLockDialog();
}

void LockDialogs::UpdateLockUI(TypeOfLock typeLock, bool flag) {
  // The flag is inverted: true hides the lock UI of the given type and false shows it.
  if (typeLock == TypeOfLock::Shop) SetShown(store.shopLockUI, !flag);
  if (typeLock == TypeOfLock::Simple) SetShown(store.simpleLockUI, !flag);
}

void LockDialogs::CloseLockUI(TypeOfLock typeLock) {
  if (typeLock == TypeOfLock::Shop) SetShown(store.shopLockUI, false);
  if (typeLock == TypeOfLock::Simple) SetShown(store.simpleLockUI, false);
  // The multiplier display is hidden whichever lock type is closed.
  if (GameObject* parent = store_widgets::ParentObject(store.multiplierLabel)) parent->SetActive(false);
}

}  // namespace economy
