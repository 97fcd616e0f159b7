#pragma once
// The CPU half of drawing a camera: pick the renderers it sees (active, in its culling mask,
// inside its frustum), sort them (opaque by state then front to back, transparent by sorting
// order then back to front) and merge neighbours that share a material and texture into
// batches. Sprites, text, particles and small meshes are written into one world-space vertex
// buffer so a run of them is a single draw; large meshes draw from their own buffers. Nothing
// here touches GL, so it runs in tests and benchmarks without a context. Buffers are reused
// across frames: steady-state frames do not allocate.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/render/render_view.h"

namespace platform {

class InstancedRenderer;
class Material;
class Mesh;
class Renderer;
class Texture2D;

struct DrawBatch {
  const Material* material = nullptr;
  // Replaces the material's "_MainTex" (a sprite's or a font page's texture); null: none.
  const Texture2D* texture = nullptr;
  // A mesh drawn from its own buffers with `model`; null for a range of the shared geometry.
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  Matrix4x4 model;
  bool mirrored = false;  // the model matrix turns the winding round
  std::uint32_t firstIndex = 0;  // shared geometry range
  std::uint32_t indexCount = 0;
  std::uint32_t renderers = 0;  // how many renderers this batch draws
  // Slot `subMesh` of an instanced renderer (its own buffers); null otherwise.
  const InstancedRenderer* instanced = nullptr;
};

struct DrawList {
  CameraView view;
  std::vector<DrawBatch> batches;
  GeometrySink geometry;
  std::uint32_t visible = 0;  // renderers that passed culling
  std::uint32_t culled = 0;   // renderers outside the frustum

  // The small meshes' vertices come first in the shared geometry, in visiting order, and stay
  // in the buffer between frames: a block whose renderer, place, transform and mesh are as the
  // last build left them is kept instead of being transformed again.
  struct MeshBlock {
    std::uint32_t serial = 0;  // the renderer's
    unsigned transformVersion = 0;
    std::uint32_t base = 0, count = 0;
    std::uint64_t meshId = 0, meshVersion = 0;
    bool mirrored = false;
  };
  std::vector<MeshBlock> meshBlocks;
  std::uint32_t meshVertexEnd = 0;   // where the other geometry (sprites, text, particles) starts
  std::uint32_t blocksWritten = 0;   // small meshes transformed by the last build
  std::uint64_t meshVersion = 0;     // moves whenever a build changed any small mesh's vertices
  std::uint64_t contentHash = 0;     // of the visible renderers' content versions

  // Keeps the mesh blocks: they describe what the geometry's storage still holds.
  void Clear() {
    batches.clear();
    geometry.Clear();
    visible = culled = 0;
    blocksWritten = 0;
    contentHash = 0;
  }
};

class DrawListBuilder {
 public:
  // Meshes up to this many vertices are merged into the shared geometry with their neighbours.
  int batchVertexLimit = 256;
  bool dynamicBatching = true;

  // Every registered renderer.
  void Build(const CameraView& view, DrawList& out);
  void Build(const CameraView& view, std::span<Renderer* const> renderers, DrawList& out);

 private:
  enum class PartKind : std::uint8_t {
    Batched,     // small mesh: vertices in the shared geometry, triangles in partIndices
    OwnBuffers,  // large mesh drawn from its own buffers
    Dynamic,     // sprite, text or particles: written by the renderer in draw order
    Instanced,   // one slot of an instanced renderer, drawn from its own buffers
  };
  // One drawn part of a visible renderer (a sub-mesh, a glyph page).
  struct Part {
    Renderer* renderer;
    const Material* material;
    const Mesh* mesh;
    std::uint32_t slot;  // material index
    std::uint32_t firstIndex, indexCount;  // Batched: range in partIndices
    PartKind kind;
  };
  struct Item {
    std::uint64_t key;
    std::uint64_t tie;  // serial, then slot: equal keys draw in a stable order
    std::uint32_t part;
  };

  static void SortItems(std::vector<Item>& items);
  // A small mesh's vertices in world space at the end of g; returns the first one's index.
  static std::uint32_t WriteVertices(const Renderer& r, const Mesh& mesh, GeometrySink& g, bool& mirrored);
  // The same, reusing block `index` of the last build when nothing about it changed.
  static std::uint32_t PlaceVertices(const Renderer& r, const Mesh& mesh, DrawList& out, std::size_t index,
                                     bool& mirrored);
  void AddDynamic(const Part& part, DrawList& out);

  std::vector<Item> items;
  std::vector<Part> parts;
  // Triangles of the batched parts, already offset to their vertices, in visiting order.
  ReusedArray<std::uint32_t> partIndices;
};

}  // namespace platform
