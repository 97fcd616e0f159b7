/*
 * Sets up a lock item's currency icon and picks the dialog that a press opens. The currency type
 * decides both: Money uses the default icon and the currency store, anything else the custom icon
 * and the custom currency controller.
 */
#include "economy/custom_currency_li.h"

#include "economy/custom_currency_controller.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_sprite.h"

namespace economy {

void CustomCurrencyLI::Start() { InitLockItem(); }

void CustomCurrencyLI::OnCloned(const platform::CloneMap& map) {
  LockItem::OnCloned(map);
  // The clone must drive its own icon. The controller needs no remapping because InitLockItem
  // looks it up again.
  currencyIcon = map.Remap(currencyIcon);
}

void CustomCurrencyLI::InitLockItem() {
  LockItem::InitLockItem();
  ccc = CustomCurrencyController::Instance.Get();
  if (!currencyIcon)
    if (platform::Transform* t = gameObject->transform.Find(kCurrencyIconPath))
      currencyIcon = t->gameObject->GetComponent<platform::UISprite>();
  if (!currencyIcon) return;
  if (CustomCurrencyController* controller = ccc.Get()) {
    const auto& sprite = currencyType == CurrencyType::Money ? controller->defaultCurrencyIconSprite
                                                              : controller->customCurrencyIconSprite;
    // Without a configured sprite the icon keeps the one it already has.
    if (sprite) currencyIcon->SetSprite(sprite);
  }
  currencyIcon->gameObject->SetActive(useCurrecnyIcon);
}

void CustomCurrencyLI::ShowLockDialog() {
  if (currencyType == CurrencyType::Money) {
    RewardedVideoController* store = RewardedVideoController::Instance.Get();
    if (!store) return;
    // The item has to be selected first, because the store's dialogs read their price and currency
    // from the current lock item.
    store->SetLockItem(this);
    if (typeLock == TypeOfLock::Simple)
      store->ShowSimpleLockDialog();
    else if (typeLock == TypeOfLock::Shop)
      store->ShowShopLockDialog();
    return;
  }
  if (CustomCurrencyController* controller = CustomCurrencyController::Instance.Get()) controller->ShowBuyDialog(this);
}

}  // namespace economy
