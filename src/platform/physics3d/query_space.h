#pragma once
// The shapes scene queries test, apart from the Bullet objects, and the broad phases over them:
// a loose grid for the many small shapes of similar size (a board of sequins) and a
// bounding-volume tree for everything else.
//
// A shape lives in a slot of tight arrays: what the exact tests read (QueryShape, one cache
// line, see shape_queries.h), what the broad phase filters on (ShapeTag) and what a hit
// reports (QueryOwner). The world refreshes a slot only when its collider changed; Maintain
// re-sorts the grid and the tree once enough edits have worn them.
#include <cstdint>
#include <vector>

#include "platform/physics3d/aabb_tree.h"
#include "platform/physics3d/query_grid.h"
#include "platform/physics3d/shape_queries.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
struct ColliderRecord;
struct MeshQuery;

// Who a hit on a slot reports, and the mesh data of mesh colliders.
struct QueryOwner {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  const MeshQuery* mesh = nullptr;
  ColliderRecord* record = nullptr;
};

class QuerySpace {
 public:
  // A new slot, not yet in the broad phase.
  int Allocate();
  // Takes the slot out of queries and frees it.
  void Release(int slot);
  QueryShape& Shape(int slot) { return shapes[slot]; }
  const QueryShape& Shape(int slot) const { return shapes[slot]; }
  QueryOwner& Owner(int slot) { return owners[slot]; }
  const QueryOwner& Owner(int slot) const { return owners[slot]; }
  // Puts the slot in the broad phase with its world box, or moves it there.
  void Place(int slot, const Aabb& box, ShapeTag tag);

  // Re-sorts the broad phases when edits have worn them; call before queries.
  void Maintain();

  int Count() const { return count; }
  int GridCount() const { return grid.ShapeCount(); }
  int TreeHeight() const { return tree.Height(); }

  // Calls onCandidates(codes, count) with the codes (QueryGrid::SlotOf, KindOf) of the shapes
  // in mask (triggers only if hitTriggers) whose box the swept sphere may touch within maxT;
  // onCandidates may lower maxT.
  template <class F>
  void Sweep(const SweepRay& ray, float& maxT, unsigned mask, bool hitTriggers, F&& onCandidates) const {
    grid.Sweep(ray, maxT, mask, hitTriggers, onCandidates);
    if (tree.Empty()) return;
    tree.Sweep(ray, maxT, [&](int slot) {
      const ShapeTag& t = tags[slot];
      if (!(t.layerBit & mask) || (t.trigger && !hitTriggers)) return;
      const unsigned code = QueryGrid::CodeOf(slot, t);
      onCandidates(&code, 1);
    });
  }

  // Calls onCandidate(slot, kind) for every shape in mask whose box overlaps box; onCandidate
  // returns false to stop.
  template <class F>
  void Overlap(const Aabb& box, unsigned mask, bool hitTriggers, F&& onCandidate) const {
    if (!grid.Query(box, mask, hitTriggers, onCandidate)) return;
    tree.Query(box, [&](int slot) {
      const ShapeTag& t = tags[slot];
      if (!(t.layerBit & mask) || (t.trigger && !hitTriggers)) return true;
      return onCandidate(slot, static_cast<int>(t.kind));
    });
  }

 private:
  void RebuildGrid();

  std::vector<QueryShape> shapes;
  std::vector<QueryOwner> owners;
  std::vector<ShapeTag> tags;
  std::vector<Aabb> boxes;
  std::vector<int> leaves;  // tree leaf per slot, or AabbTree::kNull
  std::vector<std::uint8_t> present;
  std::vector<int> freeSlots;
  AabbTree tree;
  QueryGrid grid;
  int count = 0;
  int treeInserts = 0;  // shapes that entered the tree since the grid was last built
};

}  // namespace platform
