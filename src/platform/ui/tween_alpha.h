#pragma once
// Fades the object's UIPanel (if it has one, fading everything below) or its widget.
// Begin() gets or adds the tween, starts from the current value and plays once to the target.
#include "platform/ui/tweener.h"

namespace platform {

class TweenAlpha : public UITweener {
 public:
  float from = 1.0f;
  float to = 1.0f;

  static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

  float Current() const;
  void Set(float value);
  void SetStartToCurrentValue() { from = Current(); }
  void SetEndToCurrentValue() { to = Current(); }

 protected:
  void OnUpdate(float t, bool isFinished) override;
};

}  // namespace platform
