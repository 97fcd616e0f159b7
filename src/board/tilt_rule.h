#pragma once
// How every part of the game poses a sequin toward a target point: the piece turns half a turn
// about an axis in the board's vertical plane, leaning by t = sin(theta / 2) with
// theta = atan2(target height difference, depth). The sign of the orientation's z then selects
// the face (positive: side 0).
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {
class Transform;
}

namespace board {

class TiltRule {
 public:
  // t for a target dy above the sequin at this depth; |t| < sin 45 deg for depth > 0.
  static float Value(float dy, float depth);
  // The orientation (x 0, y 1 + jitter, z t, w 0), not yet normalised.
  static platform::Quaternion Orientation(float t, float jitter = 0.0f);
  // Sets the world orientation of a sequin at its position toward target.
  static void Pose(platform::Transform& sequin, platform::Vector3 target, float depth, float jitter = 0.0f);
};

}  // namespace board
