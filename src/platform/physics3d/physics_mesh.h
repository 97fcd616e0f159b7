#pragma once
// Triangle mesh for mesh colliders, made from plain arrays (a vertex list and three indices per
// triangle, clockwise as seen from the front). Create validates and copies once; colliders
// share the result. It also holds a small tree over the triangles for exact scene queries.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics3d/aabb_tree.h"

namespace platform {

class PhysicsMesh {
 public:
  // Bad input (a length not divisible by 3, indices out of range, non-finite vertices) logs
  // an error naming the mesh and gives null; degenerate triangles are dropped with a warning.
  static std::shared_ptr<const PhysicsMesh> Create(std::vector<Vector3> vertices,
                                                   std::vector<int> triangles,
                                                   const std::string& name = "mesh");

  const std::vector<Vector3>& Vertices() const { return vertices; }
  const std::vector<int>& Triangles() const { return triangles; }
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  const Aabb& LocalBounds() const { return bounds; }
  // Approximate enclosed volume (of the bounding box), for mass distribution.
  float Volume() const;

  // Calls fn(triangleIndex) for triangles whose local box overlaps box; fn returns false to stop.
  template <class F>
  void ForTrianglesIn(const Aabb& box, F&& fn) const {
    if (nodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes[stack[--top]];
      if (!n.box.Overlaps(box)) continue;
      if (n.count > 0) {
        for (int i = 0; i < n.count; ++i)
          if (!fn(order[n.first + i])) return;
        continue;
      }
      if (top + 2 > 64) {
        for (int i = 0; i < TriangleCount(); ++i)
          if (!fn(i)) return;  // far too deep to happen; stay correct anyway
        return;
      }
      stack[top++] = n.first;
      stack[top++] = n.first + 1;
    }
  }

  // Calls fn(triangleIndex) for triangles whose local box the local swept sphere may touch.
  template <class F>
  void ForTrianglesAlong(const SweepRay& ray, float maxT, F&& fn) const {
    if (nodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes[stack[--top]];
      if (!ray.HitsBox(n.box.min, n.box.max, maxT)) continue;
      if (n.count > 0) {
        for (int i = 0; i < n.count; ++i) fn(order[n.first + i]);
        continue;
      }
      if (top + 2 > 64) {
        for (int i = 0; i < TriangleCount(); ++i) fn(i);
        return;
      }
      stack[top++] = n.first;
      stack[top++] = n.first + 1;
    }
  }

 private:
  struct Node {
    Aabb box;
    int first = 0;  // children pair index when count == 0, else first entry of order
    int count = 0;
  };
  PhysicsMesh() = default;
  void Build();
  void BuildNode(int self, int begin, int end, int depth);

  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<Node> nodes;
  std::vector<int> order;
  std::vector<Aabb> triBoxes;
  Aabb bounds;
};

}  // namespace platform
