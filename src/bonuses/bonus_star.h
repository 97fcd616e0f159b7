#pragma once
// A bonus star: the timed offer of a time-based item (kind Bonus) on the same object. When the
// offer becomes available the star shows for timeOff seconds; tapping it opens the item's
// dialog, and letting it go uses the offer up just the same (the item's wait starts again).
// The bonus granted switches on a doubled-coins or doubled-crystals bonus in the shell. Stars
// appear only where no shell runs, or where the shell allows it (the sequin shell never does).
#include "economy/bonus_activator.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class UIButton;
}
namespace economy {
class TimeBasedItem;
}

namespace bonuses {

enum class TypeBonusInGame { X2_Coin = 0, X2_Crystal = 1 };

class BonusStar : public platform::Component, public economy::IBonusActivator {
 public:
  platform::Ref<platform::GameObject> star3d;  // what the player sees and taps
  TypeBonusInGame type = TypeBonusInGame::X2_Coin;
  float timeOff = 10.0f;  // seconds the star stays
  float timer_off = 0.0f;

  void BonusSetActive(bool value);
  void Check() { BonusSetActive(false); }
  void ActivateBonus() override;
  void OnClick();
  bool Shown() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UseUp();
  economy::TimeBasedItem* Item() const;
  platform::EventHandle clickHandle;
  platform::Ref<platform::UIButton> clickButton;
  bool wasAvailable = false;
};

}  // namespace bonuses
