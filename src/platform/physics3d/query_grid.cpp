/*
 * Files small shapes of similar size in the cells of a uniform grid and keeps that filing current
 * as they move. Build picks the cell size and sorts the entries by cell into columns; until it has
 * taken a set, Accepts refuses every box. Afterwards Set and Remove patch single slots through the
 * where table, leaving dead items in the cells and putting strays in the overflow list, and Worn
 * reports when that has piled up enough to call for another Build. Filter runs the box test over
 * one stretch of the columns for the sweeps.
 */
#include "platform/physics3d/query_grid.h"

#include <algorithm>
#include <cstdint>

#include "platform/physics3d/query_simd.h"

namespace platform {
namespace {

float LargestHalf(const Aabb& b) {
  Vector3 h = (b.max - b.min) * 0.5f;
  return std::max(h.x, std::max(h.y, h.z));
}

// Needed beside the size test, because LargestHalf can hide a NaN: std::max(h.x, NaN) returns h.x.
bool FiniteBox(const Aabb& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
         std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

namespace lanes4 {
using namespace simd4;
#define PAILLETTE_LANES
#include "platform/physics3d/grid_lanes.inc"
#undef PAILLETTE_LANES
}  // namespace lanes4

#ifdef PAILLETTE_QUERY_WIDE
namespace lanes8 {
using namespace simd8;
// The same include is compiled a second time, now with the simd8 names in scope.
#define PAILLETTE_LANES PAILLETTE_WIDE_TARGET
#include "platform/physics3d/grid_lanes.inc"
#undef PAILLETTE_LANES
}  // namespace lanes8
#endif

}  // namespace

QueryGrid::Item QueryGrid::MakeItem(int slot, const Aabb& box, ShapeTag tag) {
  Item it;
  it.min = box.min;
  it.max = box.max;
  it.layerBit = tag.layerBit;
  it.code = CodeOf(slot, tag);
  return it;
}

// Uses assign rather than resize so that old contents are wiped too, which leaves every item dead
// until Put fills it.
void QueryGrid::Columns::Resize(int count) {
  for (int k = 0; k < 3; ++k) {
    lo[k].assign(count, 0.0f);
    hi[k].assign(count, 0.0f);
  }
  layerBit.assign(count, 0u);
  code.assign(count, 0u);
}

void QueryGrid::Columns::Put(int i, const Item& it) {
  for (int k = 0; k < 3; ++k) {
    lo[k][i] = it.min[k];
    hi[k][i] = it.max[k];
  }
  layerBit[i] = it.layerBit;
  code[i] = it.code;
}

QueryGrid::Item QueryGrid::Columns::Get(int i) const {
  Item it;
  it.min = {lo[0][i], lo[1][i], lo[2][i]};
  it.max = {hi[0][i], hi[1][i], hi[2][i]};
  it.layerBit = layerBit[i];
  it.code = code[i];
  return it;
}

bool QueryGrid::Accepts(const Aabb& box) const {
  return cell > 0.0f && FiniteBox(box) && LargestHalf(box) <= sizeLimit;
}

// The range checks come before the cast, since converting an out-of-range float to int is
// undefined. The negated comparison also sends NaN to -1.
int QueryGrid::CellIndex(int axis, float coordinate) const {
  float f = std::floor((coordinate - origin[axis]) * invCell);
  if (!(f >= 0.0f)) return -1;
  return f >= n[axis] ? n[axis] : static_cast<int>(f);
}

int QueryGrid::CellOf(Vector3 p) const {
  int c = 0;
  for (int k = 0; k < 3; ++k) {
    int i = CellIndex(k, p[k]);
    if (i < 0 || i >= n[k]) return -1;
    c += i * stride[k];
  }
  return c;
}

void QueryGrid::AddOverflow(int slot, const Item& item) {
  where[slot] = kOverflowBase - static_cast<int>(overflow.size());
  overflow.push_back(item);
}

void QueryGrid::RemoveOverflow(int slot) {
  // Undoes the encoding of AddOverflow: a where value of -5 means index -2 - (-5) = 3. The last
  // item then fills the hole, so its own where entry must be redirected.
  int index = kOverflowBase - where[slot];
  if (index != static_cast<int>(overflow.size()) - 1) {
    overflow[index] = overflow.back();
    where[overflow[index].Slot()] = kOverflowBase - index;
  }
  overflow.pop_back();
  where[slot] = kNowhere;
}

void QueryGrid::Set(int slot, const Aabb& box, ShapeTag tag) {
  if (slot >= static_cast<int>(where.size())) where.resize(slot + 1, kNowhere);
  const Item item = MakeItem(slot, box, tag);
  const int w = where[slot];
  if (w >= 0) {
    if (CellOf((box.min + box.max) * 0.5f) == itemCell[w]) {
      items.Put(w, item);
      // The box may have grown within its cell. Queries pick cells by margin, so without this they
      // could skip the cell of a shape that now reaches further.
      Vector3 h = (box.max - box.min) * 0.5f + Vector3(slack, slack, slack);
      margin = Vector3::Max(margin, h);
      return;
    }
    // Left its cell: the old entry stays behind, dead, until the next rebuild.
    items.layerBit[w] = 0;
    ++dead;
    --placed;
    AddOverflow(slot, item);
    return;
  }
  if (w <= kOverflowBase) {
    overflow[kOverflowBase - w] = item;
    return;
  }
  AddOverflow(slot, item);
}

void QueryGrid::Remove(int slot) {
  // Makes removal of an unknown or negative slot a no-op.
  if (!Contains(slot)) return;
  const int w = where[slot];
  if (w >= 0) {
    // Items lie sorted by cell, so the hole can't be closed here; a zero layer bit fails every
    // mask test instead.
    items.layerBit[w] = 0;
    ++dead;
    --placed;
    where[slot] = kNowhere;
  } else {
    RemoveOverflow(slot);
  }
}

bool QueryGrid::Worn() const {
  // With 640 placed items, a rebuild is due above 26 overflow items or above 144 dead ones.
  return static_cast<int>(overflow.size()) > 16 + placed / 64 || dead > 64 + placed / 8;
}

// Reorders entries, and on the early returns leaves the grid empty with cell at 0.
void QueryGrid::Build(std::vector<Entry>& entries, int slotCount) {
  items.Resize(0);
  overflow.clear();
  cellStart.clear();
  itemCell.clear();
  where.assign(std::max(slotCount, 0), kNowhere);
  placed = dead = 0;
  cell = invCell = sizeLimit = slack = 0.0f;
  n[0] = n[1] = n[2] = 0;
  margin = Vector3();
  if (static_cast<int>(entries.size()) < kMinShapes) return;

  // The cell fits the typical shape: twice the half-size most shapes stay under. Shapes a good
  // deal larger would widen every cell's reach, so they stay in the tree.
  std::vector<float> halves;
  halves.reserve(entries.size());
  for (const Entry& e : entries)
    if (FiniteBox(e.box)) halves.push_back(LargestHalf(e.box));
  if (static_cast<int>(halves.size()) < kMinShapes) return;
  // Takes the 90th percentile, so a few big shapes don't set the cell size. If it is 0.1, shapes
  // up to half-size 0.125 are taken and cells start 0.2 wide.
  auto at = halves.begin() + (halves.size() * 9) / 10;
  std::nth_element(halves.begin(), at, halves.end());
  const float typical = std::max(*at, 1e-4f);
  const float limit = 1.25f * typical;
  auto taken = std::partition(entries.begin(), entries.end(), [&](const Entry& e) {
    return FiniteBox(e.box) && LargestHalf(e.box) <= limit;
  });
  const int count = static_cast<int>(taken - entries.begin());
  if (count < kMinShapes) return;

  Vector3 lo = (entries[0].box.min + entries[0].box.max) * 0.5f, hi = lo, half;
  for (int i = 0; i < count; ++i) {
    const Aabb& b = entries[i].box;
    Vector3 c = (b.min + b.max) * 0.5f;
    lo = Vector3::Min(lo, c);
    hi = Vector3::Max(hi, c);
    half = Vector3::Max(half, (b.max - b.min) * 0.5f);
  }
  // Few cells per shape at most: a spread-out set gets bigger cells rather than a huge array.
  const std::int64_t maxCells = std::max<std::int64_t>(1024, 2 * static_cast<std::int64_t>(count));
  float size = 2.0f * typical;
  for (;;) {
    std::int64_t total = 1;
    for (int k = 0; k < 3; ++k) {
      float cells = std::floor((hi[k] - lo[k]) / size) + 1.0f;
      // The cap keeps the product of three axes at 1e18 or less, which fits in 64 bits.
      n[k] = cells < 1e6f ? static_cast<int>(cells) : 1000000;
      total *= n[k];
    }
    if (total <= maxCells) break;
    size *= 1.5f;
  }
  cell = size;
  invCell = 1.0f / size;
  origin = lo;
  sizeLimit = limit;
  stride[0] = 1;
  stride[1] = n[0];
  stride[2] = n[0] * n[1];
  // Covers rounding between where a centre is filed and where a cast looks for its cell.
  float extent = std::max(std::max(std::fabs(lo.x), std::fabs(hi.x)),
                          std::max(std::max(std::fabs(lo.y), std::fabs(hi.y)),
                                   std::max(std::fabs(lo.z), std::fabs(hi.z))));
  // With cells of 0.2 and coordinates up to 100, this gives 0.0002 + 0.0001 = 0.0003.
  slack = 1e-3f * size + 1e-6f * extent;
  margin = half + Vector3(slack, slack, slack);

  const int cells = n[0] * n[1] * n[2];
  // A counting sort: each count goes one place up, so the running sum turns it into start offsets.
  // Cells with 2, 0 and 3 items give 0, 2, 2, 5.
  cellStart.assign(cells + 1, 0);
  std::vector<int> cellOfEntry(count);
  for (int i = 0; i < count; ++i) {
    const Aabb& b = entries[i].box;
    Vector3 c = (b.min + b.max) * 0.5f;
    int index = 0;
    // Clamped because rounding can put the outermost centre at index n[k], just outside the grid.
    for (int k = 0; k < 3; ++k)
      index += std::clamp(CellIndex(k, c[k]), 0, n[k] - 1) * stride[k];
    cellOfEntry[i] = index;
    ++cellStart[index + 1];
  }
  for (int c = 0; c < cells; ++c) cellStart[c + 1] += cellStart[c];
  items.Resize(count + kPadding);  // the padding stays dead
  itemCell.resize(count);
  // A copy serves as the write cursors, as cellStart itself must keep the starts for queries.
  std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
  for (int i = 0; i < count; ++i) {
    int pos = fill[cellOfEntry[i]]++;
    items.Put(pos, MakeItem(entries[i].slot, entries[i].box, entries[i].tag));
    itemCell[pos] = cellOfEntry[i];
    where[entries[i].slot] = pos;
  }
  placed = count;
}

int QueryGrid::Filter(int begin, int end, const SweepRay& ray, float maxT, unsigned mask,
                      unsigned triggerReject, unsigned* out) const {
  const float* lo[3] = {items.lo[0].data(), items.lo[1].data(), items.lo[2].data()};
  const float* hi[3] = {items.hi[0].data(), items.hi[1].data(), items.hi[2].data()};
  const std::uint32_t* layerBit = items.layerBit.data();
  const std::uint32_t* code = items.code.data();
#ifdef PAILLETTE_QUERY_WIDE
  // The wide version is chosen at run time, even where it was compiled in.
  if (UseWideLanes())
    return lanes8::FilterItems(lo, hi, layerBit, code, begin, end, ray, maxT, mask, triggerReject,
                               out);
#endif
  return lanes4::FilterItems(lo, hi, layerBit, code, begin, end, ray, maxT, mask, triggerReject,
                             out);
}

}  // namespace platform
