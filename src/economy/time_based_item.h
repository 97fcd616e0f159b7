#pragma once
// A reward button that pays (free, after a rewarded video, or an in-play bonus) and then waits
// timeBetweenOperations seconds before it can be used again. The moment of the last use is
// kept under "timebaseditem_" + itemIndex as the shared 64-bit time-stamp text, so the wait
// survives restarts; while waiting, the indicator fills and the timer label counts down.
#include <string>

#include "economy/currency_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/store/date_time.h"

namespace platform {
class GameObject;
class UILabel;
class UISprite;
}  // namespace platform

namespace economy {

class RewardedVideoController;

class TimeBasedItem : public platform::Component {
 public:
  static std::string PrefKey(int itemIndex) { return "timebaseditem_" + std::to_string(itemIndex); }
  // What a free item's timer label shows while the reward can be taken.
  static std::string FreeText();
  // Raised after a free or video item paid its reward: the amount and its currency.
  static inline platform::Event<int, TypeOfCurrency> OnRewardPaid;

  int itemIndex = 0;
  float timeBetweenOperations = 3600.0f;  // seconds
  bool available = false;
  TypeOfReward rewardType = TypeOfReward::Video;
  TypeOfCurrency typeCyrrency = TypeOfCurrency::Coins;
  platform::Ref<platform::UISprite> timeIndicator;  // filled sprite: the elapsed fraction (required)
  platform::Ref<platform::GameObject> availableEffect;
  platform::Ref<platform::UILabel> timerLabel;
  bool useAnalitycs = true;
  platform::DateTime currentDate, oldDate;  // now, and the last use (local time)
  platform::TimeSpan difference;
  platform::Ref<RewardedVideoController> vc;

  virtual void CreateAnalitycsEvent() {}
  // The button's press.
  virtual void ShowUserDialog();
  // The reward: from the reward dialog (free) or from the rewarded-video notification.
  virtual void OnVideoShown();
  virtual void UpdateEffect();
  void UpdateLastTime();
  void CheckLastTimeOnStart();
  void UpdateIndicator();
  void UpdateTimer();

  // OnVideoShown waits on the reward notification (the store's SetTimeBasedItem).
  void SubscribeVideoShown();
  void UnsubscribeVideoShown();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const platform::CloneMap& map) override;

  // Seconds since the last use (0 when the clock reads earlier than that).
  double ElapsedSeconds() const;
  RewardedVideoController* Store() const;

 private:
  bool missingIndicatorLogged = false;
};

}  // namespace economy
