#pragma once
// Loose uniform grid over many small shapes of similar size (a board of sequins): the broad
// phase for them, beside the bounding-volume tree that keeps everything else.
//
// Each shape sits in the one cell that holds the centre of its box; a cell's shapes then lie
// within the cell grown by the largest half-size in the grid. The items are stored cell by cell
// in columns (box corners and filter data, 32 bytes an item), so a cast reads a few contiguous
// runs of memory instead of walking a tree, and tests several items at a time. A cast marches
// along its major axis one slab of cells at a time and, in each slab, scans only the rows and
// runs of cells its swept sphere can reach.
//
// Moves are incremental: a shape that stays in its cell is updated in place; one that leaves it
// (or arrives new) waits in a short overflow list that every query scans, until the next
// rebuild sorts it in.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics3d/aabb_tree.h"

namespace platform {

// What the broad phase knows of a shape besides its box: enough to filter without touching it.
struct ShapeTag {
  unsigned layerBit = 1;
  std::uint8_t kind = 0;  // the ColliderShape value
  bool trigger = false;
};

class QueryGrid {
 public:
  // One shape as stored in the grid.
  struct Item {
    Vector3 min;
    Vector3 max;
    unsigned layerBit = 0;  // 0 for an item left behind by a shape that moved away
    unsigned code = 0;      // slot << 3 | trigger << 2 | kind

    int Slot() const { return static_cast<int>(code >> 3); }
    int Kind() const { return static_cast<int>(code & 3u); }
  };

  // A shape offered to Build.
  struct Entry {
    int slot;
    Aabb box;
    ShapeTag tag;
  };

  // Fewer small shapes than this are left to the tree.
  static constexpr int kMinShapes = 32;

  // Whether box is small enough to live in the grid (never before the first Build).
  bool Accepts(const Aabb& box) const;
  // Puts slot's box in the grid or updates it there; the caller checked Accepts.
  void Set(int slot, const Aabb& box, ShapeTag tag);
  void Remove(int slot);
  bool Contains(int slot) const {
    return slot >= 0 && slot < static_cast<int>(where.size()) && where[slot] != kNowhere;
  }

  // Chooses the cell size from the shapes' sizes and sorts every small shape into the cells;
  // the rest are not taken (Contains tells which). Slots must be below slotCount.
  void Build(std::vector<Entry>& entries, int slotCount);
  // Many moves or removals since the last Build made queries slower.
  bool Worn() const;

  int ShapeCount() const { return live; }
  float CellSize() const { return cell; }

  // A candidate as Sweep hands it over: slot << 3 | trigger << 2 | kind.
  static int SlotOf(unsigned code) { return static_cast<int>(code >> 3); }
  static int KindOf(unsigned code) { return static_cast<int>(code & 3u); }
  static unsigned CodeOf(int slot, ShapeTag tag) {
    return static_cast<unsigned>(slot) << 3 | (tag.trigger ? 4u : 0u) | (tag.kind & 3u);
  }

  // Calls onItems(codes, count) with the codes of the shapes whose box the swept sphere may
  // touch within maxT, with their layer in mask, skipping triggers unless hitTriggers; a few
  // dozen at a time. onItems may lower maxT.
  template <class F>
  void Sweep(const SweepRay& ray, float& maxT, unsigned mask, bool hitTriggers, F&& onItems) const;

  // Calls onItem(slot, kind) for every shape whose box overlaps box (same filters); onItem
  // returns false to stop.
  template <class F>
  bool Query(const Aabb& box, unsigned mask, bool hitTriggers, F&& onItem) const;

 private:
  static constexpr int kNowhere = -1;
  // where[slot]: index in items, or kOverflowBase - index in overflow, or kNowhere.
  static constexpr int kOverflowBase = -2;

  static Item MakeItem(int slot, const Aabb& box, ShapeTag tag);
  // Cell of a point along one axis, -1 or n[axis] outside the grid.
  int CellIndex(int axis, float coordinate) const;
  int CellOf(Vector3 p) const;  // -1 outside the grid
  void AddOverflow(int slot, const Item& item);
  void RemoveOverflow(int slot);

  // Writes the codes of the items in [begin, end) whose box the swept sphere may touch within
  // maxT and that pass the filters to out (room for end - begin + kPadding); returns how many.
  int Filter(int begin, int end, const SweepRay& ray, float maxT, unsigned mask,
             unsigned triggerReject, unsigned* out) const;
  template <class F>
  void ScanRun(int begin, int end, const SweepRay& ray, float& maxT, unsigned mask,
               unsigned triggerReject, F& onItems) const;

  // Filter tests up to eight items at a time and may read past a run's end: items has this many
  // dead items after the last live one.
  static constexpr int kPadding = 7;
  static constexpr int kChunk = 64;  // items filtered before their candidates are handed on

  // The items in cells, cell by cell and field by field, so that Filter loads one field of
  // several items at once.
  struct Columns {
    std::vector<float> lo[3], hi[3];  // box corners
    std::vector<std::uint32_t> layerBit, code;

    void Resize(int count);  // new items are dead (layerBit 0)
    void Put(int i, const Item& it);
    Item Get(int i) const;
  };
  Columns items;
  std::vector<int> cellStart;  // items of cell c: [cellStart[c], cellStart[c + 1])
  std::vector<int> itemCell;   // cell of each item, to tell whether a move leaves it
  std::vector<Item> overflow;
  std::vector<int> where;
  Vector3 origin;       // corner of cell (0, 0, 0)
  float cell = 0.0f;    // edge of a cell; 0 before the first Build
  float invCell = 0.0f;
  float sizeLimit = 0.0f;  // largest half-size taken
  float slack = 0.0f;      // added to the margin against rounding
  int n[3] = {0, 0, 0};
  int stride[3] = {0, 0, 0};
  Vector3 margin;  // largest half-size per axis among the items in cells (never shrinks)
  int live = 0;
  int placed = 0;  // live items in cells (the rest are in overflow)
  int dead = 0;    // items left behind in cells
};

template <class F>
void QueryGrid::ScanRun(int begin, int end, const SweepRay& ray, float& maxT, unsigned mask,
                        unsigned triggerReject, F& onItems) const {
  unsigned found[kChunk + kPadding];
  while (begin < end) {
    const int stop = end - begin > kChunk ? begin + kChunk : end;
    const int n = Filter(begin, stop, ray, maxT, mask, triggerReject, found);
    if (n > 0) onItems(static_cast<const unsigned*>(found), n);
    begin = stop;
  }
}

template <class F>
void QueryGrid::Sweep(const SweepRay& ray, float& maxT, unsigned mask, bool hitTriggers,
                      F&& onItems) const {
  const unsigned triggerReject = hitTriggers ? 0u : 4u;
  for (const Item& it : overflow) {
    if (!ray.HitsBox(it.min, it.max, maxT)) continue;
    if (!(it.layerBit & mask) || (it.code & triggerReject)) continue;
    onItems(&it.code, 1);
  }
  if (placed == 0) return;
  const float r = ray.radius;
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float g[3] = {origin.x, origin.y, origin.z};
  const float e[3] = {margin.x + r, margin.y + r, margin.z + r};  // reach of a cell's shapes
  auto lo = [](float a, float b) { return a < b ? a : b; };
  auto hi = [](float a, float b) { return a > b ? a : b; };
  // The part of the cast that can reach any cell.
  float tA = 0.0f, tB = maxT;
  for (int k = 0; k < 3; ++k) {
    float a = (g[k] - e[k] - o[k]) * ray.inv[k];
    float b = (g[k] + n[k] * cell + e[k] - o[k]) * ray.inv[k];
    tA = hi(tA, lo(a, b));
    tB = lo(tB, hi(a, b));
  }
  if (!(tA <= tB)) return;
  // March along the major axis; runs go along the axis of smallest stride when possible.
  const float ad[3] = {std::fabs(d[0]), std::fabs(d[1]), std::fabs(d[2])};
  const int A = ad[0] >= ad[1] ? (ad[0] >= ad[2] ? 0 : 2) : (ad[1] >= ad[2] ? 1 : 2);
  const int C = A == 0 ? 1 : 0;
  const int B = 3 - A - C;
  // Cells whose grown extent along axis k meets [lo, hi].
  auto range = [&](int k, float lo, float hi, int& first, int& last) {
    float f = std::floor((lo - e[k] - g[k]) * invCell);
    float l = std::floor((hi + e[k] - g[k]) * invCell);
    first = f < 0.0f ? 0 : (f >= n[k] ? n[k] : static_cast<int>(f));
    last = l < 0.0f ? -1 : (l >= n[k] ? n[k] - 1 : static_cast<int>(l));
  };
  // The t interval in which the centre is within reach of cell index i along axis k.
  auto span = [&](int k, int i, float& t0, float& t1) {
    float a = (g[k] + i * cell - e[k] - o[k]) * ray.inv[k];
    float b = (g[k] + (i + 1) * cell + e[k] - o[k]) * ray.inv[k];
    t0 = hi(t0, lo(a, b));
    t1 = lo(t1, hi(a, b));
  };
  int first, last;
  {
    float p0 = o[A] + d[A] * tA, p1 = o[A] + d[A] * tB;
    range(A, lo(p0, p1), hi(p0, p1), first, last);
  }
  if (first > last) return;
  const int step = d[A] >= 0.0f ? 1 : -1;  // near slabs first, so nearest searches prune
  const int count = last - first + 1;
  for (int s = 0; s < count; ++s) {
    const int i = step > 0 ? first + s : last - s;
    float s0 = tA, s1 = lo(tB, maxT);
    span(A, i, s0, s1);
    if (!(s0 <= s1)) continue;
    float b0 = o[B] + d[B] * s0, b1 = o[B] + d[B] * s1;
    int jFirst, jLast;
    range(B, lo(b0, b1), hi(b0, b1), jFirst, jLast);
    for (int j = jFirst; j <= jLast; ++j) {
      float u0 = s0, u1 = s1;
      span(B, j, u0, u1);
      if (!(u0 <= u1)) continue;
      float c0 = o[C] + d[C] * u0, c1 = o[C] + d[C] * u1;
      int kFirst, kLast;
      range(C, lo(c0, c1), hi(c0, c1), kFirst, kLast);
      if (kFirst > kLast) continue;
      const int base = i * stride[A] + j * stride[B];
      if (stride[C] == 1) {
        ScanRun(cellStart[base + kFirst], cellStart[base + kLast + 1], ray, maxT, mask, triggerReject,
                onItems);
      } else {
        for (int k = kFirst; k <= kLast; ++k) {
          const int c = base + k * stride[C];
          ScanRun(cellStart[c], cellStart[c + 1], ray, maxT, mask, triggerReject, onItems);
        }
      }
    }
  }
}

template <class F>
bool QueryGrid::Query(const Aabb& box, unsigned mask, bool hitTriggers, F&& onItem) const {
  const unsigned triggerReject = hitTriggers ? 0u : 4u;
  auto visit = [&](const Item& it) {
    if (!(it.layerBit & mask) || (it.code & triggerReject)) return true;
    if (!(Aabb{it.min, it.max}.Overlaps(box))) return true;
    return onItem(it.Slot(), it.Kind());
  };
  for (const Item& it : overflow)
    if (!visit(it)) return false;
  if (placed == 0) return true;
  int lo[3], hi[3];
  const float g[3] = {origin.x, origin.y, origin.z};
  const float m[3] = {margin.x, margin.y, margin.z};
  for (int k = 0; k < 3; ++k) {
    float f = std::floor((box.min[k] - m[k] - g[k]) * invCell);
    float l = std::floor((box.max[k] + m[k] - g[k]) * invCell);
    lo[k] = f < 0.0f ? 0 : (f >= n[k] ? n[k] : static_cast<int>(f));
    hi[k] = l < 0.0f ? -1 : (l >= n[k] ? n[k] - 1 : static_cast<int>(l));
    if (lo[k] > hi[k]) return true;
  }
  for (int z = lo[2]; z <= hi[2]; ++z)
    for (int y = lo[1]; y <= hi[1]; ++y) {
      int base = z * stride[2] + y * stride[1];
      for (int i = cellStart[base + lo[0]], end = cellStart[base + hi[0] + 1]; i < end; ++i)
        if (!visit(items.Get(i))) return false;
    }
  return true;
}

}  // namespace platform
