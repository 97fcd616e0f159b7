/*
 * Keeps each shape's data in parallel arrays indexed by slot and files every placed slot in one of
 * two broad phases: the grid when it accepts the box, the tree otherwise. leaves[slot] records the
 * tree side, so Place can move a slot across when its box changes. Maintain then rebuilds
 * whichever structure has taken too many edits.
 */
#include "platform/physics3d/query_space.h"

namespace platform {

int QuerySpace::Allocate() {
  if (!freeSlots.empty()) {
    // A reused slot still holds its old shape, tag and box, so the caller must fill them before
    // relying on them.
    int slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
  }
  shapes.emplace_back();
  owners.emplace_back();
  tags.emplace_back();
  boxes.emplace_back();
  leaves.push_back(AabbTree::kNull);
  present.push_back(0);
  return static_cast<int>(shapes.size()) - 1;
}

void QuerySpace::Release(int slot) {
  // A slot that was allocated but never placed is in no broad phase and was never counted.
  if (present[slot]) {
    grid.Remove(slot);
    if (leaves[slot] != AabbTree::kNull) tree.Remove(leaves[slot]);
    leaves[slot] = AabbTree::kNull;
    present[slot] = 0;
    --count;
  }
  owners[slot] = QueryOwner{};
  freeSlots.push_back(slot);
}

void QuerySpace::Place(int slot, const Aabb& box, ShapeTag tag) {
  tags[slot] = tag;
  boxes[slot] = box;
  if (!present[slot]) {
    present[slot] = 1;
    ++count;
  }
  if (grid.Accepts(box)) {
    if (leaves[slot] != AabbTree::kNull) {
      tree.Remove(leaves[slot]);
      leaves[slot] = AabbTree::kNull;
    }
    grid.Set(slot, box, tag);
    return;
  }
  grid.Remove(slot);
  if (leaves[slot] == AabbTree::kNull) {
    leaves[slot] = tree.Insert(box, slot);
    ++treeInserts;
  } else {
    tree.Update(leaves[slot], box);
  }
}

void QuerySpace::Maintain() {
  // With 400 shapes the limit is 64 + 100, so the 165th tree entry triggers a rebuild.
  if (grid.Worn() || treeInserts > 64 + count / 4) RebuildGrid();
  // Incremental inserts and moves leave a looser tree than a fresh build; rebuild after many.
  if (tree.EditsSinceRebuild() > 64 + tree.LeafCount() / 4) tree.Rebuild();
}

void QuerySpace::RebuildGrid() {
  std::vector<QueryGrid::Entry> entries;
  entries.reserve(count);
  const int slots = static_cast<int>(shapes.size());
  for (int s = 0; s < slots; ++s)
    if (present[s]) entries.push_back({s, boxes[s], tags[s]});
  grid.Build(entries, slots);
  // Build decides afresh which shapes it holds, so the tree must drop those and take in the rest.
  for (int s = 0; s < slots; ++s) {
    if (!present[s]) continue;
    bool inGrid = grid.Contains(s);
    if (inGrid && leaves[s] != AabbTree::kNull) {
      tree.Remove(leaves[s]);
      leaves[s] = AabbTree::kNull;
    } else if (!inGrid && leaves[s] == AabbTree::kNull) {
      leaves[s] = tree.Insert(boxes[s], s);
    }
  }
  treeInserts = 0;
}

}  // namespace platform
