/*
 * Validates raw triangle data and builds the tree that mesh collider queries walk. Create checks
 * the arrays, drops degenerate triangles and calls Build, which makes one box per triangle and
 * starts the recursive BuildNode. Leaves name a range of order, and order holds triangle numbers,
 * so the triangle list itself is never reordered. Callers get a pointer to const, so the tree
 * keeps matching the arrays once Create has returned.
 */
#include "platform/physics3d/physics_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

std::shared_ptr<const PhysicsMesh> PhysicsMesh::Create(std::vector<Vector3> vertices,
                                                       std::vector<int> triangles,
                                                       const std::string& name) {
  if (triangles.size() % 3 != 0) {
    Log::Error("PhysicsMesh " + name + ": triangle index count " +
               std::to_string(triangles.size()) + " is not a multiple of 3");
    return nullptr;
  }
  for (const Vector3& v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Log::Error("PhysicsMesh " + name + ": vertex is not finite");
      return nullptr;
    }
  }
  // The range check has to come before the loop below, which uses the indices on vertices
  // unchecked.
  const int count = static_cast<int>(vertices.size());
  for (int index : triangles) {
    if (index < 0 || index >= count) {
      Log::Error("PhysicsMesh " + name + ": triangle index " + std::to_string(index) +
                 " outside 0.." + std::to_string(count - 1));
      return nullptr;
    }
  }
  std::shared_ptr<PhysicsMesh> mesh(new PhysicsMesh());
  int dropped = 0;
  mesh->triangles.reserve(triangles.size());
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    Vector3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]], c = vertices[triangles[i + 2]];
    // The cross product is twice the triangle's area, so this drops areas below 5e-13, such as a
    // triangle that names one vertex twice.
    if (Vector3::Cross(b - a, c - a).SqrMagnitude() < 1e-24f) {
      ++dropped;
      continue;
    }
    mesh->triangles.insert(mesh->triangles.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
  }
  if (dropped > 0)
    Log::Warning("PhysicsMesh " + name + ": dropped " + std::to_string(dropped) +
                 " degenerate triangles");
  mesh->vertices = std::move(vertices);
  mesh->Build();
  return mesh;
}

// Each side counts as at least 1e-4, so a flat mesh still has a volume: 2 by 3 by 0 gives 0.0006.
float PhysicsMesh::Volume() const {
  Vector3 d = bounds.max - bounds.min;
  return std::max(d.x, 1e-4f) * std::max(d.y, 1e-4f) * std::max(d.z, 1e-4f);
}

void PhysicsMesh::Build() {
  const int n = TriangleCount();
  triBoxes.resize(n);
  order.resize(n);
  bounds = Aabb{};
  for (int i = 0; i < n; ++i) {
    Vector3 a = vertices[triangles[3 * i]], b = vertices[triangles[3 * i + 1]],
            c = vertices[triangles[3 * i + 2]];
    triBoxes[i] = {Vector3::Min(a, Vector3::Min(b, c)), Vector3::Max(a, Vector3::Max(b, c))};
    bounds = i == 0 ? triBoxes[i] : Aabb::Union(bounds, triBoxes[i]);
    order[i] = i;
  }
  nodes.clear();
  if (n == 0) return;
  nodes.reserve(2 * n);
  nodes.emplace_back();
  BuildNode(0, 0, n, 0);
}

// Median split along the longest axis of the centroids; leaves hold up to four triangles.
void PhysicsMesh::BuildNode(int self, int begin, int end, int depth) {
  // Needs begin < end: the first triangle seeds both boxes. Build returns early for an empty mesh,
  // and a split range has at least five entries, so neither half is empty.
  Aabb box = triBoxes[order[begin]];
  Aabb centroids{(box.min + box.max) * 0.5f, (box.min + box.max) * 0.5f};
  for (int i = begin + 1; i < end; ++i) {
    const Aabb& t = triBoxes[order[i]];
    box = Aabb::Union(box, t);
    Vector3 c = (t.min + t.max) * 0.5f;
    centroids = Aabb::Union(centroids, Aabb{c, c});
  }
  nodes[self].box = box;
  if (end - begin <= 4 || depth >= 28) {
    nodes[self].first = begin;
    nodes[self].count = end - begin;
    return;
  }
  Vector3 extent = centroids.max - centroids.min;
  int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
  int mid = (begin + end) / 2;
  // Only the halves matter, not the order inside them. Min plus max is twice the centroid, which
  // compares the same. Ten triangles split 5 and 5, then each five into leaves of 2 and 3.
  std::nth_element(order.begin() + begin, order.begin() + mid, order.begin() + end,
                   [&](int a, int b) {
                     return triBoxes[a].min[axis] + triBoxes[a].max[axis] <
                            triBoxes[b].min[axis] + triBoxes[b].max[axis];
                   });
  int children = static_cast<int>(nodes.size());
  // The node is reached by index because the emplace_back calls may move the vector.
  nodes[self].first = children;
  nodes[self].count = 0;
  nodes.emplace_back();
  nodes.emplace_back();
  // The pair sits together; each child appends its own subtree after it.
  BuildNode(children, begin, mid, depth + 1);
  BuildNode(children + 1, mid, end, depth + 1);
}

}  // namespace platform
