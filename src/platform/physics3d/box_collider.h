#pragma once
// A box collider: size along the object's local axes, around a local centre.
#include "platform/physics3d/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}

  Vector3 Center() const { return geometry.center; }
  void SetCenter(Vector3 center);
  Vector3 Size() const { return geometry.size; }
  // Negative components count as their magnitude.
  void SetSize(Vector3 size);
};

}  // namespace platform
