#pragma once
// The GPU side of instanced renderers, owned by the device: per renderer a vertex array with
// the mesh's vertices and the instance records (attributes 5 to 8, one step per instance),
// patched where records changed. Entries of renderers that are gone are freed from time to time.
#include <cstdint>
#include <vector>

namespace platform {

class InstancedRenderer;

class InstancedGpu {
 public:
  struct Entry {
    const InstancedRenderer* renderer = nullptr;
    std::uint32_t serial = 0;
    unsigned vao = 0, meshVbo = 0, ibo = 0, instanceVbo = 0;
    std::uint64_t meshId = 0, meshVersion = 0, layoutVersion = ~0ull;
    std::uint32_t indexCount = 0, capacity = 0;
  };

  explicit InstancedGpu(unsigned generation) : generation(generation) {}
  ~InstancedGpu();
  InstancedGpu(const InstancedGpu&) = delete;
  InstancedGpu& operator=(const InstancedGpu&) = delete;

  // The entry for a renderer, made on first use.
  Entry& For(const InstancedRenderer& r);
  // Frees entries whose renderer is gone (cheap; called now and then).
  void Sweep();

  std::vector<std::uint32_t> scratch;  // changed record positions
  std::uint64_t draws = 0;

 private:
  void Free(Entry& e);
  unsigned generation;
  std::vector<Entry> entries;
};

}  // namespace platform
