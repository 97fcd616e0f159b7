#pragma once
// The device's rotation sensor as game code reads it. Values are reported while `enabled`;
// a disabled gyroscope reads the neutral pose.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {

struct Gyroscope {
  bool enabled = false;
  Quaternion attitude;        // device orientation; identity is the neutral, upright pose
  Vector3 rotationRate;       // radians per second about the device axes
  Vector3 gravity{0, -1, 0};  // gravity direction in device axes, in g
  Vector3 userAcceleration;   // acceleration beyond gravity, in g
};

}  // namespace platform
