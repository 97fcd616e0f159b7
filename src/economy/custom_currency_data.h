#pragma once
// The custom currency's balance, kept under "CustomCurrencyValue" and flushed to storage on
// every change. Every change is mirrored into the currency store's crystals, so in this game
// the custom currency moves together with the crystals. Only changes are mirrored: the balance
// read at start-up is already part of the crystals the store loaded, so crediting it again
// would grow the crystals at every launch.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace economy {

enum class CurrencyType { Money = 0, Crystals = 1 };

class CustomCurrencyData : public platform::Component {
 public:
  static inline platform::Ref<CustomCurrencyData> Instance;
  // Raised with the new balance after each change (once the start grant was made).
  static inline platform::Event<int> OnCustomCurrencyChange;

  bool dntDestroyOnLoad = false;
  bool useStartValue = false;
  int startValue = 0;
  std::string startValueEarnPrefKey = "StartValueEarn";
  int videoRewardAmount = 100;
  std::shared_ptr<platform::AudioClip> getCCSound;
  platform::Ref<platform::AudioSource> aSource;
  int currentValue = 0;
  std::string currentValuePrefKey = "CustomCurrencyValue";

  // Changes the balance (negative to spend) and mirrors the change into the store's crystals.
  // A change that would overflow, or a spend larger than the balance (or than the crystals it
  // mirrors into), is refused with a log line; returns whether it was made.
  bool AddCustomCurrency(int value);
  void GetVideoReward();
  void SaveCurrency();
  void PlaySound(const std::shared_ptr<platform::AudioClip>& clip);
  void LoadCurrency();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool duplicate = false;
};

}  // namespace economy
