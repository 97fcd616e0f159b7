#pragma once
// Moves the object's local position (or world position with worldSpace) from `from` to `to`.
// Begin() gets or adds the tween, starts from the current value and plays once to the target.
#include "platform/math/vector3.h"
#include "platform/ui/tweener.h"

namespace platform {

class TweenPosition : public UITweener {
 public:
  Vector3 from = Vector3::Zero();
  Vector3 to = Vector3::Zero();
  bool worldSpace = false;

  static TweenPosition* Begin(GameObject* go, float duration, Vector3 position, bool worldSpace = false);

  Vector3 Current() const;
  void Set(Vector3 value);
  void SetStartToCurrentValue() { from = Current(); }
  void SetEndToCurrentValue() { to = Current(); }

 protected:
  void OnUpdate(float t, bool isFinished) override;
};

}  // namespace platform
