#pragma once
// A currency pickup: a tappable coin or crystal that credits its amount and vanishes. It hears
// the button on its own object (the pickup's touch area).
#include "economy/currency_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace bonuses {

class SpawningCurrency : public platform::Component {
 public:
  economy::TypeOfCurrency type = economy::TypeOfCurrency::Coins;
  int amount = 5;

  void OnTap();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::EventHandle clickHandle;
  bool taken = false;
};

}  // namespace bonuses
