#include "platform/input/tilt_emulator.h"

#include <cmath>

namespace platform {

void TiltEmulator::Reset() { *this = TiltEmulator(); }

void TiltEmulator::Step(float dt, float smoothTime) {
  if (!(dt > 0.0f)) {
    rate = Vector3::Zero();
    return;
  }
  // Exponential easing is frame-rate independent: the same pose after 1 s whatever the steps.
  float k = smoothTime > 0.0f ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
  Vector3 before = offset;
  offset = offset + (target - offset) * k;
  if ((target - offset).SqrMagnitude() < 1e-8f) offset = target;
  rate = (offset - before) * (math::Deg2Rad / dt);
}

Vector3 TiltEmulator::Gravity() const {
  // World gravity seen from the device: the inverse of the device's rotation applied to "down".
  return Attitude().Inverse() * Vector3(0, -1, 0);
}

}  // namespace platform
