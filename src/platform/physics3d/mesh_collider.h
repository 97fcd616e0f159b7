#pragma once
// A triangle-mesh collider built from plain arrays at run time. Without a mesh it takes part
// in nothing. A non-convex mesh suits static and kinematic objects; on a moving dynamic body
// the simulation uses its convex hull (set convex to say so and silence the warning). Queries
// always test the triangles themselves, front faces only unless the global back-face setting
// says otherwise.
#include <memory>
#include <vector>

#include "platform/physics3d/collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(ColliderShape::Mesh) {}

  // Validates and copies; bad input logs an error and leaves the collider without a mesh.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  void SetMesh(std::shared_ptr<const PhysicsMesh> mesh);
  const std::shared_ptr<const PhysicsMesh>& Mesh() const { return geometry.mesh; }

  bool Convex() const { return geometry.convex; }
  void SetConvex(bool value);
};

}  // namespace platform
