/*
 * Setters write the shared geometry first and call GeometryChanged after, with negative radii made
 * positive.
 */
#include "platform/physics3d/sphere_collider.h"

#include <cmath>

namespace platform {

void SphereCollider::SetCenter(Vector3 center) {
  geometry.center = center;
  GeometryChanged();
}

void SphereCollider::SetRadius(float radius) {
  geometry.radius = std::fabs(radius);
  GeometryChanged();
}

}  // namespace platform
