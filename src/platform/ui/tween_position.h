#pragma once
// Moves the object's local position (or world position with worldSpace) from `from` to `to`.
#include "platform/math/vector3.h"
#include "platform/ui/tween_property.h"

namespace platform {

class TweenPosition : public TweenProperty<TweenPosition, Vector3> {
 public:
  TweenPosition() : TweenProperty(Vector3::Zero()) {}

  bool worldSpace = false;

  static TweenPosition* Begin(GameObject* go, float duration, Vector3 position, bool worldSpace = false);

  Vector3 Current() const;
  void Set(Vector3 value);
};

}  // namespace platform
