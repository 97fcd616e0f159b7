/*
 * Folds the draw lists of the last rendered frame into one 64-bit hash: per list the view matrix,
 * then the batches, then the vertices if there are some. The order counts, so the same batches
 * drawn in another order normally give another value.
 */
#include "platform/app/frame_signature.h"

#include <cstring>

#include "platform/render/render_system.h"

namespace platform {
namespace {

// FNV-1a over raw bytes: fast, and collisions only cost one slow frame.
struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  // Hashes the bytes of the value itself, so a pointer counts by its address and not by what it
  // points to.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

}  // namespace

std::uint64_t FrameSignature(const RenderSystem& renderer) {
  Hasher hash;
  for (const DrawList& list : renderer.LastDrawLists()) {
    hash.Bytes(list.view.view.m, sizeof list.view.view.m);
    for (const DrawBatch& b : list.batches) {
      hash.Value(b.material);
      hash.Value(b.texture);
      hash.Value(b.mesh);
      hash.Bytes(b.model.m, sizeof b.model.m);
      hash.Value(b.firstIndex);
      hash.Value(b.indexCount);
    }
    if (list.geometry.VertexCount() > 0)
      hash.Bytes(list.geometry.Vertices(), list.geometry.VertexCount() * sizeof(DynamicVertex));
  }
  return hash.h;
}

}  // namespace platform
