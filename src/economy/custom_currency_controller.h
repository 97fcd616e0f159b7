#pragma once
// The custom currency's dialogs: the reward dialog of a custom time-based item (a rewarded
// video pays the custom currency), the buy dialog of a lock item priced in it, and the
// no-crystals dialog shown instead when the balance is short.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Sprite;
class UILabel;
}  // namespace platform

namespace economy {

class CustomCurrencyData;
class CustomCurrencyLI;
class CustomCurrencyTBI;

class CustomCurrencyController : public platform::Component {
 public:
  static inline platform::Ref<CustomCurrencyController> Instance;

  platform::Ref<platform::GameObject> rewardDialogUI, noCrystalsDialogUI, buyDialogUI;
  platform::Ref<platform::UILabel> rewardRewardLabel, buyPriceLabel;
  std::shared_ptr<platform::Sprite> defaultCurrencyIconSprite, customCurrencyIconSprite;
  platform::Ref<CustomCurrencyLI> currentLI;
  platform::Ref<CustomCurrencyTBI> currentTBI;
  platform::Ref<CustomCurrencyData> ccd;

  // The data object exists, holds at least price and the crystals it mirrors cover it too.
  bool CanBuyForCrystals(int price) const;
  // The prize wheel's paid spin: spends spinPrice when affordable.
  bool SpinRoulette(int spinPrice);
  void ShowVideoBanner();

  void ShowRewardDialog(CustomCurrencyTBI* customTBI);
  void CloseRewardDialog();
  void RewardDialogYes();
  void ShowBuyDialog(CustomCurrencyLI* LI);
  void OpenBuyDialog();
  void CloseBuyDialog();
  void BuyDialogYes();
  void OpenNoCrystalsDialog();
  void CloseNoCrystalsDialog();

  void SetTimeBasedItem(CustomCurrencyTBI* item);
  void ClearTimeBasedItem();
  void SetLockItem(CustomCurrencyLI* LI);
  void ClearLockItem();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  CustomCurrencyData* Data();
};

}  // namespace economy
