/*
 * Changes the store's coin and crystal balances, saves them and lets the labels follow. Load comes
 * first, since it fills the balances and sets the shown values to match. After that Add applies
 * each credit or debit to the balance at once and saves it, while CountUp, called per frame, moves
 * only the shown values. CanBuy and Add work from the balances, so a label that is still counting
 * does not affect a purchase.
 */
#include "economy/wallet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "economy/achievement_progress.h"
#include "economy/number_text.h"
#include "economy/rewarded_video_controller.h"
#include "economy/store_widgets.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"

namespace economy {

using platform::Log;
using platform::Prefs;
using store_widgets::SetText;

namespace {

// Takes 64 bits so that sums can be formed without int overflow: 2147483647 + 1 comes back as
// 2147483647.
int SaturatedInt(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, lo, hi));
}

}  // namespace

void Wallet::Load() {
  RewardedVideoController& s = store;
  // Saved before the read below overwrites the configured crystals; the first-run credit needs
  // this amount.
  s.startCristalCurrency = s.cristals;
  s.coins = Prefs::GetInt(RewardedVideoController::kCoinsKey, 0);
  s.cristals = Prefs::GetInt(RewardedVideoController::kCristalsKey, RewardedVideoController::kDefaultCristals);
  // A damaged store must not start the player in debt.
  if (s.coins < 0 || s.cristals < 0) {
    Log::Warning("Currency store: negative stored balance (coins " + std::to_string(s.coins) + ", crystals " +
                 std::to_string(s.cristals) + ") read as 0");
    // Corrected in memory only; the stored value changes with the next Save.
    s.coins = std::max(s.coins, 0);
    s.cristals = std::max(s.cristals, 0);
  }
  // This credit saves both keys, so the first-run credits below then find them and add nothing.
  if (s.debug && s.coins == 0) s.AddCurrency(9999999, TypeOfCurrency::Coins, -1);

  if (s.useCustomCurrency) {
    // Both tests come before either credit: the first credit writes both keys.
    bool firstCoins = !Prefs::HasKey(RewardedVideoController::kCoinsKey);
    bool firstCristals = !Prefs::HasKey(RewardedVideoController::kCristalsKey);
    if (firstCoins) s.AddCurrency(s.startCurrency, TypeOfCurrency::Coins, -1);
    if (firstCristals) s.AddCurrency(s.startCristalCurrency, TypeOfCurrency::Cristals, -1);
  }

  // Starting at the balances keeps the labels from counting up from 0 at every launch.
  s.showedCoinsValue = static_cast<float>(s.coins);
  s.showedCristalsValue = static_cast<float>(s.cristals);
  SetText(s.currencyLabel, FloatText(s.showedCoinsValue));
  SetText(s.currencyLabel2, FloatText(s.showedCoinsValue));
  SetText(s.crystalsLabel, FloatText(s.showedCristalsValue));
}

int* Wallet::BalanceOf(TypeOfCurrency currencyType) {
  switch (currencyType) {
    case TypeOfCurrency::Coins: return &store.coins;
    case TypeOfCurrency::Cristals: return &store.cristals;
  }
  // A value outside the two currencies has no balance: CanBuy refuses it and Add changes neither
  // balance.
  return nullptr;
}

const int* Wallet::BalanceOf(TypeOfCurrency currencyType) const {
  return const_cast<Wallet*>(this)->BalanceOf(currencyType);
}

// The multiplier applies only to an index inside the table, and only while multipliers are in use.
// A value of 50 with a multiplier of 2 adds 100; with index -1 it adds 50.
int Wallet::Add(int value, TypeOfCurrency currencyType, int itemIndex) {
  const auto& multipliers = store.itemsRewardMultiplier;
  float m = 1.0f;
  if (itemIndex >= 0 && !store.dontUseMultipliers && itemIndex < static_cast<int>(multipliers.size()))
    m = multipliers[static_cast<std::size_t>(itemIndex)];
  double product = static_cast<double>(m * static_cast<float>(value));
  // An infinite or NaN multiplier would pass badly through the clamp and the cast, so it pays 0.
  if (!std::isfinite(product)) product = 0.0;
  // Clamped before the cast because converting an out-of-range double to an integer is undefined.
  // The cast drops the fraction: 5 times 1.5 is 7.5 and pays 7.
  int amount = SaturatedInt(static_cast<std::int64_t>(std::clamp(product, -2147483648.0, 2147483647.0)));

  // Purchases test the balance first; anything that still asks for more than there is gets
  // nothing, so no path can leave a balance below zero.
  int* balance = BalanceOf(currencyType);
  // A debit of 50 from a balance of 30 ends here with 0, before the achievements, the label speed
  // or the saved keys are touched.
  if (balance && amount < 0 && static_cast<std::int64_t>(*balance) + amount < 0) {
    Log::Error("AddCurrency: refused a debit of " + std::to_string(-static_cast<std::int64_t>(amount)) + " " +
               std::string(Name(currencyType)) + " with a balance of " + std::to_string(*balance));
    return 0;
  }

  // Achievements count the value before the multiplier, and debits do not count.
  if (value > 0)
    if (IAchievementProgress* achievements = IAchievementProgress::current.Get()) {
      if (currencyType == TypeOfCurrency::Coins) achievements->AddLevel(TypeAchive::CollectMoney, value);
      if (currencyType == TypeOfCurrency::Cristals) achievements->AddLevel(TypeAchive::CollectCrystal, value);
    }

  // Units per second for the labels: a change of 500 counts in about one second, while one of 20
  // runs at the minimum of 100 and takes 0.2 seconds.
  store.currencyUpdateSpeed = std::max(std::fabs(static_cast<float>(value)), 100.0f);
  if (balance) {
    std::int64_t sum = static_cast<std::int64_t>(*balance) + amount;
    if (sum > std::numeric_limits<int>::max())
      Log::Warning("AddCurrency: " + std::string(Name(currencyType)) + " balance capped at its maximum");
    *balance = SaturatedInt(sum);
  }
  Save();
  // Callers that pass an index get the multiplied amount; with -1 they get their own value back.
  return itemIndex != -1 ? amount : value;
}

bool Wallet::CanBuy(int price, TypeOfCurrency currencyType) const {
  const int* balance = BalanceOf(currencyType);
  return balance && *balance >= price;
}

void Wallet::Save() {
  Prefs::SetInt(RewardedVideoController::kCoinsKey, store.coins);
  Prefs::SetInt(RewardedVideoController::kCristalsKey, store.cristals);
}

void Wallet::CountUp() {
  const float dt = platform::Time::unscaledDeltaTime;
  float& speed = store.currencyUpdateSpeed;
  // A coin gap of 1000 or more raises the speed, which stays raised until the next Add sets it.
  // The crystals count at the same speed.
  if (std::fabs(store.showedCoinsValue - static_cast<float>(store.coins)) >= 1000.0f) speed = 10000.0f;

  auto advance = [&](float& shown, int target) {
    float goal = static_cast<float>(target);
    float step = dt * speed;
    float remaining = std::fabs(goal - shown);
    // The last step lands exactly on the goal: from 90 to 100 with a step of 16 gives 100, not
    // 106. Without this the value would swing around the goal and the inequality tests below would
    // not settle.
    if (step < remaining)
      shown += goal > shown ? step : -step;
    else
      shown = goal;
  };

  if (store.showedCoinsValue != static_cast<float>(store.coins)) {
    advance(store.showedCoinsValue, store.coins);
    // The cast drops the fraction, so the labels show whole numbers while counting.
    std::string text = std::to_string(static_cast<int>(store.showedCoinsValue));
    SetText(store.currencyLabel, text);
    SetText(store.currencyLabel2, text);
  }
  if (store.showedCristalsValue != static_cast<float>(store.cristals)) {
    advance(store.showedCristalsValue, store.cristals);
    SetText(store.crystalsLabel, std::to_string(static_cast<int>(store.showedCristalsValue)));
  }
}

}  // namespace economy
