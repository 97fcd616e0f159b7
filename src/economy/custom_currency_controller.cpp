/*
 * Drives the dialogs that earn and spend the custom currency. Opening a dialog stores its item and
 * subscribes it to the rewarded-video event; closing the dialog or choosing another item removes
 * that subscription. Spending goes through CustomCurrencyData, after a check of both its value and
 * the store's crystals.
 */
#include "economy/custom_currency_controller.h"

#include "economy/ad_link.h"
#include "economy/custom_currency_data.h"
#include "economy/custom_currency_li.h"
#include "economy/custom_currency_tbi.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"

namespace economy {

using platform::Log;

void CustomCurrencyController::Awake() { Instance = this; }

void CustomCurrencyController::Start() { ccd = CustomCurrencyData::Instance.Get(); }

void CustomCurrencyController::OnEnable() {
  CustomCurrencyController* self = this;
  adlink::RewardedVideoShown().Add(self, &CustomCurrencyController::CloseNoCrystalsDialog);
}

void CustomCurrencyController::OnDisable() {
  CustomCurrencyController* self = this;
  adlink::RemoveAll(adlink::RewardedVideoShown(), self, &CustomCurrencyController::CloseNoCrystalsDialog);
}

void CustomCurrencyController::OnDestroy() {
  // Takes the remembered items out of the video event, which outlives this object.
  ClearTimeBasedItem();
  ClearLockItem();
  if (Instance.Get() == this) Instance = nullptr;
}

CustomCurrencyData* CustomCurrencyController::Data() {
  // Looks the data object up again if it did not exist yet at Start; the result can still be null.
  if (!ccd) ccd = CustomCurrencyData::Instance.Get();
  return ccd.Get();
}

bool CustomCurrencyController::CanBuyForCrystals(int price) const {
  // The cast lets this const check fill the cached reference in Data.
  CustomCurrencyData* data = const_cast<CustomCurrencyController*>(this)->Data();
  if (!data) return false;
  if (price < 0) return false;
  if (data->currentValue < price) return false;
  // Every spend is mirrored into the crystals; one they cannot cover is refused.
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  // With a price of 50, a custom value of 60 and 40 crystals, the purchase is refused. Without a
  // store the custom value alone decides.
  return !store || store->CanBuy(price, TypeOfCurrency::Cristals);
}

bool CustomCurrencyController::SpinRoulette(int spinPrice) {
  if (spinPrice < 0) {
    Log::Error("SpinRoulette: negative price " + std::to_string(spinPrice) + " refused");
    return false;
  }
  if (!CanBuyForCrystals(spinPrice)) return false;
  // Data() is not null here, since CanBuyForCrystals has just returned true.
  return Data()->AddCustomCurrency(-spinPrice);
}

void CustomCurrencyController::ShowVideoBanner() { adlink::ShowRewarded(); }

void CustomCurrencyController::SetTimeBasedItem(CustomCurrencyTBI* item) {
  // The previous item is unsubscribed first, so one video does not pay two items.
  ClearTimeBasedItem();
  currentTBI = item;
  if (item) item->SubscribeVideoShown();
}

void CustomCurrencyController::ClearTimeBasedItem() {
  if (CustomCurrencyTBI* item = currentTBI.Get()) item->UnsubscribeVideoShown();
  currentTBI = nullptr;
}

void CustomCurrencyController::SetLockItem(CustomCurrencyLI* LI) {
  ClearLockItem();
  currentLI = LI;
  if (LI) {
    // RemoveAll deduces one class from both the object and the method, so the item is passed as
    // LockItem, the class named in the method pointer. Adding and removing use the same pair.
    LockItem* item = LI;
    adlink::RewardedVideoShown().Add(item, &LockItem::Unlock);
  }
}

void CustomCurrencyController::ClearLockItem() {
  if (CustomCurrencyLI* LI = currentLI.Get()) {
    LockItem* item = LI;
    adlink::RemoveAll(adlink::RewardedVideoShown(), item, &LockItem::Unlock);
  }
  currentLI = nullptr;
}

void CustomCurrencyController::ShowRewardDialog(CustomCurrencyTBI* customTBI) {
  if (CustomCurrencyData* data = Data())
    if (rewardRewardLabel) rewardRewardLabel->SetText(std::to_string(data->videoRewardAmount));
  // Subscribes the item before the dialog shows, so it is already listening when the Yes button
  // starts the video.
  SetTimeBasedItem(customTBI);
  if (rewardDialogUI) rewardDialogUI->SetActive(true);
}

void CustomCurrencyController::RewardDialogYes() { ShowVideoBanner(); }

void CustomCurrencyController::CloseRewardDialog() {
  // Once the dialog is closed, later videos no longer reach this item.
  ClearTimeBasedItem();
  if (rewardDialogUI) rewardDialogUI->SetActive(false);
}

void CustomCurrencyController::ShowBuyDialog(CustomCurrencyLI* LI) {
  if (!LI) return;
  // Stops a price of 0 here, since CanBuyForCrystals refuses only negative prices and would let it
  // through.
  if (LI->price <= 0) {
    Log::Error("CustomCurrencyLI " + std::to_string(LI->itemIndex) + ": price " + std::to_string(LI->price) +
               " is not a price; not sold");
    return;
  }
  if (!CanBuyForCrystals(LI->price)) {
    OpenNoCrystalsDialog();
    return;
  }
  if (buyPriceLabel) buyPriceLabel->SetText(std::to_string(LI->price));
  ClearLockItem();
  SetLockItem(LI);
  OpenBuyDialog();
}

void CustomCurrencyController::OpenBuyDialog() {
  if (buyDialogUI) buyDialogUI->SetActive(true);
}

void CustomCurrencyController::CloseBuyDialog() {
  ClearLockItem();
  if (buyDialogUI) buyDialogUI->SetActive(false);
}

void CustomCurrencyController::BuyDialogYes() {
  CustomCurrencyLI* LI = currentLI.Get();
  // The item is no longer there, so there is nothing to sell and the dialog just closes.
  if (!LI) {
    CloseBuyDialog();
    return;
  }
  // The balance may have changed since the dialog opened: nothing is unlocked unpaid.
  CustomCurrencyData* data = Data();
  // The spend comes last in the chain, so nothing is taken unless the other conditions hold, and
  // the unlock follows only if the spend reports success.
  if (data && CanBuyForCrystals(LI->price) && LI->price > 0 && data->AddCustomCurrency(-LI->price)) {
    LI->Unlock();
  } else {
    Log::Warning("CustomCurrencyLI " + std::to_string(LI->itemIndex) + ": purchase refused, balance too small");
    if (RewardedVideoController* store = RewardedVideoController::Instance.Get()) store->PlayDeny();
  }
  // Runs after success and refusal alike, and also drops the item and its video subscription.
  CloseBuyDialog();
}

void CustomCurrencyController::OpenNoCrystalsDialog() {
  if (noCrystalsDialogUI) noCrystalsDialogUI->SetActive(true);
}

void CustomCurrencyController::CloseNoCrystalsDialog() {
  if (noCrystalsDialogUI) noCrystalsDialogUI->SetActive(false);
}

}  // namespace economy
