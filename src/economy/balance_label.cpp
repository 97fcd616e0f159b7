/*
 * Polls the store once per update and copies one currency's displayed value into a label. It reads
 * the counting-up value, not the balance itself.
 */
#include "economy/balance_label.h"

#include <string>

#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"

namespace economy {

void BalanceLabel::Start() {
  if (!label) label = GetComponent<platform::UILabel>();
}

void BalanceLabel::Update() {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  if (!store || !label) return;
  const float value = currency == TypeOfCurrency::Coins ? store->showedCoinsValue : store->showedCristalsValue;
  // The fraction is cut off, so 12.7 and 12.2 both show 12. As shown starts at -1, a first value
  // of 0 is still written.
  const long long whole = static_cast<long long>(value);
  if (whole == shown) return;  // the text is set only when the number changes
  shown = whole;
  label->SetText(std::to_string(whole));
}

}  // namespace economy
