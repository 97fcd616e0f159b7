#pragma once
// On a price icon of a dialog: whenever the dialog opens, the icon shows the currency of the
// store's current lock item (coin or crystal).
#include "platform/core/component.h"

namespace economy {

class CurrentItemCurrencyIcon : public platform::Component {
 protected:
  void OnEnable() override;
};

}  // namespace economy
