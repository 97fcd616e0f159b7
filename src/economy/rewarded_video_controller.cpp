/*
 * Joins the store's parts into one component. Awake registers it, prepares the lock-item catalogue
 * and loads the balances; after that the currency, reward, dialog and lock-item calls pass to
 * helpers that are built with a reference to this object and work on its public fields. Update
 * moves the counting labels each frame. The dialog closers sit on the ad layer's lock event while
 * closersSubscribed is true. Countdown text and sound playback are worked out here.
 */
#include "economy/rewarded_video_controller.h"

#include <cstdio>

#include "economy/ad_link.h"
#include "economy/store_widgets.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "services/localization_manager.h"
#include "services/sound_player.h"

namespace economy {

using platform::GameObject;

// ---------------------------------------------------------------- start-up

void RewardedVideoController::Awake() {
  // The order below matters: the start amount is copied before InitLockItems uses it, and the
  // closers are added before lock items can subscribe their unlock handlers.
  Instance = this;
  ICoinSink::current.Set(this, this);
  SubscribeClosers();
  // Keeps the configured amount before anything raises videoRewardAmount. InitLockItems derives
  // generated shop prices from this copy, and the video reward increase is counted from it.
  startVideoRewardAmount = videoRewardAmount;
  UpdateRewardLabel(TypeOfCurrency::Coins, -1);
  UpdateRewardLabelFree(-1);
  // May deactivate the game object, but the rest of Awake still runs, so Instance, the catalogue
  // and the balances are set up either way.
  CheckForVideoAds();

  aSource = gameObject->AddComponent<platform::AudioSource>();
  aSource->playOnAwake = false;  // one-shots only; the game's sound is plain stereo anyway

  // InitListItems copies the multipliers into the slots first, because InitLockItems reads them
  // when it generates prices. The middle step numbers every slot, including those without a lock
  // item, which InitLockItems skips.
  InitListItems();
  GenerateLockItemsIndexes();
  InitLockItems();

  wallet.Load();

  // Hides the label's parent, so whatever surrounds the number goes with it. SetLockItem leaves
  // this label alone while multipliers are off, so it does not bring it back.
  if (dontUseMultipliers && multiplierLabel)
    if (GameObject* parent = store_widgets::ParentObject(multiplierLabel)) parent->SetActive(false);
}

void RewardedVideoController::CheckForVideoAds() {
  // Without rewarded videos the store has nothing to offer in this scene.
  if (adlink::RewardedVideosOff()) gameObject->SetActive(false);
}

// Awake has already subscribed by the first enable, so this call matters after a disable; the flag
// makes the repeat harmless.
void RewardedVideoController::OnEnable() { SubscribeClosers(); }

void RewardedVideoController::OnDisable() { UnsubscribeClosers(); }

// A disable may have removed the closers already; the flag then turns this call into a no-op.
void RewardedVideoController::OnDestroy() {
  UnsubscribeClosers();
  ICoinSink::current.Release(this);
}

void RewardedVideoController::Start() {
  if (!OnRewardedVideoControllerLoad.Empty()) OnRewardedVideoControllerLoad.Invoke();
}

void RewardedVideoController::Update() { UpdateCurrencyUI(); }

// Adds the three closers once per subscribed period. Without the flag, Awake followed by OnEnable
// would add each of them twice, and every notification would close each dialog twice.
void RewardedVideoController::SubscribeClosers() {
  if (closersSubscribed) return;
  closersSubscribed = true;
  platform::Event<>& lock = adlink::RewardedVideoShownLock();
  lock.Add(this, &RewardedVideoController::CloseRewardDialog);
  lock.Add(this, &RewardedVideoController::CloseSimpleLockDialog);
  lock.Add(this, &RewardedVideoController::CloseShopLockDialog);
}

// Mirrors SubscribeClosers: a closer added there must be removed here too, or the event would keep
// calling a disabled store.
void RewardedVideoController::UnsubscribeClosers() {
  if (!closersSubscribed) return;
  closersSubscribed = false;
  platform::Event<>& lock = adlink::RewardedVideoShownLock();
  adlink::RemoveAll(lock, this, &RewardedVideoController::CloseRewardDialog);
  adlink::RemoveAll(lock, this, &RewardedVideoController::CloseSimpleLockDialog);
  adlink::RemoveAll(lock, this, &RewardedVideoController::CloseShopLockDialog);
}

// ---------------------------------------------------------------- currency (wallet.cpp)

int RewardedVideoController::AddCurrency(int value, TypeOfCurrency currencyType, int itemIndex) {
  return wallet.Add(value, currencyType, itemIndex);
}

// The plain int must already be a TypeOfCurrency value, since the cast checks nothing. The
// credited amount that the other overload returns is dropped.
void RewardedVideoController::AddCurrency(int amount, int currency, int itemIndex) {
  AddCurrency(amount, static_cast<TypeOfCurrency>(currency), itemIndex);
}

bool RewardedVideoController::CanBuy(int price, TypeOfCurrency currencyType) const {
  return wallet.CanBuy(price, currencyType);
}

void RewardedVideoController::SaveCurrency() { wallet.Save(); }

void RewardedVideoController::UpdateCurrencyUI() { wallet.CountUp(); }

// Counts from zero and cuts the fraction: with the default table, index 1 (1.25) gives 1 and index
// 3 (2.0) gives 2. An index outside the table, including the -1 that stands for no item, gives the
// neutral 1.
int RewardedVideoController::GetItemRewardMultiplierByIndex(int itemIndex) const {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(itemsRewardMultiplier.size())) return 1;
  return static_cast<int>(itemsRewardMultiplier[static_cast<std::size_t>(itemIndex)]);
}

namespace {

// "{0}m:{1}s" and "{0}h:{1}m" from the text table in the player's language (the units are
// words too); the second part always has two digits.
std::string TimeText(const char* key, const char* fallback, int first, int second) {
  // The fallback must hold both placeholders, because the replacements below do not check for
  // them.
  std::string format = fallback;
  if (services::LocalizationManager::Instance) {
    std::string text = services::LocalizationManager::Text(key);
    // A translation that lacks either placeholder is ignored: replace would throw on the npos that
    // find returns.
    if (text.find("{0}") != std::string::npos && text.find("{1}") != std::string::npos) format = text;
  }
  char two[16];
  std::snprintf(two, sizeof two, "%02d", second);
  format.replace(format.find("{0}"), 3, std::to_string(first));
  // Searched for only after the first replacement, since that one may have changed the length of
  // the text and moved this placeholder.
  format.replace(format.find("{1}"), 3, two);
  return format;
}

}  // namespace

// Cuts to whole seconds, then picks a form: with the fallback formats 75.9 gives "1m:15s" and 7380
// gives "2h:03m". Exactly 3600 still takes the short form and reads "60m:00s", while 3601 reads
// "1h:00m". The negated comparison also turns NaN into zero. Each call overwrites the shared
// static parts, so read them before the next call.
std::string RewardedVideoController::SecondsToTime(float seconds) {
  // A countdown never shows a negative or undefined time.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  // The largest float below 2^31. Converting a larger one to int would be undefined, and infinity
  // is caught here as well.
  if (seconds > 2147483520.0f) seconds = 2147483520.0f;
  const int s = static_cast<int>(seconds);
  int h = 0, m = 0, sec = 0;
  std::string text;
  if (seconds <= 3600.0f) {
    m = s / 60;
    sec = s % 60;
    text = TimeText("Locale_Text_MinutesSeconds", "{0}m:{1}s", m, sec);
  } else {
    h = s / 3600;
    // Total minutes less those in the full hours: for 7380 seconds, 123 - 120 = 3.
    m = s / 60 - h * 60;
    text = TimeText("Locale_Text_HoursMinutes", "{0}h:{1}m", h, m);
  }
  // The parts are published in the static fields; each form leaves the part it does not use
  // as it was.
  microsecs = seconds - static_cast<float>(s);
  mins = m;
  if (seconds <= 3600.0f)
    secs = sec;
  else
    hours = h;
  result = text;
  return result;
}

// ---------------------------------------------------------------- rewards (reward_flow.cpp)

void RewardedVideoController::ShowVideoBanner() { rewards.ShowVideoBanner(); }

void RewardedVideoController::ShowRewardDialog(TypeOfReward rewardType, TypeOfCurrency currencyType,
                                               bool changeRewardTypeOnly) {
  rewards.ShowRewardDialog(rewardType, currencyType, changeRewardTypeOnly);
}

void RewardedVideoController::RewardDialogYes() { rewards.RewardDialogYes(); }
void RewardedVideoController::CloseRewardDialog() { rewards.CloseRewardDialog(); }
int RewardedVideoController::FreeReward(TypeOfCurrency currencyType) { return rewards.FreeReward(currencyType); }
int RewardedVideoController::VideoReward(TypeOfCurrency currencyType) { return rewards.VideoReward(currencyType); }

void RewardedVideoController::UpdateRewardLabel(TypeOfCurrency currencyType, int value) {
  rewards.UpdateRewardLabel(currencyType, value);
}

void RewardedVideoController::UpdateRewardLabelFree(int value) { rewards.UpdateRewardLabelFree(value); }
// InitLockItems calls this as its last step, even for an empty catalogue, but not when noLockItems
// is set.
void RewardedVideoController::CheckForVideoRewardIncrease() { rewards.CheckForVideoRewardIncrease(); }

// ---------------------------------------------------------------- lock dialogs (lock_dialogs.cpp)

void RewardedVideoController::ShowSimpleLockDialog() { lockDialogs.ShowSimpleLockDialog(); }
void RewardedVideoController::CloseSimpleLockDialog() { lockDialogs.CloseSimpleLockDialog(); }
void RewardedVideoController::SimpleLockDialogYes() { lockDialogs.SimpleLockDialogYes(); }
void RewardedVideoController::ShowShopLockDialog() { lockDialogs.ShowShopLockDialog(); }
void RewardedVideoController::CloseShopLockDialog() { lockDialogs.CloseShopLockDialog(); }
void RewardedVideoController::ShopLockDialogYes() { lockDialogs.ShopLockDialogYes(); }
void RewardedVideoController::ShowChoiceLockDialog() { lockDialogs.ShowChoiceLockDialog(); }
void RewardedVideoController::CloseChoiceShopLockDialog() { lockDialogs.CloseChoiceShopLockDialog(); }
void RewardedVideoController::ChoiceLockDialogVideo() { lockDialogs.ChoiceLockDialogVideo(); }
void RewardedVideoController::UpdateLockUI(TypeOfLock typeLock, bool flag) { lockDialogs.UpdateLockUI(typeLock, flag); }
void RewardedVideoController::CloseLockUI(TypeOfLock typeLock) { lockDialogs.CloseLockUI(typeLock); }

// ---------------------------------------------------------------- sounds

void RewardedVideoController::PlaySound(const std::shared_ptr<platform::AudioClip>& clip) {
  if (!clip) return;
  // The game's sound player knows the mute switch and keeps one-shots tidy; the store's own
  // source serves scenes without one.
  if (services::SoundPlayer* player = services::SoundPlayer::Instance.Get())
    player->PlaySound(clip, 1.0f);
  else if (aSource)
    aSource->PlayOneShot(clip);
}

void RewardedVideoController::PlaySuccess() { PlaySound(successSound); }

void RewardedVideoController::PlayDeny() { PlaySound(denySound); }

// ---------------------------------------------------------------- lock items (store_lock_items.cpp)

void RewardedVideoController::InitListItems() { lockItemSet.InitListItems(); }
void RewardedVideoController::GenerateLockItemsIndexes() { lockItemSet.GenerateLockItemsIndexes(); }
void RewardedVideoController::InitLockItems() { lockItemSet.InitLockItems(); }
void RewardedVideoController::SetLockItem(LockItem* item) { lockItemSet.SetLockItem(item); }
void RewardedVideoController::ClearLockItem() { lockItemSet.ClearLockItem(); }
void RewardedVideoController::SetTimeBasedItem(TimeBasedItem* item) { lockItemSet.SetTimeBasedItem(item); }
void RewardedVideoController::ClearTimeBasedItem() { lockItemSet.ClearTimeBasedItem(); }

std::string RewardedVideoController::GetLockItemCategoryName(const LockItem* item) const {
  return lockItemSet.GetLockItemCategoryName(item);
}

}  // namespace economy
