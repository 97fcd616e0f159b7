#pragma once
// The currency store's reward flow: asking the ad layer for a rewarded video, the reward
// dialog (video, bonus or free reward), the amounts a reward pays and the labels that show
// them, and the rise of the video reward with every bought shop item.
#include "economy/currency_types.h"

namespace economy {

class RewardedVideoController;

class RewardFlow {
 public:
  explicit RewardFlow(RewardedVideoController& store) : store(store) {}

  void ShowVideoBanner();
  void ShowRewardDialog(TypeOfReward rewardType, TypeOfCurrency currencyType, bool changeRewardTypeOnly);
  void RewardDialogYes();
  void CloseRewardDialog();
  int FreeReward(TypeOfCurrency currencyType);
  int VideoReward(TypeOfCurrency currencyType);
  void UpdateRewardLabel(TypeOfCurrency currencyType, int value);
  void UpdateRewardLabelFree(int value);
  // videoRewardAmount := start amount + 50 per bought shop item.
  void CheckForVideoRewardIncrease();

 private:
  RewardedVideoController& store;
};

}  // namespace economy
