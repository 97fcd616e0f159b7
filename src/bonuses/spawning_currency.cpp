/*
 * Pays a pickup's amount into the currency store on a tap and then destroys the pickup. Awake
 * hooks OnTap to the button and OnDestroy unhooks it.
 */
#include "bonuses/spawning_currency.h"

#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"

namespace bonuses {

void SpawningCurrency::Awake() {
  if (auto* button = GetComponent<platform::UIButton>())
    clickHandle = button->onClick.Add([this] { OnTap(); });
  else
    platform::Log::Warning("SpawningCurrency on \"" + gameObject->name + "\" has no button to hear");
}

void SpawningCurrency::OnDestroy() {
  if (auto* button = GetComponent<platform::UIButton>()) button->onClick.Remove(clickHandle);
}

void SpawningCurrency::OnTap() {
  // A second tap in the frame before the pickup is gone pays nothing more.
  if (taken) return;
  auto* store = economy::RewardedVideoController::Instance.Get();
  // Checked before taken is set, so a tap without a store leaves the pickup open to a later tap.
  if (!store) {
    platform::Log::Warning("SpawningCurrency: no currency store; the pickup stays");
    return;
  }
  taken = true;
  store->AddCurrency(amount, type, -1);
  platform::Destroy(gameObject);
}

}  // namespace bonuses
