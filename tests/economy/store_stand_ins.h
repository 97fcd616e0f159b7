#pragma once
// Stand-ins around the currency store: the rewarded format played like the stand-in network
// (watch to the end, close early) and a recorder for achievements.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "economy/achievement_progress.h"
#include "services/i_ads.h"

namespace economytest {

using economy::TypeAchive;

// The rewarded format as the facade sees it. Watch(): the reward callback, then the two
// completion reports (reward, close). CloseEarly(): one report, no reward.
class TestAds : public services::IAds {
 public:
  bool ready = true;
  int rewardedShown = 0;
  bool showing = false;

  void InitAds() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowInterstitial() override {}
  void ShowRewarded(services::AdCallback rewardCallback) override {
    if (!ready) return;
    ++rewardedShown;
    showing = true;
    pending = std::move(rewardCallback);
  }
  void DisableAds() override {}
  bool IsRewardedAvailable() override { return ready; }

  void Watch() {
    ASSERT_TRUE(showing) << "no rewarded video on screen";
    showing = false;
    services::AdCallback reward = std::move(pending);
    pending = {};
    if (reward) reward();
    RewardedAdCompleteEvent();
    RewardedAdCompleteEvent();
  }
  void CloseEarly() {
    ASSERT_TRUE(showing) << "no rewarded video on screen";
    showing = false;
    pending = {};
    RewardedAdCompleteEvent();
  }

 private:
  services::AdCallback pending;
};

struct Achievements : economy::IAchievementProgress {
  std::map<TypeAchive, float> added;
  int calls = 0;
  void AddLevel(TypeAchive type, int value) override {
    added[type] += static_cast<float>(value);
    ++calls;
  }
  void AddLevel(TypeAchive type, float value) override {
    added[type] += value;
    ++calls;
  }
  void SetLevel(TypeAchive type, int value) override { added[type] = static_cast<float>(value); }
};

}  // namespace economytest
