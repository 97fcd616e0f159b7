/*
 * Plays a two-stage scale on one reused TweenScale. Stage runs the first part and carries the
 * target and time of the second in its finish callback, which either calls Stage once more or runs
 * OnFinished.
 */
#include "widgets/tween_scale_animation.h"

#include "platform/core/game_object.h"
#include "platform/ui/tween_scale.h"

namespace widgets {

void TweenScaleAnimation::Start() {
  if (!startOnEnable) press.Attach(gameObject, [this] { PlayForward(); });
}

void TweenScaleAnimation::OnEnable() {
  if (startOnEnable) PlayForward();
}

void TweenScaleAnimation::OnDestroy() { press.Release(); }

// With the defaults the scale goes from 1 to 0.7 and back to 1, each in 0.1 seconds.
void TweenScaleAnimation::PlayForward() { Stage(startSize, middleSize, startSpeed, false, endSize, middleSpeed); }
void TweenScaleAnimation::PlayReverse() { Stage(endSize, middleSize, middleSpeed, false, startSize, startSpeed); }

void TweenScaleAnimation::Stage(float from, float to, float seconds, bool last, float nextTo, float nextSeconds) {
  auto* tween = GetComponent<platform::TweenScale>();
  if (!tween) tween = gameObject->AddComponent<platform::TweenScale>();
  tween->ignoreTimeScale = true;
  tween->delay = 0.0f;
  tween->duration = seconds;
  tween->from = {from, from, 1.0f};
  tween->to = {to, to, 1.0f};
  tween->ResetToBeginning();
  tween->PlayForward();
  platform::Ref<TweenScaleAnimation> self = this;
  // The nested call passes last as true, so the chain ends after two stages and its zero arguments
  // are not used.
  tween->AddOnFinishedOnce([self, last, to, nextTo, nextSeconds] {
    if (!self) return;
    if (last)
      self->OnFinished.Invoke();
    else
      self->Stage(to, nextTo, nextSeconds, true, 0.0f, 0.0f);
  });
}

}  // namespace widgets
