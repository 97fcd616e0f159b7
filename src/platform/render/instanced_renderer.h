#pragma once
// Draws many copies of one small mesh in a few instanced draws, one per material slot. Each
// instance follows a source object: its world matrix, and whether it is active in the
// hierarchy (an inactive source draws nothing). The renderer hears of every change to a source
// (its transform or one above it moving, its activity changing) and re-reads only those, so a
// frame's CPU cost grows with the sources that changed, not with the number of instances.
// The records sit in one buffer grouped by slot; the GPU copy is patched only where records
// changed, and ContentVersion moves with every change.
//
// Material i draws slot i. A material's shader may name an instanced variant (the sequin
// faces do); the device draws with that one, with the material's properties.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector4.h"
#include "platform/render/renderer.h"

namespace platform {

class GameObject;
class InstancedRenderer;

// On a source object: reports its activity changes and its end to the renderer.
class InstanceSource : public Component {
 public:
  InstanceSource() = default;
  // A copied source follows nobody until it is added to a renderer itself.
  InstanceSource(const InstanceSource& other) : Component(other) {}

  InstancedRenderer* Owner() const { return owner; }
  int Index() const { return index; }

 protected:
  void OnDestroy() override;

 private:
  friend class InstancedRenderer;
  void OnActiveStateMayChange() override;
  InstancedRenderer* owner = nullptr;
  int index = -1;
};

class InstancedRenderer : public Renderer, private TransformWatcher {
 public:
  // One instance as the GPU reads it: the rows of the world matrix (x, y, z) and the
  // per-instance data (the sequin faces: picture uv of mesh uv (0, 0), then the step to (1, 1)).
  // An inactive source's rows are zero, which collapses its copy to a point.
  struct Record {
    float rows[12];
    Vector4 data;
  };
  static_assert(sizeof(Record) == 64, "records are uploaded as they are");

  // The mesh every instance draws (small: a quad).
  std::shared_ptr<Mesh> mesh;

  InstancedRenderer();
  InstancedRenderer(const InstancedRenderer& other);
  ~InstancedRenderer() override;

  // Adds an instance that follows source (given an InstanceSource if it has none) with
  // material slot `slot` and its data; returns its index. A source follows one renderer.
  int Add(GameObject* source, int slot, Vector4 data);
  void Clear();
  int InstanceCount() const { return static_cast<int>(instances.size()); }
  // A slot's records go in the reverse of the order its instances were added (blended copies
  // must draw the ones behind first).
  void SetSlotReversed(int slot, bool reversed);
  // Asks for an instance to be read again at the next frame.
  void Refresh(int index);
  // Whether an instance draws now (after the last frame's update).
  bool InstanceVisible(int index) const;

  // Reads the changed sources into their records (the draw-list builder calls this through
  // WorldBounds, once a frame). Cost: the changed instances.
  void Update() const;
  // Records in buffer order, and each slot's range in it.
  const std::vector<Record>& Records() const { return records; }
  std::pair<std::uint32_t, std::uint32_t> SlotRange(int slot) const;
  // Changes since the last call, for the GPU copy: whether the whole buffer must be sent (the
  // layout changed or too much did), else the buffer positions of the changed records.
  bool TakeChanges(std::vector<std::uint32_t>& positions) const;
  // Moves whenever the layout changes (the GPU copy then starts over).
  std::uint64_t LayoutVersion() const { return layoutVersion; }
  // How many records have been re-read since the renderer was made (benchmarks and tests).
  std::uint64_t RecordsRead() const { return recordsRead; }

  bool WorldBounds(Bounds& out) const override;
  const Mesh* DrawMesh() const override { return mesh.get(); }
  int SlotCount() const override { return static_cast<int>(sharedMaterials.size()); }
  std::uint64_t ContentVersion() const override { return contentVersion; }

 private:
  friend class InstanceSource;
  struct Instance {
    Ref<InstanceSource> source;
    int slot = 0;
    Vector4 data;
    std::uint32_t position = 0;  // place in records
    bool queued = false;
  };

  void OnTransformChanged(std::uint32_t cookie) override;
  void Queue(int index) const;
  void Detach(int index);
  void Relayout() const;
  void Read(Instance& instance) const;

  std::vector<Instance> instances;
  std::vector<bool> reversedSlots;
  mutable std::vector<Record> records;
  mutable std::vector<std::pair<std::uint32_t, std::uint32_t>> slotRanges;
  mutable std::vector<int> queue;  // instances to read again
  mutable std::vector<std::uint32_t> changed;  // record positions not yet sent
  mutable bool layoutDirty = true;
  mutable bool sendAll = true;
  mutable std::uint64_t layoutVersion = 0;
  mutable std::uint64_t contentVersion = 1;
  mutable std::uint64_t recordsRead = 0;
  mutable Bounds bounds;
  mutable bool hasBounds = false;
};

}  // namespace platform
