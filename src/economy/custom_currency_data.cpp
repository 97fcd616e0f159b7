/*
 * Loads, changes and saves the custom currency's balance, with AddCustomCurrency as the one path
 * for a change. Awake publishes the component through the static Instance and then loads the
 * stored value, which may lead to a one-time start grant. A change is checked against both the
 * balance and the currency store's crystals before either is touched, then mirrored, saved and
 * announced. Rewards, spends and the start grant share these checks.
 */
#include "economy/custom_currency_data.h"

#include <cstdint>
#include <limits>

#include "economy/achievement_progress.h"
#include "economy/rewarded_video_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace economy {

using platform::Log;
using platform::Prefs;

void CustomCurrencyData::Awake() {
  // Only a persistent object gives way to an existing Instance; without dntDestroyOnLoad the
  // newest component takes Instance over.
  if (dntDestroyOnLoad) {
    platform::DontDestroyOnLoad(gameObject);
    if (Instance && Instance.Get() != this) {
      duplicate = true;
      platform::Destroy(gameObject);
    }
  }
  if (!duplicate) Instance = this;
  aSource = gameObject->AddComponent<platform::AudioSource>();
  aSource->playOnAwake = false;  // one-shots only; there is no spatial sound
  LoadCurrency();
}

void CustomCurrencyData::OnDestroy() {
  // An instance that was already replaced must not clear the reference to its successor.
  if (!duplicate && Instance.Get() == this) Instance = nullptr;
}

void CustomCurrencyData::LoadCurrency() {
  currentValue = Prefs::GetInt(currentValuePrefKey, 0);
  if (currentValue < 0) {
    Log::Warning("CustomCurrencyData: negative stored balance " + std::to_string(currentValue) + " read as 0");
    currentValue = 0;
  }
  Log::Info("CurrentValue: " + std::to_string(currentValue));
  if (!RewardedVideoController::Instance) Log::Error("CustomCurrencyData: no currency store; crystals are not mirrored");
  // The key is written only after a grant succeeds, so a refused grant is tried again at the next
  // load. A start value of 0 counts as granted.
  if (useStartValue && !Prefs::HasKey(startValueEarnPrefKey)) {
    if (startValue < 0) {
      Log::Error("CustomCurrencyData: negative start value " + std::to_string(startValue) + " not granted");
    } else {
      // The grant mirrors into the crystals like any change; it is not credited a second time.
      if (AddCustomCurrency(startValue)) Prefs::SetInt(startValueEarnPrefKey, 1);
    }
  }
}

bool CustomCurrencyData::AddCustomCurrency(int value) {
  // The sum is taken in 64 bits so that the range test itself cannot overflow: 2147483600 + 100
  // gives 2147483700, above the int maximum of 2147483647, and is refused.
  const std::int64_t sum = static_cast<std::int64_t>(currentValue) + value;
  if (sum > std::numeric_limits<int>::max()) {
    Log::Error("AddCustomCurrency: " + std::to_string(value) + " would overflow the balance " +
               std::to_string(currentValue) + "; refused");
    return false;
  }
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  if (value < 0) {
    const bool crystalsShort = store && !store->CanBuy(-value, TypeOfCurrency::Cristals);
    // With a balance of 50, a change of -80 gives a sum of -30 and is refused. Without a store
    // only the balance limits a spend.
    if (sum < 0 || crystalsShort) {
      Log::Error("AddCustomCurrency: a spend of " + std::to_string(-static_cast<std::int64_t>(value)) +
                 " is more than the balance " + std::to_string(currentValue) +
                 (crystalsShort ? " or the crystals" : "") + "; refused");
      return false;
    }
  }
  if (store && value > 0) {
    const std::int64_t crystals = static_cast<std::int64_t>(store->cristals) + value;
    if (crystals > std::numeric_limits<int>::max()) {
      Log::Error("AddCustomCurrency: " + std::to_string(value) + " would overflow the crystals; refused");
      return false;
    }
  }
  // All refusals lie above this point, so a refused change leaves balance, crystals and storage as
  // they were.
  currentValue = static_cast<int>(sum);
  if (store) store->AddCurrency(value, TypeOfCurrency::Cristals, -1);
  SaveCurrency();

  // During the start grant the key does not exist yet, so the grant is saved without event,
  // achievement progress or sound.
  if (!Prefs::HasKey(startValueEarnPrefKey)) return true;
  if (!OnCustomCurrencyChange.Empty()) OnCustomCurrencyChange.Invoke(currentValue);
  if (value > 0)
    if (IAchievementProgress* achievements = IAchievementProgress::current.Get())
      achievements->AddLevel(TypeAchive::CollectCrystal, static_cast<float>(value));
  PlaySound(getCCSound);
  return true;
}

void CustomCurrencyData::GetVideoReward() { AddCustomCurrency(videoRewardAmount); }

void CustomCurrencyData::SaveCurrency() {
  Prefs::SetInt(currentValuePrefKey, currentValue);
  Prefs::Flush();
}

void CustomCurrencyData::PlaySound(const std::shared_ptr<platform::AudioClip>& clip) {
  if (clip && aSource) aSource->PlayOneShot(clip);
}

}  // namespace economy
