#pragma once
// A time-based item whose rewarded video pays the custom currency, through the custom
// currency's own reward dialog.
#include "economy/time_based_item.h"

namespace economy {

class CustomCurrencyController;

class CustomCurrencyTBI : public TimeBasedItem {
 public:
  platform::Ref<CustomCurrencyController> ccc;

  void ShowUserDialog() override;
  void OnVideoShown() override;

 protected:
  void Start() override;
};

}  // namespace economy
