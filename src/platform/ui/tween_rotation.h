#pragma once
// Turns the object from the Euler angles `from` to `to` (degrees, interpolated per angle, so 0 to 360 is a full turn).
// Begin() gets or adds the tween, starts from the current value and plays once to the target.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/ui/tweener.h"

namespace platform {

class TweenRotation : public UITweener {
 public:
  Vector3 from = Vector3::Zero();
  Vector3 to = Vector3::Zero();

  static TweenRotation* Begin(GameObject* go, float duration, Vector3 eulerDegrees);

  Vector3 Current() const;
  void Set(Vector3 value);
  void SetStartToCurrentValue() { from = Current(); }
  void SetEndToCurrentValue() { to = Current(); }

 protected:
  void OnUpdate(float t, bool isFinished) override;
};

}  // namespace platform
