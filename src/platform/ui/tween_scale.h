#pragma once
// Scales the object (local scale) from `from` to `to`.
#include "platform/math/vector3.h"
#include "platform/ui/tween_property.h"

namespace platform {

class TweenScale : public TweenProperty<TweenScale, Vector3> {
 public:
  TweenScale() : TweenProperty(Vector3::One()) {}

  static TweenScale* Begin(GameObject* go, float duration, Vector3 scale) { return BeginTowards(go, duration, scale); }

  Vector3 Current() const;
  void Set(Vector3 value);
};

}  // namespace platform
