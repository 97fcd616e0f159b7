/*
 * Turns scattered changes of source objects into a compact list of buffer positions to upload.
 * Moves, activity changes and removals only put an instance's index in a queue. Update, run by
 * WorldBounds and TakeChanges, first rebuilds the slot grouping if it is out of date, then reads
 * each queued source into its record and notes the position. TakeChanges hands those positions
 * over once and forgets them. Much of this happens in const methods on mutable state, so a call
 * that looks like a plain query can rewrite the records.
 */
#include "platform/render/instanced_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/render/mesh.h"

namespace platform {
namespace {

// Past this share of changed records one whole upload is cheaper than many small ones.
constexpr std::size_t kSendAllDivisor = 4;

}  // namespace

// Only queues: whether the source is active is asked later, in Read, so several switches within a
// frame end in one read of the final state.
void InstanceSource::OnActiveStateMayChange() {
  if (owner) owner->Queue(index);
}

void InstanceSource::OnDestroy() {
  if (owner) owner->Detach(index);
}

InstancedRenderer::InstancedRenderer() : Renderer(RendererKind::Instanced) {}

// A copy draws nothing until it is given instances of its own (a source follows one renderer).
InstancedRenderer::InstancedRenderer(const InstancedRenderer& other) : Renderer(other), mesh(other.mesh) {}

// Clear unhooks the sources, which would otherwise keep a pointer to this renderer as owner and
// watcher.
InstancedRenderer::~InstancedRenderer() { Clear(); }

int InstancedRenderer::Add(GameObject* source, int slot, Vector4 data) {
  if (!source) return -1;
  auto* link = source->GetComponent<InstanceSource>();
  if (!link) link = source->AddComponent<InstanceSource>();
  // Must run before the link's owner and index are set below, because Detach resets both.
  if (link->owner && link->owner != this) link->owner->Detach(link->index);
  const int index = static_cast<int>(instances.size());
  link->owner = this;
  link->index = index;
  Instance inst;
  inst.source = link;
  inst.slot = std::max(0, slot);
  inst.data = data;
  instances.push_back(inst);
  source->transform.SetWatcher(this, static_cast<std::uint32_t>(index));
  layoutDirty = true;
  return index;
}

void InstancedRenderer::Clear() {
  for (Instance& inst : instances) {
    InstanceSource* link = inst.source.Get();
    if (!link || link->owner != this) continue;
    link->owner = nullptr;
    // The sources outlive this call, so each is told it follows nobody. The watcher is removed
    // only if it is still this renderer.
    link->index = -1;
    if (link->transform && link->transform->Watcher() == this) link->transform->SetWatcher(nullptr, 0);
  }
  instances.clear();
  queue.clear();
  changed.clear();
  layoutDirty = true;
  hasBounds = false;
  ++contentVersion;
}

// The instance stays in the list with an empty source: erasing it would shift the indexes that
// other sources and their transform cookies hold. Its next Read writes zero rows.
void InstancedRenderer::Detach(int index) {
  if (index < 0 || index >= InstanceCount()) return;
  Instance& inst = instances[static_cast<std::size_t>(index)];
  if (InstanceSource* link = inst.source.Get()) {
    if (link->transform && link->transform->Watcher() == this) link->transform->SetWatcher(nullptr, 0);
    link->owner = nullptr;
    link->index = -1;
  }
  inst.source = Ref<InstanceSource>();
  Queue(index);
}

void InstancedRenderer::Refresh(int index) { Queue(index); }

void InstancedRenderer::SetSlotReversed(int slot, bool reversed) {
  if (slot < 0) return;
  if (reversedSlots.size() <= static_cast<std::size_t>(slot)) reversedSlots.resize(static_cast<std::size_t>(slot) + 1, false);
  if (reversedSlots[static_cast<std::size_t>(slot)] == reversed) return;
  reversedSlots[static_cast<std::size_t>(slot)] = reversed;
  layoutDirty = true;
}

void InstancedRenderer::OnTransformChanged(std::uint32_t cookie) { Queue(static_cast<int>(cookie)); }

void InstancedRenderer::Queue(int index) const {
  if (index < 0 || index >= InstanceCount()) return;
  auto& inst = const_cast<Instance&>(instances[static_cast<std::size_t>(index)]);
  // The flag keeps an index in the queue at most once, so a source that moves ten times before the
  // next Update is read once.
  if (inst.queued) return;
  inst.queued = true;
  queue.push_back(index);
  // At once, not at the next draw: a still-screen test asks before anything is drawn.
  ++contentVersion;
}

bool InstancedRenderer::InstanceVisible(int index) const {
  // While the layout is dirty, positions may not match the records, or the records may be too few,
  // so the answer is false.
  if (index < 0 || index >= InstanceCount() || layoutDirty) return false;
  const Record& r = records[instances[static_cast<std::size_t>(index)].position];
  return r.rows[0] != 0.0f || r.rows[1] != 0.0f || r.rows[2] != 0.0f;
}

std::pair<std::uint32_t, std::uint32_t> InstancedRenderer::SlotRange(int slot) const {
  // An unknown slot gives an empty range, and DrawInstanced skips a count of 0.
  if (slot < 0 || static_cast<std::size_t>(slot) >= slotRanges.size()) return {0, 0};
  return slotRanges[static_cast<std::size_t>(slot)];
}

// Groups the records by slot, keeping the order the instances were added in within a slot.
void InstancedRenderer::Relayout() const {
  // A counting sort. Instances with slots 1, 0, 1 give counts 1 and 2, so the slots start at 0 and
  // 1; second is then zeroed and counts up again as places are handed out, giving positions 1, 0,
  // 2.
  int slots = 0;
  for (const Instance& inst : instances) slots = std::max(slots, inst.slot + 1);
  slotRanges.assign(static_cast<std::size_t>(slots), {0, 0});
  for (const Instance& inst : instances) ++slotRanges[static_cast<std::size_t>(inst.slot)].second;
  std::uint32_t first = 0;
  for (auto& range : slotRanges) {
    range.first = first;
    first += range.second;
    range.second = 0;
  }
  records.assign(instances.size(), Record{});
  for (std::size_t i = 0; i < instances.size(); ++i) {
    auto& inst = const_cast<Instance&>(instances[i]);
    auto& range = slotRanges[static_cast<std::size_t>(inst.slot)];
    inst.position = range.first + range.second++;
    if (static_cast<std::size_t>(inst.slot) < reversedSlots.size() && reversedSlots[static_cast<std::size_t>(inst.slot)])
      inst.position = 0;  // placed below, once the slot's size is known
    // All records were just blanked, so every instance has to be read again, but those already
    // waiting must not be queued twice.
    if (!inst.queued) {
      inst.queued = true;
      queue.push_back(static_cast<int>(i));
    }
  }
  // Reversed slots: the k-th instance added takes the k-th place from the slot's end.
  std::vector<std::uint32_t> seen(slotRanges.size(), 0);
  for (auto& inst : const_cast<std::vector<Instance>&>(instances)) {
    const auto slot = static_cast<std::size_t>(inst.slot);
    if (slot >= reversedSlots.size() || !reversedSlots[slot]) continue;
    const auto& range = slotRanges[slot];
    // For a range starting at 1 with 2 records, the first instance added gets 1 + 2 - 1 - 0 = 2
    // and the second gets 1.
    inst.position = range.first + range.second - 1 - seen[slot]++;
  }
  layoutDirty = false;
  sendAll = true;
  // Positions noted under the old grouping mean nothing now; sendAll replaces them.
  changed.clear();
  hasBounds = false;
  ++layoutVersion;
}

void InstancedRenderer::Read(Instance& inst) const {
  Record& r = records[inst.position];
  InstanceSource* link = inst.source.Get();
  GameObject* go = link ? link->gameObject : nullptr;
  if (!go || !go->ActiveInHierarchy()) {
    // The bounds are left alone here, so an inactive source adds nothing to them.
    std::memset(r.rows, 0, sizeof r.rows);
  } else {
    const Matrix4x4& m = go->transform.LocalToWorldMatrix();
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) r.rows[row * 4 + col] = m.Get(row, col);
    Vector3 p(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
    // The copy reaches as far from its centre as the mesh does, scaled by the matrix.
    Bounds b = mesh ? mesh->GetBounds().Transformed(m) : Bounds(p, Vector3());
    // Between relayouts the box only grows: a source that moves away leaves its old place inside.
    // Relayout and Clear start it afresh.
    if (!hasBounds) {
      bounds = b;
      hasBounds = true;
    } else {
      bounds.Encapsulate(b.Min());
      bounds.Encapsulate(b.Max());
    }
  }
  r.data = inst.data;
}

void InstancedRenderer::Update() const {
  // Comes first because Read writes to inst.position, which Relayout assigns; it also fills the
  // queue.
  if (layoutDirty) Relayout();
  if (queue.empty()) return;
  recordsRead += queue.size();
  for (int index : queue) {
    auto& inst = const_cast<Instance&>(instances[static_cast<std::size_t>(index)]);
    inst.queued = false;
    Read(inst);
    if (!sendAll) changed.push_back(inst.position);
  }
  queue.clear();
  // With 100 records, 25 changes are still sent singly and 26 switch to a whole upload. Below 4
  // records the limit is 0, so one change is enough.
  if (changed.size() > records.size() / kSendAllDivisor) {
    sendAll = true;
    changed.clear();
  }
  ++contentVersion;
}

bool InstancedRenderer::TakeChanges(std::vector<std::uint32_t>& positions) const {
  Update();
  bool all = sendAll;
  // Swapping lets the two vectors trade their storage; whatever the caller's held before is
  // dropped by the clear.
  positions.swap(changed);
  changed.clear();
  sendAll = false;
  if (all) positions.clear();
  return all;
}

bool InstancedRenderer::WorldBounds(Bounds& out) const {
  Update();
  // Without a mesh, or with no active source read since the last relayout, there is no box to
  // give.
  if (!mesh || !hasBounds) return false;
  out = bounds;
  return true;
}

}  // namespace platform
