/*
 * Stores a box's centre and size, the size as magnitudes, and reports each change through
 * GeometryChanged.
 */
#include "platform/physics3d/box_collider.h"

#include <cmath>

namespace platform {

void BoxCollider::SetCenter(Vector3 center) {
  geometry.center = center;
  GeometryChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  geometry.size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  GeometryChanged();
}

}  // namespace platform
