#pragma once
// Covers a piece of content (a picture tile, a skin, a shop entry) until it is unlocked, by a
// rewarded video (Simple) or by paying coins or crystals (Shop). Unlocks are permanent and kept
// under "lockitem_" + itemIndex (1 = unlocked). The overlay is the store's shared one for a
// global lock, otherwise the item's own localLockUI / localShopUI.
//
// The first InitLockItem only initialises; from the second on it applies the stored state to a
// lockable item (lockOnStart), so the store's catalogue set-up decides the look of tiles that
// were enabled before it.
#include <string>

#include "economy/currency_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class UISprite;
}  // namespace platform

namespace economy {

class RewardedVideoController;

class LockItem : public platform::Component {
 public:
  static constexpr const char* kCurrentLockItemKey = "CurrentLockItem";
  static constexpr const char* kLevelNumberKey = "LevelNumber";
  static std::string PrefKey(int itemIndex) { return "lockitem_" + std::to_string(itemIndex); }

  // Raised with the item index after any lock item unlocks.
  static inline platform::Event<int> OnLockItemUnlock;

  TypeOfLock typeLock = TypeOfLock::Simple;
  TypeOfCurrency currType = TypeOfCurrency::Coins;
  bool lockOnStart = false;  // lockable; when false the item is never locked
  bool available = false;    // unlocked
  bool useGlobalLock = true;
  bool useChoice = false;    // a shop item that opens the choice dialog
  int levelNumber = 0;
  int itemIndex = 0;
  platform::Ref<platform::GameObject> localLockUI, localShopUI;
  platform::Ref<platform::UISprite> localShopCurrency;
  platform::Ref<RewardedVideoController> RVC;
  bool isInitialized = false;
  int price = 100;

  virtual void InitLockItem();
  // The tile's press while locked.
  virtual void ShowLockDialog();
  // Pays the price when the balance covers it, then unlocks; otherwise nothing happens.
  virtual void Buy();
  virtual void Unlock();
  void Lock();
  // flag = unlocked.
  void UpdateLockUI(bool flag);

  // The unlock waits for the next completed rewarded video (also one closed early).
  void SubscribeUnlock();
  void UnsubscribeUnlock();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const platform::CloneMap& map) override;

  void SubscribeRefresh();
  void UnsubscribeRefresh();
};

}  // namespace economy
