/*
 * Shows the balance in a label and restarts a scale tween on each change announced by
 * CustomCurrencyData. The two handlers are attached while the component is enabled, and Start
 * fills in the first text.
 */
#include "economy/custom_currency_label_updater.h"

#include <string>

#include "economy/ad_link.h"
#include "economy/custom_currency_data.h"
#include "platform/core/game_object.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_label.h"

namespace economy {

void CustomCurrencyLabelUpdater::OnEnable() {
  CustomCurrencyLabelUpdater* self = this;
  CustomCurrencyData::OnCustomCurrencyChange.Add(self, &CustomCurrencyLabelUpdater::UpdateCurrencyLabel);
  CustomCurrencyData::OnCustomCurrencyChange.Add(self, &CustomCurrencyLabelUpdater::PlayEffect);
}

void CustomCurrencyLabelUpdater::OnDisable() {
  CustomCurrencyLabelUpdater* self = this;
  adlink::RemoveAll(CustomCurrencyData::OnCustomCurrencyChange, self, &CustomCurrencyLabelUpdater::UpdateCurrencyLabel);
  adlink::RemoveAll(CustomCurrencyData::OnCustomCurrencyChange, self, &CustomCurrencyLabelUpdater::PlayEffect);
}

void CustomCurrencyLabelUpdater::Start() {
  ccd = CustomCurrencyData::Instance.Get();
  if (!currencyLabel) currencyLabel = gameObject->GetComponentInChildren<platform::UILabel>(true);
  if (!scaleTween) {
    // Only a tween found here is switched off, so that it does not run before the first change; a
    // configured one is left as it is.
    scaleTween = gameObject->GetComponentInChildren<platform::TweenScale>(true);
    if (scaleTween) scaleTween->SetEnabled(false);
  }
  // The event reports changes only, so the loaded balance has to be read directly once.
  if (ccd && currencyLabel) currencyLabel->SetText(std::to_string(ccd->currentValue));
}

void CustomCurrencyLabelUpdater::UpdateCurrencyLabel(int value) {
  if (currencyLabel) currencyLabel->SetText(std::to_string(value));
}

void CustomCurrencyLabelUpdater::PlayEffect(int) {
  if (!scaleTween) return;
  // Rewinding first lets a change that arrives in mid-bounce start a full bounce again.
  scaleTween->ResetToBeginning();
  scaleTween->PlayForward();
}

}  // namespace economy
