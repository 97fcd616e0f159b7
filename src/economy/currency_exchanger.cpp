/*
 * Swaps coins and crystals held by the store and shows or hides the window offering this. Balances
 * are read through pointers into the store, while changes go through its AddCurrency. An exchange
 * passes both checks before either balance is touched, so a refusal leaves both as they were.
 */
#include "economy/currency_exchanger.h"

#include <cstdint>
#include <limits>

#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/widget.h"

namespace economy {

using platform::Log;

namespace {

// Null means there is no store or the type is unknown; both checks below treat that as a refusal.
const int* Balance(CurrencyExchange_CurrencyType type) {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  if (!store) return nullptr;
  switch (type) {
    case CurrencyExchange_CurrencyType::Money: return &store->coins;
    case CurrencyExchange_CurrencyType::Crystals: return &store->cristals;
  }
  return nullptr;
}

}  // namespace

void CurrencyExchanger::Awake() { Instance = this; }

void CurrencyExchanger::OnDestroy() {
  // The check keeps a newer exchanger registered when an older one is destroyed.
  if (Instance.Get() == this) Instance = nullptr;
}

void CurrencyExchanger::OpenExchanger() {
  if (!created) {
    // Set before the attempt, so the template runs at most once and a failure is not retried on
    // later openings.
    created = true;
    platform::Transform* parent = windowParent ? &windowParent->transform : nullptr;
    if (windowTemplate) {
      exchangeWindow = windowTemplate(parent);
      if (exchangeWindow)
        if (auto* panel = exchangeWindow->GetComponent<platform::Widget>()) panel->AnchorStretch();
    }
    if (!exchangeWindow) Log::Error("CurrencyExchanger: no exchange window could be made");
  }
  if (exchangeWindow) exchangeWindow->SetActive(true);
}

void CurrencyExchanger::CloseExchanger() {
  if (exchangeWindow) exchangeWindow->SetActive(false);
}

bool CurrencyExchanger::CheckIsCanSubtract(CurrencyExchange_CurrencyType type, int value) const {
  const int* balance = Balance(type);
  // A negative value is refused, as it would pass the comparison with ordinary balances.
  return balance && value >= 0 && *balance >= value;
}

bool CurrencyExchanger::CheckIsCanAdd(CurrencyExchange_CurrencyType type, int value) const {
  const int* balance = Balance(type);
  // The sum is made in 64 bits because int could overflow: 2147483000 + 1000 gives 2147484000,
  // above the limit of 2147483647, and is refused.
  return balance && value >= 0 && static_cast<std::int64_t>(*balance) + value <= std::numeric_limits<int>::max();
}

void CurrencyExchanger::Exchange(CurrencyExchange_CurrencyType currencyFrom, CurrencyExchange_CurrencyType currencyTo,
                                 int value_from, int value_to) {
  if (value_from <= 0 || value_to <= 0) {
    Log::Error("CurrencyExchanger: an offer of " + std::to_string(value_from) + " for " + std::to_string(value_to) +
               " is no exchange; refused");
    return;
  }
  // Too small a balance ends here without a log entry; callers wanting feedback must check first,
  // as the offer row does.
  if (!CheckIsCanSubtract(currencyFrom, value_from)) return;
  if (!CheckIsCanAdd(currencyTo, value_to)) {
    Log::Error("Can`t Add");
    return;
  }
  ChangeCurrencyValue(currencyFrom, -value_from);
  ChangeCurrencyValue(currencyTo, value_to);
}

// Takes a signed amount and does no affordability check itself; Exchange does that beforehand. The
// -1 stands for no item.
void CurrencyExchanger::ChangeCurrencyValue(CurrencyExchange_CurrencyType type, int value) {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  if (!store) return;
  switch (type) {
    case CurrencyExchange_CurrencyType::Money: store->AddCurrency(value, TypeOfCurrency::Coins, -1); break;
    case CurrencyExchange_CurrencyType::Crystals: store->AddCurrency(value, TypeOfCurrency::Cristals, -1); break;
    default: return;
  }
  const int* balance = Balance(type);
  if (balance && *balance < 0) Log::Error("Error");
}

std::shared_ptr<platform::Sprite> CurrencyExchanger::GetCurrencyIcon(CurrencyExchange_CurrencyType type) const {
  const auto index = static_cast<std::size_t>(type);
  // A negative type becomes a huge unsigned index, so this one comparison covers both ends of the
  // range.
  return index < currencySprites.size() ? currencySprites[index] : nullptr;
}

}  // namespace economy
