/*
 * Drives the prize wheel's button and spin count through a period. OnClick starts a free or video
 * reward in the store, OnVideoShown turns the wheel and saves the spins left, and the wheel's stop
 * event calls UpdateEffect, which prepares the next spin. The saved count and the available flag
 * together decide which button is offered.
 */
#include "economy/custom_time_based_item.h"

#include <algorithm>

#include "economy/ad_link.h"
#include "economy/prize_wheel.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"

namespace economy {

using platform::Prefs;

void CustomTimeBasedItem::OnEnable() {
  if (!rouletteScript) return;
  TimeBasedItem* self = this;
  rouletteScript->StoppedEvent().Add(self, &TimeBasedItem::UpdateEffect);
  // Remembers the wheel actually subscribed to, so OnDisable detaches from that one even if
  // rouletteScript has changed since.
  subscribedWheel = rouletteScript;
}

void CustomTimeBasedItem::OnDisable() {
  TimeBasedItem::OnDisable();
  if (!subscribedWheel) return;
  TimeBasedItem* self = this;
  adlink::RemoveAll(subscribedWheel->StoppedEvent(), self, &TimeBasedItem::UpdateEffect);
  subscribedWheel = nullptr;
}

void CustomTimeBasedItem::OnCloned(const platform::CloneMap& map) {
  TimeBasedItem::OnCloned(map);
  rouletteScript = map.Remap(rouletteScript);
  freeButton = map.Remap(freeButton);
  videoButton = map.Remap(videoButton);
  // The clone has not subscribed to anything itself, so it must not inherit the original's
  // subscription record.
  subscribedWheel = nullptr;
}

void CustomTimeBasedItem::OnClick() {
  RewardedVideoController* store = Store();
  if (!store) return;
  // Blocks a second press while the reward or the spin is running; UpdateEffect sets the button
  // again once the wheel has stopped.
  if (rouletteScript) rouletteScript->SetButtonEnabled(false);
  store->SetTimeBasedItem(this);
  store->currentRewardType = rewardType;
  store->RewardDialogYes();
}

void CustomTimeBasedItem::OnVideoShown() {
  if (rewardType == TypeOfReward::Free) {
    if (rouletteScript) {
      rouletteScript->ApplyRotation();
      Prefs::SetInt(SpinsKey(), rouletteScript->SpinsLeft());
    }
    // Only the free spin ends availability and restarts the waiting time; video spins leave both
    // alone.
    available = false;
    UpdateLastTime();
  } else if (rewardType == TypeOfReward::Video) {
    if (rouletteScript) {
      rouletteScript->ApplyRotation();
      Prefs::SetInt(SpinsKey(), rouletteScript->SpinsLeft());
    }
  }
  UnsubscribeVideoShown();
}

void CustomTimeBasedItem::UpdateEffect() {
  IPrizeWheel* wheel = rouletteScript.Get();
  const int maxSpins = wheel ? wheel->MaxSpins() : 0;
  // A missing key reads as a full wheel. Without a wheel the maximum is 0, so no video spin can be
  // offered.
  rouletteVideoShown = Prefs::GetInt(SpinsKey(), maxSpins);
  platform::GameObject* timerObject = timerLabel ? timerLabel->gameObject : nullptr;
  if (available) {
    rewardType = TypeOfReward::Free;
    if (timerObject) timerObject->SetActive(false);
    if (wheel) wheel->SetSpinsLeft(maxSpins);
    if (freeButton) freeButton->SetActive(true);
    if (videoButton) videoButton->SetActive(false);
    if (wheel) wheel->SetButtonEnabled(true);
    Prefs::SetInt(SpinsKey(), maxSpins);
  } else {
    rewardType = TypeOfReward::Video;
    if (timerObject) timerObject->SetActive(true);
    if (freeButton) freeButton->SetActive(false);
    // After a restart the wheel starts full; the period's spins left come from the key.
    if (wheel) wheel->SetSpinsLeft(std::max(0, std::min(rouletteVideoShown, maxSpins)));
    // With a maximum of 4, stored counts of 3, 2 and 1 offer a video spin, while 0 means the
    // period is used up. A count of 4 means the free spin was not recorded, so no video is offered
    // either.
    bool videoSpin = rouletteVideoShown >= 1 && rouletteVideoShown < maxSpins;
    if (videoButton) videoButton->SetActive(videoSpin);
    if (wheel) wheel->SetButtonEnabled(videoSpin);
  }
  CreateAnalitycsEvent();
}

}  // namespace economy
