#include "board/tilt_rule.h"

#include <cmath>

#include "platform/core/transform.h"

namespace board {

float TiltRule::Value(float dy, float depth) {
  float length = std::sqrt(dy * dy + depth * depth);
  float denominator = 2.0f * length * (length + depth);
  // Only a zero or negative depth straight level with the target gets here; lying flat is the
  // only sensible answer and keeps NaN out of the transforms.
  if (!(denominator > 0.0f)) return 0.0f;
  return dy / std::sqrt(denominator);
}

platform::Quaternion TiltRule::Orientation(float t, float jitter) {
  return platform::Quaternion(0.0f, 1.0f + jitter, t, 0.0f);
}

void TiltRule::Pose(platform::Transform& sequin, platform::Vector3 target, float depth, float jitter) {
  float t = Value(target.y - sequin.Position().y, depth);
  sequin.SetRotation(Orientation(t, jitter));
}

}  // namespace board
