/*
 * Keeps a lock item's saved state, its overlay and its purchase in step. InitLockItem reads the
 * saved flag and, once past its first pass, runs Unlock or Lock, which write the flag back and
 * redraw through UpdateLockUI. ShowLockDialog makes the item the store's current one before a
 * dialog opens, and Buy pays first and then unlocks. Two advert notifications feed in from
 * outside: one re-runs InitLockItem while a global lock is enabled, the other calls Unlock once
 * SubscribeUnlock has been called.
 */
#include "economy/lock_item.h"

#include "economy/ad_link.h"
#include "economy/rewarded_video_controller.h"
#include "economy/shell_mode.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace economy {

using platform::Prefs;

void LockItem::OnEnable() {
  InitLockItem();
  if (useGlobalLock) SubscribeRefresh();
}

void LockItem::OnDisable() {
  if (RewardedVideoController* store = RewardedVideoController::Instance.Get()) store->CloseLockUI(typeLock);
  if (useGlobalLock) UnsubscribeRefresh();
}

void LockItem::OnDestroy() {
  // Nothing may call into a destroyed item from the advert notifications.
  UnsubscribeUnlock();
  // Done without looking at useGlobalLock, so the refresh subscription goes away even if that flag
  // changed after OnEnable.
  UnsubscribeRefresh();
}

void LockItem::OnCloned(const platform::CloneMap& map) {
  localLockUI = map.Remap(localLockUI);
  localShopUI = map.Remap(localShopUI);
  localShopCurrency = map.Remap(localShopCurrency);
  // A clone of an item that was already set up would otherwise skip the initialise-only pass of
  // InitLockItem and apply its stored state at once.
  isInitialized = false;
}

void LockItem::SubscribeRefresh() {
  LockItem* self = this;
  adlink::RewardedVideoShown().Add(self, &LockItem::InitLockItem);
}

void LockItem::UnsubscribeRefresh() {
  LockItem* self = this;
  adlink::RemoveAll(adlink::RewardedVideoShown(), self, &LockItem::InitLockItem);
}

void LockItem::SubscribeUnlock() {
  LockItem* self = this;
  adlink::RewardedVideoShownLock().Add(self, &LockItem::Unlock);
}

void LockItem::UnsubscribeUnlock() {
  LockItem* self = this;
  adlink::RemoveAll(adlink::RewardedVideoShownLock(), self, &LockItem::Unlock);
}

void LockItem::InitLockItem() {
  RVC = RewardedVideoController::Instance.Get();
  available = Prefs::GetInt(PrefKey(itemIndex), 0) == 1;
  // Both local overlays start hidden. An item without lockOnStart keeps them so, as the method
  // returns before Lock could show one.
  if (localLockUI) localLockUI->SetActive(false);
  if (localShopUI) localShopUI->SetActive(false);
  if (!isInitialized) {
    isInitialized = true;
    return;
  }
  // The shared overlay acts on the store's current item, so the store must know this one before
  // Unlock or Lock redraws it.
  if (useGlobalLock && RVC) RVC->SetLockItem(this);
  if (!lockOnStart) return;
  if (available)
    Unlock();
  else
    Lock();
}

// Also runs when a refresh finds the item already unlocked, so OnLockItemUnlock can be raised
// repeatedly for one index and its listeners must cope with that.
void LockItem::Unlock() {
  available = true;
  Prefs::SetInt(PrefKey(itemIndex), 1);
  UpdateLockUI(true);
  LockItem* self = this;
  adlink::RemoveAll(adlink::RewardedVideoShown(), self, &LockItem::Unlock);
  OnLockItemUnlock.Invoke(itemIndex);
}

void LockItem::Lock() {
  available = false;
  Prefs::SetInt(PrefKey(itemIndex), 0);
  UpdateLockUI(false);
}

void LockItem::UpdateLockUI(bool flag) {
  if (useGlobalLock) {
    if (RewardedVideoController* store = RewardedVideoController::Instance.Get()) store->UpdateLockUI(typeLock, flag);
    return;
  }
  if (typeLock == TypeOfLock::Simple) {
    if (localLockUI) localLockUI->SetActive(!flag);
    return;
  }
  if (!localShopUI) return;
  if (localShopCurrency) {
    if (RewardedVideoController* store = RewardedVideoController::Instance.Get()) {
      if (currType == TypeOfCurrency::Cristals) {
        localShopCurrency->SetSprite(store->currencyIcons.cristal);
      } else if (currType == TypeOfCurrency::Coins) {
        IShellMode* shell = IShellMode::current.Get();
        // Without a shell the mode is -1; then, as in modes other than hard and easy, the coin
        // sprite is left as it was.
        int mode = shell ? shell->CurrentMode() : -1;
        if (mode == IShellMode::kHard || mode == IShellMode::kEasy) localShopCurrency->SetSprite(store->currencyIcons.shopIcon);
      }
    }
  }
  localShopUI->SetActive(!flag);
  if (auto* label = localShopUI->GetComponentInChildren<platform::UILabel>(true)) label->SetText(std::to_string(price));
}

void LockItem::ShowLockDialog() {
  RewardedVideoController* store =
      platform::Require(RewardedVideoController::Instance, "LockItem: the currency store to open the lock dialog");
  if (!store) return;
  RVC = store;
  store->SetLockItem(this);
  Prefs::SetInt(kCurrentLockItemKey, itemIndex);
  Prefs::SetInt(kLevelNumberKey, levelNumber);
  if (typeLock == TypeOfLock::Simple) {
    store->ShowSimpleLockDialog();
  } else if (typeLock == TypeOfLock::Shop) {
    if (useChoice)
      store->ShowChoiceLockDialog();
    else
      store->ShowShopLockDialog();
  }
}

void LockItem::Buy() {
  RewardedVideoController* store =
      platform::Require(RewardedVideoController::Instance, "LockItem: the currency store to buy the item");
  if (!store) return;
  // The price is negated for AddCurrency below, so a negative one would credit the player: -50
  // would add 50. A price of 0 passes this check.
  if (price < 0) {
    platform::Log::Error("LockItem " + std::to_string(itemIndex) + ": negative price " + std::to_string(price) +
                         " refused");
    return;
  }
  if (currType != TypeOfCurrency::Coins && currType != TypeOfCurrency::Cristals) return;
  if (!store->CanBuy(price, currType)) return;
  store->AddCurrency(-price, currType, -1);
  Unlock();
}

}  // namespace economy
