#pragma once
// Pays a claimed day into the currency store.
#include <string>

namespace rewards {

class DailyRewardClaimController {
 public:
  // False when there is no store to pay into (logged).
  static bool ClaimMoney(int value);
  static bool ClaimCrystals(int value);
  static void ClaimGameItem(const std::string& text);
  static void ClaimCustom(const std::string& text);
};

}  // namespace rewards
