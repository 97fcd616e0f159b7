/*
 * Keeps a binary tree of boxes in which a leaf carries one caller box and an inner node the union
 * of its two children. Inserting or removing a leaf relinks a few nodes, then Refit climbs to the
 * root, rebalancing and recomputing boxes and heights on the way. Nodes live in one pool addressed
 * by index, with parent and height in parallel arrays and released slots chained for reuse.
 * Rotations and Rebuild relink leaves without renumbering them, so a leaf id holds until Remove.
 */
#include "platform/physics3d/aabb_tree.h"

#include <algorithm>

namespace platform {

int AabbTree::Allocate() {
  if (freeList == kNull) {
    nodes.emplace_back();
    parent.push_back(kNull);
    height.push_back(0);
    return static_cast<int>(nodes.size()) - 1;
  }
  int id = freeList;
  // The free list is threaded through parent, so the next link has to be read before parent[id] is
  // reset.
  freeList = parent[id];
  nodes[id] = Node{};
  parent[id] = kNull;
  height[id] = 0;
  return id;
}

// Overwrites parent[id] with the free-list link, so a caller must read a node's parent before
// freeing it. Height -1 is what makes Rebuild skip the slot.
void AabbTree::Free(int id) {
  height[id] = -1;
  parent[id] = freeList;
  freeList = id;
}

int AabbTree::Insert(const Aabb& box, int user) {
  int leaf = Allocate();
  nodes[leaf].box = box;
  nodes[leaf].child2 = user;
  InsertLeaf(leaf);
  ++leafCount;
  ++edits;
  return leaf;
}

void AabbTree::Remove(int leaf) {
  RemoveLeaf(leaf);
  Free(leaf);
  --leafCount;
  ++edits;
}

void AabbTree::Update(int leaf, const Aabb& box) {
  const Aabb& old = nodes[leaf].box;
  if (old.min.Equals(box.min) && old.max.Equals(box.max)) return;
  // The leaf keeps its id: RemoveLeaf unlinks it and frees only its old parent, if it had one, and
  // InsertLeaf takes that slot back.
  RemoveLeaf(leaf);
  nodes[leaf].box = box;
  InsertLeaf(leaf);
  ++edits;
}

void AabbTree::InsertLeaf(int leaf) {
  if (root == kNull) {
    root = leaf;
    parent[root] = kNull;
    return;
  }
  // Walk down towards the sibling that grows the tree's surface least.
  const Aabb box = nodes[leaf].box;
  int index = root;
  while (nodes[index].child1 != kNull) {
    const Node& n = nodes[index];
    float area = n.box.HalfArea();
    float combined = Aabb::Union(n.box, box).HalfArea();
    float cost = 2.0f * combined;               // making a new parent here
    float inherited = 2.0f * (combined - area);  // every node below grows at least this much
    // A leaf child would get a new parent, so its whole union counts; an inner child counts only
    // its growth. With area 10 and combined 12, stopping here costs 24 and inherited is 4; a leaf
    // child whose union measures 8 costs 12, so the walk goes down.
    auto childCost = [&](int c) {
      Aabb u = Aabb::Union(box, nodes[c].box);
      if (nodes[c].child1 == kNull) return u.HalfArea() + inherited;
      return (u.HalfArea() - nodes[c].box.HalfArea()) + inherited;
    };
    float cost1 = childCost(n.child1);
    float cost2 = childCost(n.child2);
    if (cost < cost1 && cost < cost2) break;
    index = cost1 < cost2 ? n.child1 : n.child2;
  }
  int sibling = index;
  int oldParent = parent[sibling];
  // Allocate may grow the node array and move it, which is why box is a copy and only indices are
  // held across this call.
  int p = Allocate();
  parent[p] = oldParent;
  nodes[p].box = Aabb::Union(box, nodes[sibling].box);
  // Needed before Refit, because Balance reads this height to decide whether to compare the
  // children at all.
  height[p] = height[sibling] + 1;
  nodes[p].child1 = sibling;
  nodes[p].child2 = leaf;
  parent[sibling] = p;
  parent[leaf] = p;
  if (oldParent == kNull) {
    root = p;
  } else if (nodes[oldParent].child1 == sibling) {
    nodes[oldParent].child1 = p;
  } else {
    nodes[oldParent].child2 = p;
  }
  Refit(p);
}

void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root) {
    root = kNull;
    return;
  }
  int p = parent[leaf];
  int grand = parent[p];
  int sibling = nodes[p].child1 == leaf ? nodes[p].child2 : nodes[p].child1;
  if (grand == kNull) {
    root = sibling;
    parent[sibling] = kNull;
    Free(p);
    return;
  }
  if (nodes[grand].child1 == p)
    nodes[grand].child1 = sibling;
  else
    nodes[grand].child2 = sibling;
  parent[sibling] = grand;
  Free(p);
  Refit(grand);
}

void AabbTree::Refit(int from) {
  for (int index = from; index != kNull; index = parent[index]) {
    // Balance relies on the children's heights being current, which climbing from below ensures.
    // It may return a different node, and the climb goes on from that one.
    index = Balance(index);
    Node& n = nodes[index];
    height[index] = 1 + std::max(height[n.child1], height[n.child2]);
    n.box = Aabb::Union(nodes[n.child1].box, nodes[n.child2].box);
  }
}

// One tree rotation at a when its subtrees differ in height by more than one; returns the node
// now at a's place.
int AabbTree::Balance(int a) {
  if (nodes[a].child1 == kNull || height[a] < 2) return a;
  int b = nodes[a].child1, c = nodes[a].child2;
  int diff = height[c] - height[b];
  auto rotateUp = [&](int up, bool upWasChild2) {
    // up (a child of a) takes a's place; a keeps its other child and up's shorter child.
    int f = nodes[up].child1, g = nodes[up].child2;
    nodes[up].child1 = a;
    parent[up] = parent[a];
    parent[a] = up;
    if (parent[up] != kNull) {
      if (nodes[parent[up]].child1 == a)
        nodes[parent[up]].child1 = up;
      else
        nodes[parent[up]].child2 = up;
    } else {
      root = up;
    }
    // Example: b has height 1 and c 3, so c moves up. If c's children have heights 2 and 1, it
    // keeps the first and gives the second to a; a becomes 2 and c 3, one less than a's former 4.
    int keep = height[f] > height[g] ? f : g;
    int give = keep == f ? g : f;
    nodes[up].child2 = keep;
    if (upWasChild2)
      nodes[a].child2 = give;
    else
      nodes[a].child1 = give;
    parent[give] = a;
    // a now hangs below up, so its box and height must be finished before up's are derived from
    // them.
    nodes[a].box = Aabb::Union(nodes[nodes[a].child1].box, nodes[nodes[a].child2].box);
    height[a] = 1 + std::max(height[nodes[a].child1], height[nodes[a].child2]);
    nodes[up].box = Aabb::Union(nodes[a].box, nodes[keep].box);
    height[up] = 1 + std::max(height[a], height[keep]);
    return up;
  };
  if (diff > 1) return rotateUp(c, true);
  if (diff < -1) return rotateUp(b, false);
  return a;
}

void AabbTree::Rebuild() {
  edits = 0;
  scratch.clear();
  // Gathers the leaves and frees the inner nodes. A tree of n leaves has n - 1 inner nodes, so
  // BuildRange gets by with the slots freed here.
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    if (height[i] < 0) continue;
    if (nodes[i].child1 == kNull)
      scratch.push_back(i);
    else
      Free(i);
  }
  if (scratch.empty()) {
    root = kNull;
    return;
  }
  root = BuildRange(0, static_cast<int>(scratch.size()));
  parent[root] = kNull;
}

int AabbTree::BuildRange(int begin, int end) {
  if (end - begin == 1) return scratch[begin];
  // min + max is twice the centre; the factor is harmless because these sums are only compared
  // with each other.
  Vector3 lo = nodes[scratch[begin]].box.min + nodes[scratch[begin]].box.max, hi = lo;
  for (int i = begin + 1; i < end; ++i) {
    Vector3 c = nodes[scratch[i]].box.min + nodes[scratch[i]].box.max;
    lo = Vector3::Min(lo, c);
    hi = Vector3::Max(hi, c);
  }
  Vector3 extent = hi - lo;
  int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
  // Splitting by count keeps both halves non-empty even when all centres coincide, so the
  // recursion ends; five leaves split into 2 and 3. The range itself must not be empty.
  int mid = (begin + end) / 2;
  std::nth_element(scratch.begin() + begin, scratch.begin() + mid, scratch.begin() + end,
                   [&](int a, int b) {
                     return nodes[a].box.min[axis] + nodes[a].box.max[axis] <
                            nodes[b].box.min[axis] + nodes[b].box.max[axis];
                   });
  int p = Allocate();  // before the children: the top of each subtree comes first in memory
  int left = BuildRange(begin, mid);
  int right = BuildRange(mid, end);
  nodes[p].child1 = left;
  nodes[p].child2 = right;
  nodes[p].box = Aabb::Union(nodes[left].box, nodes[right].box);
  height[p] = 1 + std::max(height[left], height[right]);
  parent[left] = p;
  parent[right] = p;
  return p;
}

}  // namespace platform
