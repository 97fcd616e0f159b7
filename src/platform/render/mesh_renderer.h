#pragma once
// Draws the mesh of the object's MeshFilter with its shared materials (material i draws
// sub-mesh i; the last material also draws any further sub-meshes).
#include "platform/core/ref.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::Mesh) {}
  MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

  bool WorldBounds(Bounds& out) const override;
  const Mesh* DrawMesh() const override;
  int SlotCount() const override;

 private:
  MeshFilter* Filter() const;

  mutable Ref<MeshFilter> filter;
  // World bounds are recomputed only when the transform or the mesh changed.
  mutable std::uint64_t cachedMeshId = 0, cachedMeshVersion = 0;
  mutable Bounds cachedBounds;
  mutable unsigned cachedTransformVersion = ~0u;
};

}  // namespace platform
