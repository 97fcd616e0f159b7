/*
 * Drives two linked tweens for tap feedback and skips whichever is not set; the reverse call
 * touches only the scale.
 */
#include "widgets/tween_animation.h"

#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"

namespace widgets {

void TweenAnimation::PlayTapForward() {
  if (position) {
    position->Play(true);
    position->ResetToBeginning();
  }
  if (scale) scale->ResetToBeginning();
}

void TweenAnimation::PlayTapReverse() {
  if (scale) scale->PlayReverse();
}

}  // namespace widgets
