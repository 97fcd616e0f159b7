/*
 * Carries a reward from the offer to the payment, working on state held by the store.
 * ShowRewardDialog records the reward type that RewardDialogYes later branches on: a free reward
 * goes straight to the current time-based item, while video and bonus rewards ask for an advert.
 * FreeReward and VideoReward credit amounts kept in the store, and CheckForVideoRewardIncrease
 * recomputes the video amount from the shop purchases.
 */
#include "economy/reward_flow.h"

#include <set>

#include "economy/ad_link.h"
#include "economy/lock_item.h"
#include "economy/number_text.h"
#include "economy/rewarded_video_controller.h"
#include "economy/store_widgets.h"
#include "economy/time_based_item.h"
#include "economy/video_wait.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_sprite.h"

namespace economy {

using platform::Log;
using store_widgets::SetShown;
using store_widgets::SetText;

void RewardFlow::ShowVideoBanner() {
  // Asked before ShowRewarded, because the request itself may change whether a video is ready.
  const bool ready = adlink::VideoReady();
  adlink::ShowRewarded();
  Log::Info("Video Show");
  // Nothing would happen on screen: say that a video is on its way, or that none comes.
  if (!ready)
    if (VideoWait* wait = VideoWait::Instance.Get()) wait->Begin();
}

void RewardFlow::ShowRewardDialog(TypeOfReward rewardType, TypeOfCurrency currencyType, bool changeRewardTypeOnly) {
  store.currentRewardType = rewardType;
  // No dialog opens, but the new type is already stored and steers the next RewardDialogYes.
  if (changeRewardTypeOnly) return;
  switch (rewardType) {
    case TypeOfReward::Bonus:
      SetShown(store.bonusDialogUI, true);
      break;
    case TypeOfReward::Video:
      UpdateRewardLabel(currencyType, -1);
      if (store.rewardCurrency) {
        if (currencyType == TypeOfCurrency::Coins) store.rewardCurrency->SetSprite(store.currencyIcons.coin);
        if (currencyType == TypeOfCurrency::Cristals) store.rewardCurrency->SetSprite(store.currencyIcons.cristal);
      }
      SetShown(store.rewardDialogUI, true);
      break;
    case TypeOfReward::Free:
      RewardDialogYes();
      break;
    default:
      break;
  }
}

void RewardFlow::RewardDialogYes() {
  // Only the free branch puts the lock item back. For video and bonus it stays cleared, so no lock
  // item from an earlier dialog is current when the advert is requested.
  platform::Ref<LockItem> remembered = store.currentLockItem;
  store.ClearLockItem();
  switch (store.currentRewardType) {
    case TypeOfReward::Free:
      if (store.currentTimeBasedItem)
        store.currentTimeBasedItem->OnVideoShown();
      else
        Log::Error("RewardDialogYes: a free reward needs a current time-based item");
      // Closing drops the store's current time-based item, so it has to come after OnVideoShown.
      store.CloseRewardDialog();
      store.PlaySuccess();
      store.currentLockItem = remembered;
      break;
    case TypeOfReward::Video:
    case TypeOfReward::Bonus:
      store.ShowVideoBanner();
      break;
    default:
      break;
  }
}

void RewardFlow::CloseRewardDialog() {
  store.ClearTimeBasedItem();
  SetShown(store.rewardDialogUI, false);
  SetShown(store.rewardDialogUIFree, false);
}

int RewardFlow::FreeReward(TypeOfCurrency currencyType) {
  store.AddCurrency(store.freeRewardAmount, currencyType, -1);
  return store.freeRewardAmount;
}

int RewardFlow::VideoReward(TypeOfCurrency currencyType) {
  switch (currencyType) {
    case TypeOfCurrency::Coins: return store.AddCurrency(store.videoRewardAmount, TypeOfCurrency::Coins, -1);
    case TypeOfCurrency::Cristals:
      return store.AddCurrency(store.videoRewardAmountCristals, TypeOfCurrency::Cristals, -1);
  }
  return 0;
}

void RewardFlow::UpdateRewardLabel(TypeOfCurrency currencyType, int value) {
  // -1 asks for the store's own amount: with Coins and a videoRewardAmount of 150 the label reads
  // "+150".
  if (value == -1)
    value = currencyType == TypeOfCurrency::Coins ? store.videoRewardAmount : store.videoRewardAmountCristals;
  SetText(store.rewardAmountLabel, MarkedNumber('+', value));
}

void RewardFlow::UpdateRewardLabelFree(int value) {
  if (value == -1) value = store.freeRewardAmount;
  SetText(store.rewardAmountLabelFree, MarkedNumber('+', value));
}

void RewardFlow::CheckForVideoRewardIncrease() {
  // Counted by item index: one bought item counts once however often the picture grid has
  // re-bound its tiles, and a bought slot counts even while no tile shows it.
  std::set<int> bought;
  for (const auto& item : store.shopItems)
    if (item && item->available) bought.insert(item->itemIndex);
  for (const ListOfList& category : store.lockItems)
    for (const ListItem& slot : category.listItems)
      if (slot.typeLock == TypeOfLock::Shop && slot.lockOnStart &&
          platform::Prefs::GetInt(LockItem::PrefKey(slot.itemIndex), 0) == 1)
        bought.insert(slot.itemIndex);
  // Built from the start amount and not the current one, so repeated calls do not add up. With a
  // start of 100, available items 3 and 7 and bought slots 7 and 9, the set is 3, 7, 9 and the
  // result 100 + 50 * 3 = 250.
  store.videoRewardAmount = store.startVideoRewardAmount + 50 * static_cast<int>(bought.size());
  UpdateRewardLabel(TypeOfCurrency::Coins, -1);
  UpdateRewardLabelFree(-1);
}

}  // namespace economy
