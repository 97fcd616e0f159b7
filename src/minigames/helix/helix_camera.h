#pragma once
// Follows the ball down the tower, keeping a fixed height above it, and never climbs back
// when the ball bounces.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace platform {
class GameObject;
}

namespace helix {

class HelixCamera : public platform::Component {
 public:
  static inline platform::Ref<HelixCamera> Instance;

  platform::Ref<platform::GameObject> ball;
  float heightOffset = 2.0f;
  platform::Vector3 startPos;

  void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool haveStart = false;
};

}  // namespace helix
