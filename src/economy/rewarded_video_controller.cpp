#include "economy/rewarded_video_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>

#include "economy/achievement_progress.h"
#include "economy/ad_link.h"
#include "economy/custom_video_count_li.h"
#include "economy/lock_item.h"
#include "economy/number_text.h"
#include "economy/time_based_item.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "services/sound_player.h"

namespace economy {

using platform::GameObject;
using platform::Log;
using platform::Prefs;

namespace {

void SetShown(const platform::Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const platform::Ref<platform::UILabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

GameObject* ParentObject(const platform::Ref<platform::UILabel>& label) {
  if (!label) return nullptr;
  platform::Transform* parent = label->transform->Parent();
  return parent ? parent->gameObject : nullptr;
}

// A lock item that counts videos unlocks through its own reward handler, not through the lock
// notification.
bool CountsVideos(const LockItem* item) {
  if (dynamic_cast<const CustomVideoCountLI*>(item)) return true;
  return item->gameObject && item->gameObject->GetComponent<CustomVideoCountLI>() != nullptr;
}

int SaturatedInt(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, lo, hi));
}

}  // namespace

// ---------------------------------------------------------------- start-up

void RewardedVideoController::Awake() {
  Instance = this;
  board::ICoinSink::current.Set(this, this);
  SubscribeClosers();
  startVideoRewardAmount = videoRewardAmount;
  UpdateRewardLabel(TypeOfCurrency::Coins, -1);
  UpdateRewardLabelFree(-1);
  CheckForVideoAds();

  aSource = gameObject->AddComponent<platform::AudioSource>();
  aSource->playOnAwake = false;  // one-shots only; the game's sound is plain stereo anyway

  InitListItems();
  GenerateLockItemsIndexes();
  InitLockItems();

  startCristalCurrency = cristals;
  coins = Prefs::GetInt(kCoinsKey, 0);
  cristals = Prefs::GetInt(kCristalsKey, kDefaultCristals);
  // A damaged store must not start the player in debt.
  if (coins < 0 || cristals < 0) {
    Log::Warning("Currency store: negative stored balance (coins " + std::to_string(coins) + ", crystals " +
                 std::to_string(cristals) + ") read as 0");
    coins = std::max(coins, 0);
    cristals = std::max(cristals, 0);
  }
  if (debug && coins == 0) AddCurrency(9999999, TypeOfCurrency::Coins, -1);

  if (useCustomCurrency) {
    // Both tests come before either credit: the first credit writes both keys.
    bool firstCoins = !Prefs::HasKey(kCoinsKey);
    bool firstCristals = !Prefs::HasKey(kCristalsKey);
    if (firstCoins) AddCurrency(startCurrency, TypeOfCurrency::Coins, -1);
    if (firstCristals) AddCurrency(startCristalCurrency, TypeOfCurrency::Cristals, -1);
  }

  showedCoinsValue = static_cast<float>(coins);
  showedCristalsValue = static_cast<float>(cristals);
  SetText(currencyLabel, FloatText(showedCoinsValue));
  SetText(currencyLabel2, FloatText(showedCoinsValue));
  SetText(crystalsLabel, FloatText(showedCristalsValue));

  if (dontUseMultipliers && multiplierLabel)
    if (GameObject* parent = ParentObject(multiplierLabel)) parent->SetActive(false);
}

void RewardedVideoController::CheckForVideoAds() {
  // Without rewarded videos the store has nothing to offer in this scene.
  if (adlink::RewardedVideosOff()) gameObject->SetActive(false);
}

void RewardedVideoController::OnEnable() { SubscribeClosers(); }

void RewardedVideoController::OnDisable() { UnsubscribeClosers(); }

void RewardedVideoController::OnDestroy() {
  UnsubscribeClosers();
  board::ICoinSink::current.Release(this);
}

void RewardedVideoController::Start() {
  if (!OnRewardedVideoControllerLoad.Empty()) OnRewardedVideoControllerLoad.Invoke();
}

void RewardedVideoController::Update() { UpdateCurrencyUI(); }

void RewardedVideoController::SubscribeClosers() {
  if (closersSubscribed) return;
  closersSubscribed = true;
  platform::Event<>& lock = adlink::RewardedVideoShownLock();
  lock.Add(this, &RewardedVideoController::CloseRewardDialog);
  lock.Add(this, &RewardedVideoController::CloseSimpleLockDialog);
  lock.Add(this, &RewardedVideoController::CloseShopLockDialog);
}

void RewardedVideoController::UnsubscribeClosers() {
  if (!closersSubscribed) return;
  closersSubscribed = false;
  platform::Event<>& lock = adlink::RewardedVideoShownLock();
  adlink::RemoveAll(lock, this, &RewardedVideoController::CloseRewardDialog);
  adlink::RemoveAll(lock, this, &RewardedVideoController::CloseSimpleLockDialog);
  adlink::RemoveAll(lock, this, &RewardedVideoController::CloseShopLockDialog);
}

// ---------------------------------------------------------------- currency

int* RewardedVideoController::BalanceOf(TypeOfCurrency currencyType) {
  switch (currencyType) {
    case TypeOfCurrency::Coins: return &coins;
    case TypeOfCurrency::Cristals: return &cristals;
  }
  return nullptr;
}

const int* RewardedVideoController::BalanceOf(TypeOfCurrency currencyType) const {
  return const_cast<RewardedVideoController*>(this)->BalanceOf(currencyType);
}

int RewardedVideoController::AddCurrency(int value, TypeOfCurrency currencyType, int itemIndex) {
  float m = 1.0f;
  if (itemIndex >= 0 && !dontUseMultipliers && itemIndex < static_cast<int>(itemsRewardMultiplier.size()))
    m = itemsRewardMultiplier[static_cast<std::size_t>(itemIndex)];
  double product = static_cast<double>(m * static_cast<float>(value));
  if (!std::isfinite(product)) product = 0.0;
  int amount = SaturatedInt(static_cast<std::int64_t>(std::clamp(product, -2147483648.0, 2147483647.0)));

  // Purchases test the balance first; anything that still asks for more than there is gets
  // nothing, so no path can leave a balance below zero.
  int* balance = BalanceOf(currencyType);
  if (balance && amount < 0 && static_cast<std::int64_t>(*balance) + amount < 0) {
    Log::Error("AddCurrency: refused a debit of " + std::to_string(-static_cast<std::int64_t>(amount)) + " " +
               std::string(Name(currencyType)) + " with a balance of " + std::to_string(*balance));
    return 0;
  }

  if (value > 0)
    if (IAchievementProgress* achievements = IAchievementProgress::current.Get()) {
      if (currencyType == TypeOfCurrency::Coins) achievements->AddLevel(TypeAchive::CollectMoney, value);
      if (currencyType == TypeOfCurrency::Cristals) achievements->AddLevel(TypeAchive::CollectCrystal, value);
    }

  currencyUpdateSpeed = std::max(std::fabs(static_cast<float>(value)), 100.0f);
  if (balance) {
    std::int64_t sum = static_cast<std::int64_t>(*balance) + amount;
    if (sum > std::numeric_limits<int>::max())
      Log::Warning("AddCurrency: " + std::string(Name(currencyType)) + " balance capped at its maximum");
    *balance = SaturatedInt(sum);
  }
  SaveCurrency();
  return itemIndex != -1 ? amount : value;
}

void RewardedVideoController::AddCurrency(int amount, int currency, int itemIndex) {
  AddCurrency(amount, static_cast<TypeOfCurrency>(currency), itemIndex);
}

bool RewardedVideoController::CanBuy(int price, TypeOfCurrency currencyType) const {
  const int* balance = BalanceOf(currencyType);
  return balance && *balance >= price;
}

int RewardedVideoController::FreeReward(TypeOfCurrency currencyType) {
  AddCurrency(freeRewardAmount, currencyType, -1);
  return freeRewardAmount;
}

int RewardedVideoController::VideoReward(TypeOfCurrency currencyType) {
  switch (currencyType) {
    case TypeOfCurrency::Coins: return AddCurrency(videoRewardAmount, TypeOfCurrency::Coins, -1);
    case TypeOfCurrency::Cristals: return AddCurrency(videoRewardAmountCristals, TypeOfCurrency::Cristals, -1);
  }
  return 0;
}

void RewardedVideoController::SaveCurrency() {
  Prefs::SetInt(kCoinsKey, coins);
  Prefs::SetInt(kCristalsKey, cristals);
}

void RewardedVideoController::UpdateCurrencyUI() {
  const float dt = platform::Time::unscaledDeltaTime;
  if (std::fabs(showedCoinsValue - static_cast<float>(coins)) >= 1000.0f) currencyUpdateSpeed = 10000.0f;

  auto advance = [&](float& shown, int target) {
    float goal = static_cast<float>(target);
    float step = dt * currencyUpdateSpeed;
    float remaining = std::fabs(goal - shown);
    if (step < remaining)
      shown += goal > shown ? step : -step;
    else
      shown = goal;
  };

  if (showedCoinsValue != static_cast<float>(coins)) {
    advance(showedCoinsValue, coins);
    std::string text = std::to_string(static_cast<int>(showedCoinsValue));
    SetText(currencyLabel, text);
    SetText(currencyLabel2, text);
  }
  if (showedCristalsValue != static_cast<float>(cristals)) {
    advance(showedCristalsValue, cristals);
    SetText(crystalsLabel, std::to_string(static_cast<int>(showedCristalsValue)));
  }
}

int RewardedVideoController::GetItemRewardMultiplierByIndex(int itemIndex) const {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(itemsRewardMultiplier.size())) return 1;
  return static_cast<int>(itemsRewardMultiplier[static_cast<std::size_t>(itemIndex)]);
}

std::string RewardedVideoController::SecondsToTime(float seconds) {
  // A countdown never shows a negative or undefined time.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  if (seconds > 2147483520.0f) seconds = 2147483520.0f;
  int s = static_cast<int>(seconds);
  microsecs = seconds - static_cast<float>(s);
  char buffer[48];
  if (seconds <= 3600.0f) {
    mins = s / 60;
    secs = s % 60;
    std::snprintf(buffer, sizeof buffer, "%dm:%02ds", mins, secs);
  } else {
    hours = s / 3600;
    mins = s / 60 - hours * 60;
    std::snprintf(buffer, sizeof buffer, "%dh:%02dm", hours, mins);
  }
  result = buffer;
  return result;
}

// ---------------------------------------------------------------- rewarded video and dialogs

void RewardedVideoController::ShowVideoBanner() {
  adlink::ShowRewarded();
  Log::Info("Video Show");
}

void RewardedVideoController::ShowRewardDialog(TypeOfReward rewardType, TypeOfCurrency currencyType,
                                               bool changeRewardTypeOnly) {
  currentRewardType = rewardType;
  if (changeRewardTypeOnly) return;
  switch (rewardType) {
    case TypeOfReward::Bonus:
      SetShown(bonusDialogUI, true);
      break;
    case TypeOfReward::Video:
      UpdateRewardLabel(currencyType, -1);
      if (rewardCurrency) {
        if (currencyType == TypeOfCurrency::Coins) rewardCurrency->SetSprite(currencyIcons.coin);
        if (currencyType == TypeOfCurrency::Cristals) rewardCurrency->SetSprite(currencyIcons.cristal);
      }
      SetShown(rewardDialogUI, true);
      break;
    case TypeOfReward::Free:
      RewardDialogYes();
      break;
    default:
      break;
  }
}

void RewardedVideoController::RewardDialogYes() {
  platform::Ref<LockItem> remembered = currentLockItem;
  ClearLockItem();
  switch (currentRewardType) {
    case TypeOfReward::Free:
      if (currentTimeBasedItem)
        currentTimeBasedItem->OnVideoShown();
      else
        Log::Error("RewardDialogYes: a free reward needs a current time-based item");
      CloseRewardDialog();
      PlaySuccess();
      currentLockItem = remembered;
      break;
    case TypeOfReward::Video:
    case TypeOfReward::Bonus:
      ShowVideoBanner();
      break;
    default:
      break;
  }
}

void RewardedVideoController::CloseRewardDialog() {
  ClearTimeBasedItem();
  SetShown(rewardDialogUI, false);
  SetShown(rewardDialogUIFree, false);
}

void RewardedVideoController::ShowSimpleLockDialog() { SetShown(simpleLockDialogUI, true); }

void RewardedVideoController::SimpleLockDialogYes() {
  ClearTimeBasedItem();
  ShowVideoBanner();
}

void RewardedVideoController::CloseSimpleLockDialog() {
  SetShown(simpleLockDialogUI, false);
  if (currentLockItem && !currentLockItem->useGlobalLock) ClearLockItem();
}

void RewardedVideoController::ShowShopLockDialog() {
  LockItem* item = currentLockItem.Get();
  if (!item) {
    Log::Error("ShowShopLockDialog: no current lock item");
    return;
  }
  const int p = item->price;
  switch (item->currType) {
    case TypeOfCurrency::Coins:
      if (coins >= p) {
        if (buyCurrency) buyCurrency->SetSprite(currencyIcons.coin);
        SetShown(shopLockDialogUI, true);
      } else {
        SetShown(noMoneyDialogUI, true);
      }
      break;
    case TypeOfCurrency::Cristals:
      if (cristals >= p) {
        if (buyCurrency) buyCurrency->SetSprite(currencyIcons.cristal);
        SetShown(shopLockDialogUI, true);
      } else {
        SetShown(noCristalsDialogUI, true);
      }
      break;
    default:
      break;
  }
  if (item->useChoice) SetShown(shopChoiceLockDialogUI, false);
}

void RewardedVideoController::ShopLockDialogYes() {
  LockItem* item = currentLockItem.Get();
  if (!item) {
    Log::Error("ShopLockDialogYes: no current lock item");
    return;
  }
  if (!CanBuy(item->price, item->currType)) {
    PlaySound(denySound);
    return;
  }
  SetShown(shopLockDialogUI, false);
  item->Buy();
  ClearLockItem();
  CheckForVideoRewardIncrease();
  PlaySound(successSound);
}

void RewardedVideoController::CloseShopLockDialog() {
  SetShown(shopLockDialogUI, false);
  if (currentLockItem && currentLockItem->useChoice) SetShown(shopChoiceLockDialogUI, true);
  SetShown(noMoneyDialogUI, false);
  SetShown(noCristalsDialogUI, false);
}

void RewardedVideoController::ShowChoiceLockDialog() { SetShown(shopChoiceLockDialogUI, true); }

void RewardedVideoController::CloseChoiceShopLockDialog() {
  ClearLockItem();
  SetShown(shopChoiceLockDialogUI, false);
}

void RewardedVideoController::ChoiceLockDialogVideo() {
  LockItem* item = currentLockItem.Get();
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
  SetShown(shopChoiceLockDialogUI, false);
  ShowSimpleLockDialog();
}

void RewardedVideoController::UpdateLockUI(TypeOfLock typeLock, bool flag) {
  if (typeLock == TypeOfLock::Shop) SetShown(shopLockUI, !flag);
  if (typeLock == TypeOfLock::Simple) SetShown(simpleLockUI, !flag);
}

void RewardedVideoController::CloseLockUI(TypeOfLock typeLock) {
  if (typeLock == TypeOfLock::Shop) SetShown(shopLockUI, false);
  if (typeLock == TypeOfLock::Simple) SetShown(simpleLockUI, false);
  if (GameObject* parent = ParentObject(multiplierLabel)) parent->SetActive(false);
}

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

void RewardedVideoController::UpdateRewardLabel(TypeOfCurrency currencyType, int value) {
  if (value == -1) value = currencyType == TypeOfCurrency::Coins ? videoRewardAmount : videoRewardAmountCristals;
  SetText(rewardAmountLabel, MarkedNumber('+', value));
}

void RewardedVideoController::UpdateRewardLabelFree(int value) {
  if (value == -1) value = freeRewardAmount;
  SetText(rewardAmountLabelFree, MarkedNumber('+', value));
}

void RewardedVideoController::CheckForVideoRewardIncrease() {
  // Counted by item index: one bought item counts once however often the picture grid has
  // re-bound its tiles, and a bought slot counts even while no tile shows it.
  std::set<int> bought;
  for (const auto& item : shopItems)
    if (item && item->available) bought.insert(item->itemIndex);
  for (const ListOfList& category : lockItems)
    for (const ListItem& slot : category.listItems)
      if (slot.typeLock == TypeOfLock::Shop && slot.lockOnStart && Prefs::GetInt(LockItem::PrefKey(slot.itemIndex), 0) == 1)
        bought.insert(slot.itemIndex);
  videoRewardAmount = startVideoRewardAmount + 50 * static_cast<int>(bought.size());
  UpdateRewardLabel(TypeOfCurrency::Coins, -1);
  UpdateRewardLabelFree(-1);
}

// ---------------------------------------------------------------- catalogue

void RewardedVideoController::InitListItems() {
  for (std::size_t c = 0; c < lockItems.size(); ++c) {
    std::size_t k = 0;
    for (ListItem& slot : lockItems[c].listItems) {
      slot.useMultiplier = !dontUseMultipliers;
      if (k < itemsRewardMultiplier.size()) {
        slot.multiplier = itemsRewardMultiplier[k];
        ++k;
      } else {
        Log::Error("LockItems array length more than ItemsRewardMultiplier array length!! LockItems array #" +
                   std::to_string(c));
      }
    }
  }
}

void RewardedVideoController::GenerateLockItemsIndexes() {
  for (std::size_t c = 0; c < lockItems.size(); ++c) {
    ListOfList& category = lockItems[c];
    for (std::size_t p = 0; p < category.listItems.size(); ++p)
      category.listItems[p].itemIndex = category.startingIndex + 100 * static_cast<int>(c) + static_cast<int>(p);
  }
}

void RewardedVideoController::InitLockItems() {
  if (noLockItems) return;
  if (lockItems.empty()) {
    Log::Error("Lock items array is empty!");
  } else {
    for (std::size_t c = 0; c < lockItems.size(); ++c) {
      ListOfList& category = lockItems[c];
      int k = category.startingIndex;
      for (std::size_t p = 0; p < category.listItems.size(); ++p) {
        ListItem& slot = category.listItems[p];
        LockItem* item = slot.lockItem.Get();
        if (!item) continue;
        const int index = category.startingIndex + 100 * static_cast<int>(c) + static_cast<int>(p);
        item->itemIndex = index;
        slot.itemIndex = index;
        item->InitLockItem();
        if (item->typeLock != TypeOfLock::Shop) continue;
        if (autogenerateShopPrices) {
          float m = slot.useMultiplier ? slot.multiplier : 1.0f;
          int h = startVideoRewardAmount / 2;
          float product = m * static_cast<float>(k) * static_cast<float>(h);
          int price = SaturatedInt(static_cast<std::int64_t>(product)) + freeRewardAmount * (k - 1);
          item->price = price;
          slot.price = price;
          // The overlay was drawn before the price was known.
          if (item->isInitialized && item->lockOnStart) item->UpdateLockUI(item->available);
        }
        bool known = std::any_of(shopItems.begin(), shopItems.end(),
                                 [item](const platform::Ref<LockItem>& r) { return r.Get() == item; });
        if (!known) shopItems.emplace_back(item);
        ++k;
      }
    }
  }
  CheckForVideoRewardIncrease();
}

void RewardedVideoController::SetLockItem(LockItem* item) {
  if (currentLockItem && currentLockItem->useGlobalLock) {
    ClearLockItem();
    return;
  }
  ClearLockItem();
  currentLockItem = item;
  if (!item) return;
  if (item->typeLock == TypeOfLock::Simple && !CountsVideos(item)) {
    item->SubscribeUnlock();
  } else if (item->typeLock == TypeOfLock::Shop) {
    SetText(currentLockItemPriceLabel, std::to_string(item->price));
    SetText(buyPriceLabel, MarkedNumber('-', item->price));
  }
  if (!dontUseMultipliers && multiplierLabel) {
    GameObject* parent = ParentObject(multiplierLabel);
    const int tableLength = static_cast<int>(itemsRewardMultiplier.size());
    if (item->itemIndex >= 2 && item->itemIndex <= tableLength) {
      multiplierLabel->SetText(FloatText(itemsRewardMultiplier[static_cast<std::size_t>(item->itemIndex - 1)]));
      if (parent) parent->SetActive(true);
    } else if (parent) {
      parent->SetActive(false);  // no table entry: no stale hint
    }
  }
}

void RewardedVideoController::ClearLockItem() {
  LockItem* item = currentLockItem.Get();
  if (!item) return;
  if (!OnClearLockItem.Empty()) OnClearLockItem.Invoke();
  item->UnsubscribeUnlock();
  currentLockItem = nullptr;
}

void RewardedVideoController::SetTimeBasedItem(TimeBasedItem* item) {
  currentTimeBasedItem = item;
  if (item) item->SubscribeVideoShown();
}

void RewardedVideoController::ClearTimeBasedItem() {
  if (currentTimeBasedItem) currentTimeBasedItem->UnsubscribeVideoShown();
}

std::string RewardedVideoController::GetLockItemCategoryName(const LockItem* item) const {
  std::string name = "NoNameCategory";
  if (!item) return name;
  for (const ListOfList& category : lockItems)
    for (const ListItem& slot : category.listItems)
      if (slot.lockItem.Get() == item) name = category.name;
  return name;
}

}  // namespace economy
