/*
 * Sets a price icon at the moment it is enabled. The store's current lock item must therefore be
 * chosen before the dialog opens; a change while it is open is not followed.
 */
#include "economy/current_item_currency_icon.h"

#include "economy/lock_item.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_sprite.h"

namespace economy {

void CurrentItemCurrencyIcon::OnEnable() {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  auto* icon = GetComponent<platform::UISprite>();
  if (!store || !icon || !store->currentLockItem) return;
  TypeOfCurrency currency = store->currentLockItem->currType;
  // If the matching sprite is not set, the icon keeps its present picture.
  if (currency == TypeOfCurrency::Coins && store->currencyIcons.coin) icon->SetSprite(store->currencyIcons.coin);
  if (currency == TypeOfCurrency::Cristals && store->currencyIcons.cristal) icon->SetSprite(store->currencyIcons.cristal);
}

}  // namespace economy
