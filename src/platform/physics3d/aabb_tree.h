#pragma once
// Dynamic bounding-volume tree over world boxes: the broad phase of our scene queries. Leaves
// are inserted, moved and removed one at a time (cost-guided insertion with height balancing),
// so a collider that moves or switches on only touches its own path to the root.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"

namespace platform {

// An axis-aligned box by its corners.
struct Aabb {
  Vector3 min;
  Vector3 max;

  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x &&
           o.max.y <= max.y && o.max.z <= max.z;
  }
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
  static Aabb Union(const Aabb& a, const Aabb& b) {
    return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)};
  }
  float HalfArea() const {
    Vector3 d = max - min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
  }
};

// A swept sphere (radius 0 = a ray) prepared for box tests: t runs along a unit direction.
struct SweepRay {
  Vector3 origin;
  Vector3 direction;
  float radius = 0.0f;
  float inv[3] = {0, 0, 0};

  SweepRay(Vector3 o, Vector3 d, float r) : origin(o), direction(d), radius(r) {
    // A zero component becomes a tiny one: its slab is then all or nothing, without branches.
    for (int i = 0; i < 3; ++i) {
      float c = std::fabs(d[i]) < 1e-20f ? std::copysign(1e-20f, d[i]) : d[i];
      inv[i] = 1.0f / c;
    }
  }
  // Does the sphere, swept over [0, maxT], touch the box grown by the radius?
  bool HitsBox(const Vector3& bmin, const Vector3& bmax, float maxT) const {
    float ax = (bmin.x - radius - origin.x) * inv[0], bx = (bmax.x + radius - origin.x) * inv[0];
    float ay = (bmin.y - radius - origin.y) * inv[1], by = (bmax.y + radius - origin.y) * inv[1];
    float az = (bmin.z - radius - origin.z) * inv[2], bz = (bmax.z + radius - origin.z) * inv[2];
    auto lo = [](float a, float b) { return a < b ? a : b; };
    auto hi = [](float a, float b) { return a > b ? a : b; };
    float t0 = hi(hi(lo(ax, bx), lo(ay, by)), hi(lo(az, bz), 0.0f));
    float t1 = lo(lo(hi(ax, bx), hi(ay, by)), lo(hi(az, bz), maxT));
    return t0 <= t1;
  }
};

class AabbTree {
 public:
  static constexpr int kNull = -1;

  // Adds a leaf for box; user is handed back by the queries. Returns the leaf id.
  int Insert(const Aabb& box, int user);
  void Remove(int leaf);
  // New box of a leaf: moves it only when the box changed.
  void Update(int leaf, const Aabb& box);
  int User(int leaf) const { return nodes[leaf].child2; }
  const Aabb& Box(int leaf) const { return nodes[leaf].box; }
  int LeafCount() const { return leafCount; }
  int Height() const { return root == kNull ? 0 : height[root]; }
  // Rebuilds the inner nodes top-down (median splits); leaf ids stay valid. Incremental edits
  // slowly worsen the tree, so callers rebuild after many of them.
  void Rebuild();
  int EditsSinceRebuild() const { return edits; }
  // The whole tree's box (meaningless when empty).
  Aabb RootBox() const { return root == kNull ? Aabb{} : nodes[root].box; }
  bool Empty() const { return root == kNull; }

  // Calls onLeaf(user) for every leaf whose box the swept sphere may touch within maxT.
  // onLeaf may lower maxT (nearest-hit searches prune with it).
  template <class F>
  void Sweep(const SweepRay& ray, float& maxT, F&& onLeaf) const {
    if (root == kNull) return;
    int stackBuffer[128];
    std::vector<int> overflow;
    int top = 0;
    stackBuffer[top++] = root;
    while (top > 0 || !overflow.empty()) {
      int id;
      if (!overflow.empty()) {
        id = overflow.back();
        overflow.pop_back();
      } else {
        id = stackBuffer[--top];
      }
      const Node& n = nodes[id];
      if (!ray.HitsBox(n.box.min, n.box.max, maxT)) continue;
      if (n.child1 == kNull) {
        onLeaf(n.child2);
        continue;
      }
      if (top + 2 <= 128) {
        stackBuffer[top++] = n.child2;
        stackBuffer[top++] = n.child1;
      } else {
        overflow.push_back(n.child2);
        overflow.push_back(n.child1);
      }
    }
  }

  // Calls onLeaf(user) for every leaf whose box overlaps box; onLeaf returns false to stop.
  template <class F>
  void Query(const Aabb& box, F&& onLeaf) const {
    if (root == kNull) return;
    std::vector<int> stack;
    stack.reserve(64);
    stack.push_back(root);
    while (!stack.empty()) {
      int id = stack.back();
      stack.pop_back();
      const Node& n = nodes[id];
      if (!n.box.Overlaps(box)) continue;
      if (n.child1 == kNull) {
        if (!onLeaf(n.child2)) return;
        continue;
      }
      stack.push_back(n.child1);
      stack.push_back(n.child2);
    }
  }

 private:
  // Hot data only (32 bytes), so a sweep touches little memory; a leaf has child1 == kNull
  // and keeps its user value in child2.
  struct Node {
    Aabb box;
    int child1 = kNull;
    int child2 = kNull;
  };

  int Allocate();
  void Free(int id);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int Balance(int a);
  void Refit(int from);

  std::vector<Node> nodes;
  std::vector<int> parent;  // next free node while on the free list
  std::vector<int> height;  // leaf 0, free -1
  int root = kNull;
  int freeList = kNull;
  int leafCount = 0;
  int edits = 0;
  std::vector<int> scratch;
  int BuildRange(int begin, int end);
};

}  // namespace platform
