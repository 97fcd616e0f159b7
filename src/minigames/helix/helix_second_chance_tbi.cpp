/*
 * Hands the item to the rewarded-video store on a click, and resumes the lost round when
 * OnVideoShown is called.
 */
#include "minigames/helix/helix_second_chance_tbi.h"

#include "economy/rewarded_video_controller.h"
#include "minigames/helix/helix_game.h"
#include "platform/core/log.h"

namespace helix {

HelixSecondChanceTBI::HelixSecondChanceTBI() {
  itemIndex = kItemIndex;
  timeBetweenOperations = 3600.0f;
  rewardType = economy::TypeOfReward::Video;
  useAnalitycs = true;
}

void HelixSecondChanceTBI::OnClick() {
  economy::RewardedVideoController* store = economy::RewardedVideoController::Instance.Get();
  if (!store) {
    platform::Log::Error("RewardedVideoController not found!");
    return;
  }
  // Item and reward type are set before the dialog call, so the store knows whom the video is for.
  store->SetTimeBasedItem(this);
  store->currentRewardType = rewardType;
  store->RewardDialogYes();
}

void HelixSecondChanceTBI::OnVideoShown() {
  if (HelixGame* game = HelixGame::Instance.Get()) game->ActivateSecondChance();
  // HelixGame::SecondChanceRule refuses the offer while this is false.
  available = false;
  UpdateLastTime();
  UnsubscribeVideoShown();
}

}  // namespace helix
