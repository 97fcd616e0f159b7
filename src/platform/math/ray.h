#pragma once
// A half-line in world space, as cameras cast them through screen points.
#include <cmath>

#include "platform/math/vector3.h"

namespace platform {

// origin plus t * direction for t >= 0; the direction is normalised on construction.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  constexpr Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

  // Distance along the ray to the plane through planePoint with planeNormal (either side).
  // False when the ray runs parallel to the plane or the plane lies behind the origin; enter is
  // still set to the signed distance when the ray is not parallel.
  bool IntersectPlane(Vector3 planePoint, Vector3 planeNormal, float& enter) const {
    float denom = Vector3::Dot(planeNormal, direction);
    if (std::fabs(denom) < 1e-6f) {
      enter = 0.0f;
      return false;
    }
    enter = Vector3::Dot(planeNormal, planePoint - origin) / denom;
    return enter >= 0.0f;
  }
};

}  // namespace platform
