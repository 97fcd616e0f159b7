/*
 * Runs a timed reward through the custom currency controller: the dialog opens only while the item
 * is available, and a finished video pays, restarts the waiting time and closes the dialog.
 */
#include "economy/custom_currency_tbi.h"

#include "economy/custom_currency_controller.h"
#include "economy/custom_currency_data.h"
#include "economy/rewarded_video_controller.h"

namespace economy {

void CustomCurrencyTBI::Start() {
  TimeBasedItem::Start();
  ccc = CustomCurrencyController::Instance.Get();
  CheckLastTimeOnStart();
  CreateAnalitycsEvent();
}

void CustomCurrencyTBI::ShowUserDialog() {
  // Falls back to the singleton when the reference cached in Start is empty.
  CustomCurrencyController* controller = ccc ? ccc.Get() : CustomCurrencyController::Instance.Get();
  if (available && controller) {
    controller->ShowRewardDialog(this);
    return;
  }
  if (RewardedVideoController* store = RewardedVideoController::Instance.Get()) store->PlayDeny();
}

void CustomCurrencyTBI::OnVideoShown() {
  // Since available is cleared below, a second notification in the same period pays nothing.
  if (!available) return;
  if (rewardType == TypeOfReward::Video)
    if (CustomCurrencyData* data = CustomCurrencyData::Instance.Get()) data->AddCustomCurrency(data->videoRewardAmount);
  // The time and the flag are updated before UpdateEffect so that it works from the new state.
  UpdateLastTime();
  available = false;
  UpdateEffect();
  UnsubscribeVideoShown();
  CustomCurrencyController* controller = ccc ? ccc.Get() : CustomCurrencyController::Instance.Get();
  if (controller) controller->CloseRewardDialog();
}

}  // namespace economy
