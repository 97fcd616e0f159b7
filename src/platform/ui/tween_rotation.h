#pragma once
// Turns the object from the Euler angles `from` to `to` (degrees, interpolated per angle, so 0 to 360 is a full turn).
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/ui/tween_property.h"

namespace platform {

class TweenRotation : public TweenProperty<TweenRotation, Vector3> {
 public:
  TweenRotation() : TweenProperty(Vector3::Zero()) {}

  static TweenRotation* Begin(GameObject* go, float duration, Vector3 eulerDegrees) { return BeginTowards(go, duration, eulerDegrees); }

  Vector3 Current() const;
  void Set(Vector3 value);
};

}  // namespace platform
