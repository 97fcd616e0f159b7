/*
 * Shows one exchange offer and passes its button press to the exchanger. Set-up waits for Start,
 * by which time the exchanger should have registered itself in Awake; later enables just refresh
 * the row. A refused press is answered with the store's deny feedback.
 */
#include "economy/currency_exchanger_pref.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "economy/rewarded_video_controller.h"

namespace economy {

void CurrencyExchanger_Pref::Start() {
  started = true;
  FirstFrame();
}

void CurrencyExchanger_Pref::OnEnable() {
  if (!started) return;  // the first frame does the set-up
  // Reached on a later enable: if the exchanger was not found before, the search is repeated.
  if (!CE)
    FirstFrame();
  else
    UpdateChanger();
}

// Points a copied row at its own labels, icons and button instead of those of the row it was
// copied from. CE is left out, being the shared exchanger and no part of the row.
void CurrencyExchanger_Pref::OnCloned(const platform::CloneMap& map) {
  label_from = map.Remap(label_from);
  label_to = map.Remap(label_to);
  icon_from = map.Remap(icon_from);
  icon_to = map.Remap(icon_to);
  btnExchange = map.Remap(btnExchange);
  labelBtn = map.Remap(labelBtn);
}

void CurrencyExchanger_Pref::FirstFrame() {
  CE = CurrencyExchanger::Instance.Get();
  if (!CE) {
    platform::Log::Error("CurrencyExchange.Instance == null");
    // Switches the row off; enabling it again leads back here through OnEnable.
    SetEnabled(false);
    return;
  }
  if (value_from <= 0 || value_to <= 0)
    platform::Log::Error("CurrencyExchanger_Pref: offer " + std::to_string(value_from) + " for " +
                         std::to_string(value_to) + " is no exchange; its button does nothing");
  UpdateChanger();
}

void CurrencyExchanger_Pref::UpdateChanger() {
  if (label_from) label_from->SetText(std::to_string(value_from));
  if (label_to) label_to->SetText(std::to_string(value_to));
  // Without an exchanger the amounts are still written and the icons stay as they are.
  if (CurrencyExchanger* ce = CE.Get()) {
    if (icon_from) icon_from->SetSprite(ce->GetCurrencyIcon(currencyFrom));
    if (icon_to) icon_to->SetSprite(ce->GetCurrencyIcon(currencyTo));
  }
}

void CurrencyExchanger_Pref::BtnExchange() {
  CurrencyExchanger* ce = CE ? CE.Get() : CurrencyExchanger::Instance.Get();
  if (!ce) return;
  // Checked here as well as in Exchange, because Exchange returns nothing and the row must know
  // whether to play the deny feedback. For 1000 coins to 1 crystal, a balance of 999 fails the
  // first check and 1000 passes it.
  if (ce->CheckIsCanSubtract(currencyFrom, value_from) && ce->CheckIsCanAdd(currencyTo, value_to))
    ce->Exchange(currencyFrom, currencyTo, value_from, value_to);
  else if (RewardedVideoController* store = RewardedVideoController::Instance.Get())
    store->PlayDeny();
  UpdateChanger();
}

void CurrencyExchanger_BtnClose::Close() {
  if (CurrencyExchanger* ce = CurrencyExchanger::Instance.Get()) ce->CloseExchanger();
}

}  // namespace economy
