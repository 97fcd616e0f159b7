#pragma once
// Scales the object (local scale) from `from` to `to`.
// Begin() gets or adds the tween, starts from the current value and plays once to the target.
#include "platform/math/vector3.h"
#include "platform/ui/tweener.h"

namespace platform {

class TweenScale : public UITweener {
 public:
  Vector3 from = Vector3::One();
  Vector3 to = Vector3::One();

  static TweenScale* Begin(GameObject* go, float duration, Vector3 scale);

  Vector3 Current() const;
  void Set(Vector3 value);
  void SetStartToCurrentValue() { from = Current(); }
  void SetEndToCurrentValue() { to = Current(); }

 protected:
  void OnUpdate(float t, bool isFinished) override;
};

}  // namespace platform
