#pragma once
// A balance label beyond the store's own fields (the lists header, a second screen): it shows
// the store's counted-up value of one currency, so every balance on screen counts together.
#include "economy/currency_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class UILabel;
}

namespace economy {

class BalanceLabel : public platform::Component {
 public:
  TypeOfCurrency currency = TypeOfCurrency::Coins;
  platform::Ref<platform::UILabel> label;  // this object's label when not set

 protected:
  void Start() override;
  void Update() override;

 private:
  long long shown = -1;
};

}  // namespace economy
