#pragma once
// The currency store's wallet: the coin and crystal balances, their keys in the preference
// store ("shopcurrency", "shopcrystals", written together on every change) and the balance
// labels counting up toward them. The balances themselves are the store's fields.
#include "economy/currency_types.h"

namespace economy {

class RewardedVideoController;

class Wallet {
 public:
  explicit Wallet(RewardedVideoController& store) : store(store) {}

  // Start-up: reads the stored balances (the configured crystals become the start amount),
  // the debug fill, the first-run credits, then the labels show the balances.
  void Load();
  // See RewardedVideoController::AddCurrency.
  int Add(int value, TypeOfCurrency currencyType, int itemIndex);
  bool CanBuy(int price, TypeOfCurrency currencyType) const;
  void Save();
  // Advances the counting labels by one frame of real time.
  void CountUp();

  // The balance of a currency, or null for a value that names none.
  int* BalanceOf(TypeOfCurrency currencyType);
  const int* BalanceOf(TypeOfCurrency currencyType) const;

 private:
  RewardedVideoController& store;
};

}  // namespace economy
