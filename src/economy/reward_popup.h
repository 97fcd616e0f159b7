#pragma once
// A short pop-up for a reward that was paid (the chest's coins, a video's coins): the amount
// counts up from zero with the coin sound, holds, then the pop-up goes. It waits while a
// full-screen advert is on screen, so a video's reward shows once the video has closed. It
// takes no touches: play goes on under it.
#include <memory>

#include "economy/currency_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class AudioClip;
class GameObject;
class UILabel;
class UISprite;
}  // namespace platform

namespace economy {

class RewardPopup : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;  // shown while the pop-up runs
  platform::Ref<platform::UILabel> amountLabel;
  platform::Ref<platform::UISprite> icon;
  std::shared_ptr<platform::AudioClip> coinSound;
  float countSeconds = 0.8f;  // real time
  float holdSeconds = 1.4f;

  // Starts the pop-up for amount of currency (a second reward while one shows adds to it).
  void Show(int amount, TypeOfCurrency currency);
  bool Showing() const { return pending > 0 || target > 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Begin();

  platform::EventHandle paidHandle;
  int pending = 0;  // paid while an advert is on screen
  TypeOfCurrency pendingCurrency = TypeOfCurrency::Coins;
  int target = 0;   // the amount being shown
  float elapsed = 0.0f;
};

}  // namespace economy
