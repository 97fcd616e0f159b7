/*
 * Shows a paid reward as a number counting up, holds it for a while and hides the panel. Show only
 * queues the amount; Update picks it up once no advert is showing and calls Begin, which moves it
 * from pending to target. A target of zero means idle.
 */
#include "economy/reward_popup.h"

#include <algorithm>

#include "economy/ad_link.h"
#include "economy/number_text.h"
#include "economy/rewarded_video_controller.h"
#include "economy/time_based_item.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace economy {

void RewardPopup::Awake() {
  if (panel) panel->SetActive(false);
}

void RewardPopup::OnEnable() {
  // The handler captures this, so OnDisable has to remove it through the kept handle.
  paidHandle = TimeBasedItem::OnRewardPaid.Add([this](int amount, TypeOfCurrency currency) { Show(amount, currency); });
}

void RewardPopup::OnDisable() { TimeBasedItem::OnRewardPaid.Remove(paidHandle); }

void RewardPopup::Show(int amount, TypeOfCurrency currency) {
  if (amount <= 0) return;
  pending += amount;
  pendingCurrency = currency;
}

void RewardPopup::Begin() {
  // A reward arriving while one is still shown is added to it and counts on from there.
  const bool running = target > 0;
  target += pending;
  pending = 0;
  // A running count falls back to half at most, which leaves time to see the addition: with
  // countSeconds 2, an elapsed of 3 becomes 1.
  if (!running) elapsed = 0.0f;
  else elapsed = std::min(elapsed, countSeconds * 0.5f);
  if (icon) {
    if (RewardedVideoController* store = RewardedVideoController::Instance.Get())
      icon->SetSprite(pendingCurrency == TypeOfCurrency::Cristals ? store->currencyIcons.cristal
                                                                  : store->currencyIcons.coin);
  }
  if (panel) panel->SetActive(true);
  if (RewardedVideoController* store = RewardedVideoController::Instance.Get(); store && coinSound)
    store->PlaySound(coinSound);
}

void RewardPopup::Update() {
  if (pending > 0) {
    if (adlink::AdvertShowing()) return;  // the video's reward shows once the video is gone
    Begin();
  }
  if (target <= 0) return;
  elapsed += platform::Time::unscaledDeltaTime;
  const float t = countSeconds > 0.0f ? std::min(1.0f, elapsed / countSeconds) : 1.0f;
  // The fraction is cut off: a target of 99 at t = 0.5 shows 49.
  const long long shown = static_cast<long long>(static_cast<float>(target) * t);
  if (amountLabel) amountLabel->SetText(MarkedNumber('+', shown));
  if (elapsed >= countSeconds + holdSeconds) {
    target = 0;
    if (panel) panel->SetActive(false);
  }
}

}  // namespace economy
