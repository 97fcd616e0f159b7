/*
 * Runs an endless alpha pulse on one tween that Start creates. Update only counts down the delay;
 * after that Forward and Reverse keep each other going, each registering a one-time finish
 * callback that starts the other.
 */
#include "widgets/tween_alpha_reverser.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/tween_alpha.h"

namespace widgets {

void TweenAlphaReverser::Start() {
  auto* t = gameObject->AddComponent<platform::TweenAlpha>();
  // Kept off until the first phase, so nothing moves during the delay.
  t->SetEnabled(false);
  t->duration = duration;
  t->ignoreTimeScale = true;
  // The tween runs 0 to 1; from full alpha the first phase plays it backwards.
  t->from = 0.0f;
  t->to = 1.0f;
  firstForward = startAlfa != 1;
  t->SetTweenFactor(firstForward ? 0.0f : 1.0f);
  tween = t;
  wait = delay;
  if (delay <= 0.0f) {
    wait = -1.0f;
    firstForward ? Forward() : Reverse();
  }
}

void TweenAlphaReverser::Update() {
  if (wait < 0.0f) return;
  wait -= platform::Time::unscaledDeltaTime;
  if (wait > 0.0f) return;
  // A negative wait marks the countdown as over; without it each later frame would start another
  // phase.
  wait = -1.0f;
  firstForward ? Forward() : Reverse();
}

void TweenAlphaReverser::Forward() {
  if (!tween) return;
  OnFinishedForward.Invoke();
  tween->PlayForward();
  platform::Ref<TweenAlphaReverser> self = this;
  tween->AddOnFinishedOnce([self] {
    if (self) self->Reverse();
  });
}

void TweenAlphaReverser::Reverse() {
  if (!tween) return;
  OnFinishedReverse.Invoke();
  tween->PlayReverse();
  platform::Ref<TweenAlphaReverser> self = this;
  tween->AddOnFinishedOnce([self] {
    if (self) self->Forward();
  });
}

}  // namespace widgets
