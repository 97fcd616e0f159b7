/*
 * Runs a video button from press to payout: OnClick hands the button to the store and asks for a
 * video, OnVideoShown pays the reward through IAquaShopGame and starts the wait, and Update
 * deactivates the triple-reward button while it waits. The flag available steers all three.
 */
#include "minigames/glass/shop/aqua_tbi.h"

#include "economy/rewarded_video_controller.h"
#include "minigames/glass/shop/aqua_shop_game.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"

namespace glass {

Aqua_TBI::Aqua_TBI() {
  timeBetweenOperations = 3600.0f;
  rewardType = economy::TypeOfReward::Video;
  useAnalitycs = true;
}

void Aqua_TBI::OnClick() {
  economy::RewardedVideoController* store = economy::RewardedVideoController::Instance.Get();
  if (!store) {
    platform::Log::Error("RewardedVideoController not found!");
    return;
  }
  if (!available) {
    store->PlayDeny();
    return;
  }
  // One waiting handler, however often the button is pressed before the video pays.
  UnsubscribeVideoShown();
  store->SetTimeBasedItem(this);
  store->currentRewardType = rewardType;
  store->RewardDialogYes();
}

void Aqua_TBI::OnVideoShown() {
  // Done first, so the early returns below leave no handler waiting.
  UnsubscribeVideoShown();
  if (!available) return;
  if (IAquaShopGame* game = IAquaShopGame::current.Get()) {
    switch (type) {
      case Aqua_TBI_Type::IncreaseReward:
        // A reward is tripled once: a second video for the same win pays nothing more.
        if (!game->CanIncreaseReward()) return;
        // A refused win has already returned above, so available stays true and no wait starts.
        game->IncreaseReward_x3();
        break;
      case Aqua_TBI_Type::Hint:
        game->ShowHintForVideo();
        break;
    }
  }
  available = false;
  UpdateLastTime();
  UpdateEffect();
}

void Aqua_TBI::Update() {
  TimeBasedItem::Update();
  if (type == Aqua_TBI_Type::IncreaseReward && !available) gameObject->SetActive(false);
}

void Aqua_TBI::UpdateEffect() {
  if (availableEffect) availableEffect->SetActive(available);
  if (timerLabel) timerLabel->gameObject->SetActive(!available);
}

}  // namespace glass
