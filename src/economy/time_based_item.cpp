/*
 * Takes a reward button through waiting, ready and paid. Start rebuilds the wait from the stored
 * moment, Update measures it until the period is over, and a press hands the item to the store,
 * whose dialog or video notification comes back to OnVideoShown. That pays, stores the moment of
 * use and starts the next wait. available decides which half of the cycle runs, and oldDate is the
 * point from which the wait is measured, so the two change together after a payout.
 */
#include "economy/time_based_item.h"

#include "services/localization_manager.h"

#include <algorithm>
#include <optional>

#include "economy/achievement_progress.h"
#include "economy/ad_link.h"
#include "economy/bonus_activator.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "services/game_settings.h"

namespace economy {

using platform::DateTime;
using platform::DateTimeKind;
using platform::Log;
using platform::Prefs;

namespace {

// The stored moment as local time; nullopt when absent or not a time stamp.
std::optional<DateTime> ReadStoredMoment(const std::string& key) {
  if (!Prefs::HasKey(key)) return std::nullopt;
  std::string text = Prefs::GetString(key);
  std::optional<DateTime> moment = platform::TimeStampText::Read(text);
  if (!moment) {
    Log::Warning(key + ": stored time \"" + text + "\" is not a time stamp; counted as absent");
    return std::nullopt;
  }
  // The stored kind decides how the text becomes local time: a UTC stamp is converted, while one
  // without a kind keeps its clock reading and is only marked local. Comparing it with the local
  // clock unconverted would shift the wait by the zone's offset.
  switch (moment->Kind()) {
    case DateTimeKind::Local: return moment;
    case DateTimeKind::Utc: return moment->ToLocalTime();
    case DateTimeKind::Unspecified: return moment->SpecifyKind(DateTimeKind::Local);
  }
  return moment;
}

}  // namespace

std::string TimeBasedItem::FreeText() {
  // Plain English when the scene has no text table.
  return services::LocalizationManager::Instance ? services::LocalizationManager::Text("Locale_Text_FreeBadge")
                                                 : "FREE!";
}

// Paints the configured value of available; Start corrects it once the stored moment is read.
void TimeBasedItem::Awake() { UpdateEffect(); }

void TimeBasedItem::Start() {
  vc = RewardedVideoController::Instance.Get();
  if (!vc) Log::Error("RewardedVideoController not found!");
  if (!timeIndicator) Log::Error("TimeBasedItem " + std::to_string(itemIndex) + ": no time indicator configured");
  // Sets oldDate, from which UpdateIndicator measures the wait, so it has to run before the first
  // Update.
  CheckLastTimeOnStart();
  CreateAnalitycsEvent();
}

void TimeBasedItem::Update() { UpdateIndicator(); }

void TimeBasedItem::OnDisable() { UnsubscribeVideoShown(); }

void TimeBasedItem::OnDestroy() { UnsubscribeVideoShown(); }

// Points the clone at its own widgets, so that it does not drive the original's. vc stays, as the
// store is shared.
void TimeBasedItem::OnCloned(const platform::CloneMap& map) {
  timeIndicator = map.Remap(timeIndicator);
  availableEffect = map.Remap(availableEffect);
  timerLabel = map.Remap(timerLabel);
}

// vc is empty until Start has run, so an earlier call falls back to the current store.
RewardedVideoController* TimeBasedItem::Store() const {
  if (vc) return vc.Get();
  return RewardedVideoController::Instance.Get();
}

void TimeBasedItem::SubscribeVideoShown() {
  TimeBasedItem* self = this;
  adlink::RewardedVideoShown().Add(self, &TimeBasedItem::OnVideoShown);
}

void TimeBasedItem::UnsubscribeVideoShown() {
  TimeBasedItem* self = this;
  adlink::RemoveAll(adlink::RewardedVideoShown(), self, &TimeBasedItem::OnVideoShown);
}

double TimeBasedItem::ElapsedSeconds() const { return std::max(0.0, difference.TotalSeconds()); }

// With the default 3600 seconds, a use 4000 seconds ago makes the item available with a full
// indicator. A use 1000 seconds ago leaves it waiting at 0 until the next UpdateIndicator sets
// about 0.28.
void TimeBasedItem::CheckLastTimeOnStart() {
  currentDate = platform::Clock::Now();
  std::optional<DateTime> stored = ReadStoredMoment(PrefKey(itemIndex));
  if (!stored) {
    // Never used (or the text was not a time stamp): the wait starts now; nothing is stored
    // before the first use.
    oldDate = currentDate;
  } else if (*stored > currentDate) {
    // The clock was set back past the last use: wait one period from now, not until then.
    Log::Warning(PrefKey(itemIndex) + ": last use lies in the future; the wait starts again now");
    // Sets oldDate and currentDate to the same moment, so the comparison below skips this case
    // too.
    UpdateLastTime();
  } else {
    oldDate = *stored;
  }
  // Equal dates mean the wait starts now, and available keeps its configured value: an item set up
  // as available can be used at once the first time.
  if (oldDate != currentDate) {
    difference = currentDate - oldDate;
    if (difference.TotalSeconds() >= static_cast<double>(timeBetweenOperations)) {
      available = true;
      if (timeIndicator) timeIndicator->SetFillAmount(1.0f);
    } else {
      available = false;
      if (timeIndicator) timeIndicator->SetFillAmount(0.0f);
    }
  }
  UpdateEffect();
}

void TimeBasedItem::UpdateIndicator() {
  currentDate = platform::Clock::Now();
  if (!available) {
    if (currentDate < oldDate) {
      // The clock went back past the last use: wait one period from now, not until then.
      UpdateLastTime();
    }
    difference = currentDate - oldDate;
    double elapsed = ElapsedSeconds();
    // Half of a 3600 second period, 1800 seconds, gives 0.5. A period of zero or less counts as
    // full, which also avoids dividing by zero.
    float fill = timeBetweenOperations > 0.0f ? static_cast<float>(elapsed / timeBetweenOperations) : 1.0f;
    if (timeIndicator) {
      timeIndicator->SetFillAmount(fill);
    } else if (!missingIndicatorLogged) {
      // This runs every frame, so the error is logged once per item.
      missingIndicatorLogged = true;
      Log::Error("TimeBasedItem " + std::to_string(itemIndex) + ": no time indicator configured");
    }
    if (fill >= 1.0f) {
      available = true;
      UpdateEffect();
    }
  }
  // Comes after the switch to available, so on the frame the wait ends the countdown does not
  // overwrite the text UpdateEffect has just set.
  UpdateTimer();
}

void TimeBasedItem::UpdateTimer() {
  if (!timerLabel || available) return;
  float left = timeBetweenOperations - static_cast<float>(ElapsedSeconds());
  timerLabel->SetText(RewardedVideoController::SecondsToTime(left));
}

void TimeBasedItem::ShowUserDialog() {
  RewardedVideoController* store = Store();
  if (!store) {
    Log::Error("RewardedVideoController not found!");
    return;
  }
  if (available) {
    // The store has to know the item before the dialog opens, because the reward is paid through
    // this item's OnVideoShown.
    store->SetTimeBasedItem(this);
    store->ShowRewardDialog(rewardType, typeCyrrency, false);
  } else {
    store->PlayDeny();
  }
}

void TimeBasedItem::OnVideoShown() {
  // The first payout clears available, so a repeated notification pays nothing more.
  if (!available) return;
  RewardedVideoController* store = Store();
  switch (rewardType) {
    case TypeOfReward::Free:
    case TypeOfReward::Video:
      if (!store) {
        // The reward stays available until there is a store to pay it.
        Log::Error("RewardedVideoController not found!");
        return;
      }
      {
        const int paid = rewardType == TypeOfReward::Free
                             ? store->AddCurrency(store->freeRewardAmount, typeCyrrency, -1)
                             : store->VideoReward(typeCyrrency);
        // A payout of 0 raises no event, yet the wait still starts below.
        if (paid > 0 && !OnRewardPaid.Empty()) OnRewardPaid.Invoke(paid, typeCyrrency);
      }
      break;
    case TypeOfReward::Bonus:
      for (const auto& component : gameObject->Components())
        if (auto* bonus = dynamic_cast<IBonusActivator*>(component.get()); bonus && component->IsAlive()) {
          // Only the first living activator on the object is used, and the wait starts even when
          // there is none.
          bonus->ActivateBonus();
          break;
        }
      break;
    default:
      break;
  }
  // Stored after the payout, so the early return for a missing store starts no wait.
  UpdateLastTime();
  available = false;
  UpdateEffect();
  UnsubscribeVideoShown();
  if (IAchievementProgress* achievements = IAchievementProgress::current.Get())
    achievements->AddLevel(TypeAchive::OpenChest, 1);
}

void TimeBasedItem::UpdateLastTime() {
  // The moment of use, not the last frame's: the item may have been off screen since.
  currentDate = platform::Clock::Now();
  Prefs::SetString(PrefKey(itemIndex), platform::TimeStampText::Write(currentDate));
  oldDate = currentDate;
}

// A video item hides its timer label while available. A free item keeps the label and swaps the
// countdown for the free text; for a bonus item the label is left alone.
void TimeBasedItem::UpdateEffect() {
  if (availableEffect) availableEffect->SetActive(available);
  if (rewardType == TypeOfReward::Video && timerLabel) timerLabel->gameObject->SetActive(!available);
  if (rewardType == TypeOfReward::Free && available && timerLabel) timerLabel->SetText(FreeText());
}

}  // namespace economy
