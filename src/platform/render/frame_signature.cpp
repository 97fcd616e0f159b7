/*
 * Folds a frame's draw data into one running 64-bit hash. FrameSignature walks the target size,
 * lighting, clears, camera lists and canvases through a single Hasher, so the order of the calls
 * is part of the result. Inputs that carry a version counter go in as that counter, much of the
 * rest as raw bytes. A new field that changes the picture must be hashed here too, or the change
 * goes unnoticed.
 */
#include "platform/render/frame_signature.h"

#include <algorithm>
#include <cstring>

#include "platform/render/canvas.h"
#include "platform/render/draw_list.h"
#include "platform/render/gpu_device.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/resources/texture2d.h"

namespace platform {
namespace {

// Eight bytes a step: the interface's vertices are hashed every frame.
struct Hasher {
  std::uint64_t h = 0x243F6A8885A308D3ull;
  // The multiply carries changes only towards the high bits, so the shift folds the upper half
  // back down before the next word.
  void Word(std::uint64_t w) {
    h ^= w;
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 32;
  }
  // Twenty bytes make two whole words and a 4-byte tail. Mixing in the length tells one zero byte
  // from two.
  void Bytes(const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      Word(w);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p + i, n - i);
    Word(tail ^ n);
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Texture(const Texture2D* t) {
    Value(t);
    if (t) Word(t->Version());
  }
};

void HashMaterial(Hasher& hash, const Material* m) {
  hash.Value(m);
  if (!m) return;
  hash.Word(m->Version());
  hash.Word(static_cast<std::uint64_t>(m->blend) | static_cast<std::uint64_t>(m->cull) << 8 |
            static_cast<std::uint64_t>(m->zWrite) << 16 | static_cast<std::uint64_t>(m->RenderQueue()) << 24);
  // A texture's pixels change without the material knowing.
  for (const Material::Property& p : m->Properties())
    if (p.texture) hash.Texture(p.texture.get());
}

}  // namespace

std::uint64_t FrameSignature(std::span<const DrawList> lists, std::span<const FrameClear> clears,
                             std::span<const CanvasDrawList* const> canvases, const SceneLighting& lighting,
                             int width, int height) {
  Hasher hash;
  hash.Word(static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
  hash.Value(lighting);
  for (const FrameClear& c : clears) {
    hash.Word(c.flags);  // field by field: the struct's padding holds whatever was there
    hash.Value(c.color);
  }
  for (const DrawList& list : lists) {
    const CameraView& v = list.view;
    hash.Value(v.viewProjection);
    hash.Value(v.position);
    hash.Value(v.forward);
    hash.Word(v.orthographic ? 1u : 0u);
    hash.Value(v.pixelRect);
    hash.Word(list.meshVersion);
    hash.Word(list.contentHash);
    for (const DrawBatch& b : list.batches) {
      HashMaterial(hash, b.material);
      hash.Texture(b.texture);
      hash.Value(b.mesh);
      // Shared geometry is already in world space, so the model matrix matters only for a mesh
      // with its own buffers. The id tells a new mesh from an old one at the same address.
      if (b.mesh) {
        hash.Word(b.mesh->Id());
        hash.Word(b.mesh->Version());
        hash.Value(b.model);
      }
      hash.Word(static_cast<std::uint64_t>(b.firstIndex) << 32 | b.indexCount);
      hash.Word(static_cast<std::uint64_t>(b.subMesh) << 1 | (b.mirrored ? 1u : 0u));
    }
    // Sprites, text and particles are written again every frame; compare what they wrote.
    std::uint32_t from = std::min(list.meshVertexEnd, list.geometry.VertexCount());
    // With 40 vertices and the mesh part ending at 32, eight are hashed; the clamp above keeps
    // this unsigned subtraction from wrapping.
    std::uint32_t n = list.geometry.VertexCount() - from;
    if (n > 0) hash.Bytes(list.geometry.Vertices() + from, n * sizeof(DynamicVertex));
  }
  for (const CanvasDrawList* c : canvases) {
    // Marks where each canvas begins, so moving a command from one canvas to the next changes the
    // result.
    hash.Word(0xC0FFEEull);
    for (const CanvasCommand& cmd : c->Commands()) {
      hash.Texture(cmd.texture);
      hash.Value(cmd.clip);
      hash.Word(static_cast<std::uint64_t>(cmd.clipped) | static_cast<std::uint64_t>(cmd.blend) << 8 |
                static_cast<std::uint64_t>(cmd.firstIndex) << 16 | static_cast<std::uint64_t>(cmd.indexCount) << 40);
    }
    if (!c->Vertices().empty()) hash.Bytes(c->Vertices().data(), c->Vertices().size() * sizeof(CanvasVertex));
    if (!c->Indices().empty()) hash.Bytes(c->Indices().data(), c->Indices().size() * sizeof(std::uint32_t));
  }
  return hash.h;
}

}  // namespace platform
