/*
 * Picks a random end point when the label starts, plays the tween towards it, and destroys the
 * object when the tween finishes.
 */
#include "minigames/helix/helix_reward.h"

#include "platform/core/game_object.h"
#include "platform/store/random.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_label.h"

namespace helix {

using platform::Random;

void HelixReward::OnCloned(const platform::CloneMap& map) {
  // Points the copied references at the clone's own components. Left on the template's, they would
  // pass Bind's null checks and the text would go to the wrong label.
  rewardLabel = map.Remap(rewardLabel);
  tweenPos = map.Remap(tweenPos);
}

void HelixReward::Bind() {
  if (!rewardLabel) rewardLabel = gameObject->GetComponentInChildren<platform::UILabel>(true);
  if (!tweenPos) tweenPos = GetComponent<platform::TweenPosition>();
}

void HelixReward::Start() {
  Bind();
  // With no tween there is no finish to wait for, so the label goes at once.
  if (!tweenPos) {
    EndTween();
    return;
  }
  tweenPos->to = {Random::Range(minEndPosition.x, maxEndPosition.x), Random::Range(minEndPosition.y, maxEndPosition.y),
                  0.0f};
  platform::Ref<HelixReward> self(this);
  tweenPos->AddOnFinishedOnce([self] {
    if (self) self->EndTween();
  });
  tweenPos->ResetToBeginning();
  tweenPos->PlayForward();
}

void HelixReward::ChangeText(const std::string& labelText) {
  Bind();
  if (rewardLabel) rewardLabel->SetText(labelText);
}

void HelixReward::ChangeColor(platform::Color _clr) {
  Bind();
  if (rewardLabel) rewardLabel->SetColor(_clr);
}

void HelixReward::EndTween() { platform::Destroy(gameObject); }

}  // namespace helix
