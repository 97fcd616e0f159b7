#pragma once
// A sphere collider around a local centre. Under a non-uniform scale the sphere stays round
// and takes the largest scale factor.
#include "platform/physics3d/collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}

  Vector3 Center() const { return geometry.center; }
  void SetCenter(Vector3 center);
  float Radius() const { return geometry.radius; }
  // Negative radii count as their magnitude.
  void SetRadius(float radius);
};

}  // namespace platform
