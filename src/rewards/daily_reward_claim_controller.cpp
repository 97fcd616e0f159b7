/*
 * Pays a claimed day's money or crystals into the currency store: both go through Pay, which looks
 * the store up on each call and tells by its result whether there was one.
 */
#include "rewards/daily_reward_claim_controller.h"

#include "economy/rewarded_video_controller.h"
#include "platform/core/log.h"
#include "platform/core/service.h"

namespace rewards {

namespace {

bool Pay(int value, economy::TypeOfCurrency currency) {
  auto* store = platform::Require(economy::RewardedVideoController::Instance, "a daily reward");
  // The amount is not kept for later, so a caller that must not lose it checks for the store
  // first.
  if (!store) return false;
  store->AddCurrency(value, currency, -1);
  return true;
}

}  // namespace

bool DailyRewardClaimController::ClaimMoney(int value) { return Pay(value, economy::TypeOfCurrency::Coins); }
bool DailyRewardClaimController::ClaimCrystals(int value) { return Pay(value, economy::TypeOfCurrency::Cristals); }
void DailyRewardClaimController::ClaimGameItem(const std::string& text) { platform::Log::Info("ClaimGameItem +" + text); }
void DailyRewardClaimController::ClaimCustom(const std::string& text) { platform::Log::Info("ClaimCustom +" + text); }

}  // namespace rewards
