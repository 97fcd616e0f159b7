#pragma once
// The device pose on machines without motion sensors: a rest pose (set by the script or a
// test) plus a tilt offset that eases toward a target (arrow keys, right-mouse drag) and back
// to zero when nothing holds it. Also gives the gravity such a pose implies.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {

class TiltEmulator {
 public:
  void Reset();
  // Euler angles in degrees; takes effect at once (no easing).
  void SetRestPose(Vector3 eulerDegrees) { rest = eulerDegrees; }
  void SetTarget(Vector3 offsetDegrees) { target = offsetDegrees; }
  // Eases the offset toward the target; smoothTime is the time constant in seconds.
  void Step(float dt, float smoothTime);

  Vector3 EulerDegrees() const { return rest + offset; }
  Vector3 Offset() const { return offset; }
  Quaternion Attitude() const { return Quaternion::Euler(EulerDegrees()); }
  Vector3 RotationRate() const { return rate; }  // radians per second
  // Gravity in device axes (x right edge, y top edge, z into the screen), in g.
  Vector3 Gravity() const;

 private:
  Vector3 rest;
  Vector3 offset;
  Vector3 target;
  Vector3 rate;
};

}  // namespace platform
