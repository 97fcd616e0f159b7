#pragma once
// The currency store: one per scene that shows money, reached through Instance (the most
// recently created one). It owns the coin and crystal balances (kept under "shopcurrency" and
// "shopcrystals", written on every change), counts the balance labels up toward them, owns the
// reward dialog and the lock dialogs with their no-money variants, plays the success and deny
// sounds, and is the one place gameplay asks for a rewarded video. It also holds the lock-item
// catalogue and the lock item and time-based item whose dialog is in use.
//
// The class is the store's interface and holds its configured fields; the work lives in:
//   Wallet          (wallet.h)            balances, their keys, the counting labels
//   RewardFlow      (reward_flow.h)       rewarded videos, the reward dialog, reward amounts
//   LockDialogs     (lock_dialogs.h)      simple, shop and choice lock dialogs, lock overlays
//   StoreLockItems  (store_lock_items.h)  catalogue set-up, current lock and time-based item
// The dialogs' screens are built in scenes/store_dialogs.h.
//
// Its dialog closers stay on the ad layer's lock notification from creation until the store is
// disabled, so every dialog closes by itself after each video; because they are added before
// any lock item's unlock handler, they run first in every notification.
#include <memory>
#include <string>
#include <vector>

#include "economy/coin_sink.h"
#include "economy/currency_types.h"
#include "economy/list_of_list.h"
#include "economy/lock_dialogs.h"
#include "economy/reward_flow.h"
#include "economy/store_lock_items.h"
#include "economy/wallet.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
class UILabel;
class UISprite;
}  // namespace platform

namespace economy {

class LockItem;
class TimeBasedItem;

class RewardedVideoController : public platform::Component, public ICoinSink {
 public:
  static constexpr const char* kCoinsKey = "shopcurrency";
  static constexpr const char* kCristalsKey = "shopcrystals";
  static constexpr int kDefaultCristals = 70;

  static inline platform::Ref<RewardedVideoController> Instance;
  // Raised whenever the current lock item is cleared.
  static inline platform::Event<> OnClearLockItem;
  // Raised on the store's first frame.
  static inline platform::Event<> OnRewardedVideoControllerLoad;

  // Scene settings.
  bool debug = false;                 // an empty coin balance is filled for testing
  bool noLockItems = false;           // skip the lock-item set-up
  bool autogenerateShopPrices = false;
  bool useCustomCurrency = false;     // credit the start amounts on first run
  int startCurrency = 0;              // coins credited on first run
  bool dontUseMultipliers = false;

  int coins = 0;
  int cristals = kDefaultCristals;  // before loading: the configured start amount of crystals
  int startCristalCurrency = 0;     // copied from cristals before loading
  std::vector<float> itemsRewardMultiplier{1.0f, 1.25f, 1.25f, 2.0f, 3.0f, 4.0f, 5.0f};
  int videoRewardAmount = 2000;     // raised by CheckForVideoRewardIncrease
  int startVideoRewardAmount = 0;   // copied from videoRewardAmount at creation
  int videoRewardAmountCristals = 100;
  int freeRewardAmount = 500;
  TypeOfReward currentRewardType = TypeOfReward::Free;
  float showedCoinsValue = 0.0f;     // balances as the labels show them
  float showedCristalsValue = 0.0f;
  float currencyUpdateSpeed = 100.0f;  // label count speed, units per second

  CurrencyIcons currencyIcons;
  platform::Ref<platform::UILabel> currencyLabel, currencyLabel2, crystalsLabel, multiplierLabel,
      currentLockItemPriceLabel, buyPriceLabel, rewardAmountLabel, rewardAmountLabelFree;
  platform::Ref<platform::UISprite> buyCurrency, rewardCurrency;
  platform::Ref<platform::GameObject> simpleLockUI, simpleLockDialogUI, shopLockUI, shopLockDialogUI,
      shopChoiceLockDialogUI, noMoneyDialogUI, noCristalsDialogUI, rewardDialogUI, rewardDialogUIFree,
      bonusDialogUI;
  std::shared_ptr<platform::AudioClip> successSound, denySound;
  platform::Ref<platform::AudioSource> aSource;

  std::vector<ListOfList> lockItems;             // the catalogue by category
  std::vector<platform::Ref<LockItem>> shopItems;  // shop-type lock items met by InitLockItems
  platform::Ref<LockItem> currentLockItem;
  platform::Ref<TimeBasedItem> currentTimeBasedItem;

  // The parts of the last SecondsToTime (callers read them after the call).
  static inline int secs = 0, mins = 0, hours = 0;
  static inline float microsecs = 0.0f;
  static inline std::string result;

  // ---- currency ----
  // Credits (or with a negative value debits) a balance, see the .cpp. itemIndex -1 = no
  // per-item multiplier. Returns the amount credited when an item index is given, otherwise the
  // value passed in; a refused debit returns 0.
  int AddCurrency(int value, TypeOfCurrency currencyType, int itemIndex);
  // Stroking pays through this (the board's view of the store).
  void AddCurrency(int amount, int currency, int itemIndex) override;
  bool CanBuy(int price, TypeOfCurrency currencyType) const;
  int FreeReward(TypeOfCurrency currencyType);
  int VideoReward(TypeOfCurrency currencyType);
  void SaveCurrency();
  // Advances the counting labels by one frame of real time.
  void UpdateCurrencyUI();
  int GetItemRewardMultiplierByIndex(int itemIndex) const;
  // Countdown text: "1m:15s" up to an hour, "2h:03m" above.
  static std::string SecondsToTime(float seconds);

  // ---- rewarded video and dialogs ----
  void ShowVideoBanner();
  void ShowRewardDialog(TypeOfReward rewardType, TypeOfCurrency currencyType, bool changeRewardTypeOnly);
  void RewardDialogYes();
  void CloseRewardDialog();
  void ShowSimpleLockDialog();
  void CloseSimpleLockDialog();
  void SimpleLockDialogYes();
  void ShowShopLockDialog();
  void CloseShopLockDialog();
  void ShopLockDialogYes();
  void ShowChoiceLockDialog();
  void CloseChoiceShopLockDialog();
  // The video option of the choice dialog: the current item will unlock at the next completed
  // video, and the choice gives way to the video dialog.
  void ChoiceLockDialogVideo();
  void UpdateLockUI(TypeOfLock typeLock, bool flag);
  void CloseLockUI(TypeOfLock typeLock);
  void PlaySound(const std::shared_ptr<platform::AudioClip>& clip);
  void PlaySuccess();
  void PlayDeny();
  void UpdateRewardLabel(TypeOfCurrency currencyType, int value);
  void UpdateRewardLabelFree(int value);
  // videoRewardAmount := start amount + 50 per bought shop item.
  void CheckForVideoRewardIncrease();

  // ---- lock items and time-based items ----
  void InitListItems();
  void GenerateLockItemsIndexes();
  void InitLockItems();
  void SetLockItem(LockItem* item);
  void ClearLockItem();
  void SetTimeBasedItem(TimeBasedItem* item);
  void ClearTimeBasedItem();
  std::string GetLockItemCategoryName(const LockItem* item) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CheckForVideoAds();
  void SubscribeClosers();
  void UnsubscribeClosers();

  Wallet wallet{*this};
  RewardFlow rewards{*this};
  LockDialogs lockDialogs{*this};
  StoreLockItems lockItemSet{*this};
  bool closersSubscribed = false;
};

}  // namespace economy
