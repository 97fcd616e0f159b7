/*
 * Swaps the mesh or convex flag of a collider and reports it; the array overload builds a
 * PhysicsMesh first, labelled with the object's name, or "mesh" when there is no object.
 */
#include "platform/physics3d/mesh_collider.h"

#include "platform/core/game_object.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  SetMesh(PhysicsMesh::Create(std::move(vertices), std::move(triangles),
                              gameObject ? gameObject->name : std::string("mesh")));
}

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh) {
  geometry.mesh = std::move(mesh);
  GeometryChanged();
}

void MeshCollider::SetConvex(bool value) {
  if (geometry.convex == value) return;
  geometry.convex = value;
  GeometryChanged();
}

}  // namespace platform
