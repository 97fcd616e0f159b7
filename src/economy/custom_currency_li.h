#pragma once
// A lock item that can be bought with the custom currency (Crystals) or, as Money, goes
// through the currency store's own dialogs like any lock item. Its currency icon sits at
// "cc_LockUI/cc_CurrencyContainer/cc_CurrencyIcon" unless one is configured.
#include "economy/custom_currency_data.h"
#include "economy/lock_item.h"

namespace economy {

class CustomCurrencyController;

class CustomCurrencyLI : public LockItem {
 public:
  static constexpr const char* kCurrencyIconPath = "cc_LockUI/cc_CurrencyContainer/cc_CurrencyIcon";

  CurrencyType currencyType = CurrencyType::Crystals;
  bool useCurrecnyIcon = true;
  platform::Ref<platform::UISprite> currencyIcon;
  platform::Ref<CustomCurrencyController> ccc;

  void InitLockItem() override;
  void ShowLockDialog() override;

 protected:
  void Start() override;
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace economy
