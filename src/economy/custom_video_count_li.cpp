/*
 * Counts rewarded videos down until a lock item unlocks. ShowLockDialog selects the item in the
 * store and, for a simple lock, attaches the reward handler; the handler counts one video, saves
 * the number and refreshes label and lock state. Subscriptions last for one video at most, because
 * the reward event is shared and another item's video must not count here.
 */
#include "economy/custom_video_count_li.h"

#include "economy/ad_link.h"
#include "economy/number_text.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"

namespace economy {

using platform::Prefs;

void CustomVideoCountLI::OnEnable() {
  // An item without a saved count starts from the full videosToUnlock.
  videosLeft = Prefs::GetInt(VideosLeftKey(), videosToUnlock);
  if (videosLeft < 0) videosLeft = 0;  // a damaged count never makes the item unreachable
  RewardedVideoController::OnClearLockItem.Add(this, &CustomVideoCountLI::ClearAdmobEvent);
  UpdateLabel();
  InitLockItem();
}

void CustomVideoCountLI::OnDisable() {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  if (store) store->CloseLockUI(typeLock);
  // Only our own selection is released: another item's video may be on screen.
  if (store && store->currentLockItem.Get() == this) store->ClearLockItem();
  UnsubscribeVideoCount();
  adlink::RemoveAll(RewardedVideoController::OnClearLockItem, this, &CustomVideoCountLI::ClearAdmobEvent);
  if (store) store->CloseLockUI(typeLock);
}

void CustomVideoCountLI::OnDestroy() {
  UnsubscribeVideoCount();
  adlink::RemoveAll(RewardedVideoController::OnClearLockItem, this, &CustomVideoCountLI::ClearAdmobEvent);
  LockItem::OnDestroy();
}

void CustomVideoCountLI::OnCloned(const platform::CloneMap& map) {
  LockItem::OnCloned(map);
  // Without the remap the clone would write its count into the original's label.
  videosLeftLabel = map.Remap(videosLeftLabel);
}

void CustomVideoCountLI::SubscribeVideoCount() {
  adlink::RewardedVideoShown().Add(this, &CustomVideoCountLI::OnRewardedVideoShown);
}

void CustomVideoCountLI::UnsubscribeVideoCount() {
  adlink::RemoveAll(adlink::RewardedVideoShown(), this, &CustomVideoCountLI::OnRewardedVideoShown);
}

void CustomVideoCountLI::ShowLockDialog() {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  if (!store) return;
  store->SetLockItem(this);
  if (typeLock == TypeOfLock::Shop) {
    store->ShowShopLockDialog();
  } else if (typeLock == TypeOfLock::Simple) {
    // Subscribes before the dialog opens, so the handler is in place when the video pays.
    SubscribeVideoCount();
    store->ShowSimpleLockDialog();
    platform::Log::Info("2");
  }
}

void CustomVideoCountLI::OnRewardedVideoShown() {
  // Detaching first makes one subscription worth one video; the next one counts only after a
  // dialog has subscribed again.
  UnsubscribeVideoCount();
  if (videosLeft > 0) {
    int before = videosLeft;
    videosLeft -= 1;
    // Only the step from 1 to 0 unlocks. Starting from 5, the first four videos lower the count to
    // 1 and the fifth unlocks; at 0 a further video changes nothing.
    if (before == 1) Unlock();
  }
  Prefs::SetInt(VideosLeftKey(), videosLeft);
  UpdateLabel();
  InitLockItem();
}

void CustomVideoCountLI::ClearAdmobEvent() { UnsubscribeVideoCount(); }

void CustomVideoCountLI::UpdateLabel() {
  if (!videosLeftLabel) return;
  platform::Transform* parent = videosLeftLabel->transform->Parent();
  platform::GameObject* holder = parent ? parent->gameObject : nullptr;
  // The label's parent is switched rather than the label, so whatever else sits under it
  // disappears too once no videos are needed.
  if (videosLeft > 0) {
    videosLeftLabel->SetText(MarkedNumber('x', videosLeft));
    if (holder) holder->SetActive(true);
  } else if (holder) {
    holder->SetActive(false);
  }
}

}  // namespace economy
