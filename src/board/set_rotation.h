#pragma once
// The sequins' sheen follows the device: every frame the gyroscope's attitude, amplified by
// `speed`, becomes the "_Rotation" matrix of the four face materials, which turns the light
// the board shader draws its highlight with. On a desktop the emulated tilt (arrow keys,
// right-mouse drag, the script's `tilt`) drives it.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace board {

class SetRotation : public platform::Component {
 public:
  static inline platform::Ref<SetRotation> I;

  int speed = 2;                 // tilt amplification
  platform::Vector3 gyroEuler;   // device attitude as Euler angles, degrees in [0, 360)
  platform::Quaternion rot;
  platform::Matrix4x4 m;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace board
