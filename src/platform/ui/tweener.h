#pragma once
// Base of the tweens: a component that moves a normalised time from 0 to 1 (or back) over
// `duration` seconds after `delay`, maps it through `animationCurve` and hands the result to
// the subclass, which interpolates its own from/to values. A tween plays while it is enabled:
// a freshly added tween starts at once, PlayForward/PlayReverse (re)enable it, and a tween of
// style Once disables itself at its end and then raises onFinished.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/animation_curve.h"

namespace platform {

enum class TweenStyle { Once, Loop, PingPong };

class UITweener : public Component {
 public:
  TweenStyle style = TweenStyle::Once;
  // Maps normalised time (0..1) to the interpolation factor; values outside 0..1 overshoot.
  AnimationCurve animationCurve = AnimationCurve::Linear();
  // Counts real (unscaled) time, so the tween runs while the game is paused.
  bool ignoreTimeScale = false;
  float delay = 0.0f;     // seconds between (re)starting and the first movement
  float duration = 1.0f;  // seconds for one pass; 0 jumps to the end
  int tweenGroup = 0;
  // Raised when a Once tween reaches its end (either end when playing in reverse).
  Event<> onFinished;

  // Normalised time of the pass (0..1), before the curve.
  float TweenFactor() const { return factor; }
  void SetTweenFactor(float value);
  bool IsPlayingForward() const { return direction > 0.0f; }
  bool IsPlaying() const { return Enabled(); }

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Turns the direction around and keeps playing from where it is.
  void Toggle();
  // Back to the start of the current direction (0 forward, 1 in reverse), delay included.
  void ResetToBeginning();
  // Applies the value for a normalised time at once.
  void Sample(float normalisedTime, bool isFinished);

  // Called once, at the next finish only (after onFinished), then forgotten; for chains.
  void AddOnFinishedOnce(std::function<void()> callback);

  // Gets or adds a T on go and restarts it forward as a Once tween over duration seconds.
  // A duration of 0 applies the end value at once and finishes on the next frame.
  template <class T>
  static T* Begin(GameObject* go, float duration, float delay = 0.0f);

 protected:
  // value = animationCurve at the current normalised time.
  virtual void OnUpdate(float value, bool isFinished) = 0;
  void Update() override;

 private:
  void Restart(float newDuration, float newDelay);
  void Finish();

  float factor = 0.0f;
  float direction = 1.0f;
  bool started = false;
  float delayLeft = 0.0f;
  std::vector<std::function<void()>> onceCallbacks;
};

template <class T>
T* UITweener::Begin(GameObject* go, float duration, float delay) {
  if (!go) return nullptr;
  T* tween = go->GetComponent<T>();
  if (!tween) tween = go->AddComponent<T>();
  if (!tween) return nullptr;
  tween->Restart(duration, delay);
  return tween;
}

}  // namespace platform
