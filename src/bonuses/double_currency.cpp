/*
 * Runs the coin doubler as a clock of used seconds that is mirrored in the preferences. Start
 * reads the stored seconds and picks the running or the idle state; Update advances the clock and
 * returns to idle when it is full. From idle, AdDialogYes hooks GiveX2 to the rewarded video event
 * and asks the store for a video, and GiveX2 then switches the doubler on.
 */
#include "bonuses/double_currency.h"

#include <cmath>
#include <cstdio>

#include "board/sequins_controller.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "services/ads_manager.h"

namespace bonuses {

using platform::Prefs;

namespace {
void SetCoinAmount(int amount) {
  if (auto* sc = board::SequinsController::I.Get()) sc->coinAmount = amount;
}
}  // namespace

std::string DoubleCurrency::RemainingText(float seconds) {
  // The last step of the clock can overshoot, giving a slightly negative rest, which shows as
  // 0:00. For 247.9 seconds the minutes floor to 4 and the seconds are 7, so the text is "4:07".
  platform::TimeSpan left = platform::TimeSpan::FromSeconds(std::max(0.0f, seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(std::floor(left.TotalMinutes())), left.Seconds());
  return text;
}

void DoubleCurrency::Start() {
  if (Prefs::HasKey(kTimerKey)) {
    float stored = Prefs::GetFloat(kTimerKey, 0.0f);
    // A damaged value must neither run a doubler for ever nor a negative one.
    if (!std::isfinite(stored) || stored < 0.0f) {
      platform::Log::Warning("DoubleCurrency: stored time " + std::to_string(stored) + " is not usable; no doubler");
      stored = 0.0f;
      Prefs::SetFloat(kTimerKey, 0.0f);
    }
    timer = stored;
  }
  if (timer > 0.0f)
    Activate();
  else
    Deactivate();
}

// The event outlives this component, so a hook left behind would call a destroyed object.
void DoubleCurrency::OnDestroy() { services::AdsManager::OnRewardedVideoShown.Remove(this, &DoubleCurrency::GiveX2); }

void DoubleCurrency::Activate() {
  if (timerObj) timerObj->SetActive(true);
  if (adsObj) adsObj->SetActive(false);
  active = true;
  SetCoinAmount(2);
}

void DoubleCurrency::Deactivate() {
  if (timerObj) timerObj->SetActive(false);
  if (adsObj) adsObj->SetActive(true);
  active = false;
  SetCoinAmount(1);
}

void DoubleCurrency::Update() {
  if (!active) return;
  if (timer < time) {
    timer += platform::Time::deltaTime;
    Prefs::SetFloat(kTimerKey, timer);
    ts = platform::TimeSpan::FromSeconds(time - timer);
    if (timerLabel) timerLabel->SetText(RemainingText(time - timer));
  } else {
    // Back to 0 so that the next Activate, which does not touch the timer, starts a full run.
    timer = 0.0f;
    Prefs::SetFloat(kTimerKey, 0.0f);
    Deactivate();
  }
}

void DoubleCurrency::AdDialogYes() {
  if (active) return;
  auto* store = economy::RewardedVideoController::Instance.Get();
  if (!store) {
    platform::Log::Warning("DoubleCurrency: no currency store to show the video");
    return;
  }
  // Once only, however often the offer is pressed while the video loads.
  services::AdsManager::OnRewardedVideoShown.Remove(this, &DoubleCurrency::GiveX2);
  services::AdsManager::OnRewardedVideoShown.Add(this, &DoubleCurrency::GiveX2);
  store->ShowVideoBanner();
}

void DoubleCurrency::GiveX2() {
  // Unhooked first, so that a later video does not switch the doubler on without a new request.
  services::AdsManager::OnRewardedVideoShown.Remove(this, &DoubleCurrency::GiveX2);
  Activate();
}

}  // namespace bonuses
