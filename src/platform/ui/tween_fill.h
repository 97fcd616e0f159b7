#pragma once
// Changes the fill amount of the object's Filled sprite (or the value of its progress bar).
// Begin() gets or adds the tween, starts from the current value and plays once to the target.
#include "platform/ui/tweener.h"

namespace platform {

class TweenFill : public UITweener {
 public:
  float from = 1.0f;
  float to = 1.0f;

  static TweenFill* Begin(GameObject* go, float duration, float amount);

  float Current() const;
  void Set(float value);
  void SetStartToCurrentValue() { from = Current(); }
  void SetEndToCurrentValue() { to = Current(); }

 protected:
  void OnUpdate(float t, bool isFinished) override;
};

}  // namespace platform
