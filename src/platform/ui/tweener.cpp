#include "platform/ui/tweener.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace platform {
namespace {
// Frame times summed in floats miss 1.0 by a few ulps; a pass within this of its end is over.
constexpr float kEndSlack = 1e-4f;
}  // namespace

void UITweener::SetTweenFactor(float value) {
  factor = math::Clamp01(value);
  Sample(factor, false);
}

void UITweener::Play(bool forward) {
  direction = forward ? 1.0f : -1.0f;
  SetEnabled(true);
}

void UITweener::Toggle() {
  direction = -direction;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  started = false;
  factor = direction < 0.0f ? 1.0f : 0.0f;
  Sample(factor, false);
}

void UITweener::Restart(float newDuration, float newDelay) {
  duration = newDuration;
  delay = newDelay;
  style = TweenStyle::Once;
  direction = 1.0f;
  started = false;
  factor = 0.0f;
  // A zero-length tween shows its end value now; Update finishes it on the next frame.
  if (duration <= 0.0f && delay <= 0.0f) Sample(1.0f, false);
  SetEnabled(true);
}

void UITweener::Sample(float normalisedTime, bool isFinished) {
  float t = math::Clamp01(normalisedTime);
  OnUpdate(animationCurve.Evaluate(t), isFinished);
}

void UITweener::AddOnFinishedOnce(std::function<void()> callback) {
  if (callback) onceCallbacks.push_back(std::move(callback));
}

void UITweener::Update() {
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
  if (!started) {
    started = true;
    delayLeft = delay;
  }
  if (delayLeft > 0.0f) {
    delayLeft -= dt;
    if (delayLeft > kEndSlack * std::fmax(1.0f, delay)) return;
    dt = std::fmax(0.0f, -delayLeft);  // the part of this frame after the delay counts
    delayLeft = 0.0f;
  }

  float step = duration > 0.0f ? dt / duration : 1e9f;
  factor += direction * step;

  switch (style) {
    case TweenStyle::Loop:
      if (factor > 1.0f) factor -= std::floor(factor);
      else if (factor < 0.0f) factor -= std::floor(factor);
      break;
    case TweenStyle::PingPong:
      // Bounce off either end, keeping the overshoot so the speed stays even.
      for (int guard = 0; guard < 8 && (factor > 1.0f || factor < 0.0f); ++guard) {
        if (factor > 1.0f) {
          factor = 2.0f - factor;
          direction = -1.0f;
        } else {
          factor = -factor;
          direction = 1.0f;
        }
      }
      factor = math::Clamp01(factor);
      break;
    case TweenStyle::Once:
      if (direction > 0.0f ? factor >= 1.0f - kEndSlack : factor <= kEndSlack) {
        factor = direction > 0.0f ? 1.0f : 0.0f;
        Finish();
        return;
      }
      break;
  }
  Sample(factor, false);
}

void UITweener::Finish() {
  Sample(factor, true);
  // Disable before the callbacks: a callback that plays this tween again must win.
  SetEnabled(false);
  std::vector<std::function<void()>> once;
  once.swap(onceCallbacks);
  onFinished.Invoke();
  for (auto& callback : once) callback();
}

}  // namespace platform
