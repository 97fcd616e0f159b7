/*
 * Credits a wheel prize to the currency store and reports whether anything was credited; only
 * money and crystals lead to a credit.
 */
#include "rewards/reward_manager.h"

#include "economy/rewarded_video_controller.h"
#include "platform/core/log.h"
#include "platform/core/service.h"

namespace rewards {

using platform::Log;

bool RewardManager::AddCurrency(RewardType type, int val) {
  switch (type) {
    case RewardType::money:
    case RewardType::crystals: {
      const bool money = type == RewardType::money;
      // This is written before the store is looked up, so the line records an attempt, not a
      // completed payment.
      Log::Info(std::string(money ? "AddMoney+" : "AddCrystals+") + std::to_string(val));
      auto* store = platform::Require(economy::RewardedVideoController::Instance, "a wheel prize");
      if (!store) return false;
      store->AddCurrency(val, money ? economy::TypeOfCurrency::Coins : economy::TypeOfCurrency::Cristals, -1);
      return true;
    }
    case RewardType::milk:
      Log::Info("AddMilk+" + std::to_string(val));
      return false;
    case RewardType::customs:
      return false;
  }
  return false;
}

}  // namespace rewards
