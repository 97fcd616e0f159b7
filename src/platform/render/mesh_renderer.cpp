/*
 * Finds the mesh through the object's MeshFilter, which is looked up when first needed and then
 * kept, and derives the slot count and cached world bounds from it.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"

namespace platform {

MeshFilter* MeshRenderer::Filter() const {
  if (!filter && gameObject) filter = gameObject->GetComponent<MeshFilter>();
  return filter.Get();
}

const Mesh* MeshRenderer::DrawMesh() const {
  MeshFilter* f = Filter();
  return f ? f->sharedMesh.get() : nullptr;
}

int MeshRenderer::SlotCount() const {
  const Mesh* mesh = DrawMesh();
  return mesh ? mesh->SubMeshCount() : 0;
}

bool MeshRenderer::WorldBounds(Bounds& out) const {
  const Mesh* mesh = DrawMesh();
  if (!mesh || mesh->VertexCount() == 0 || !transform) return false;
  unsigned tv = transform->Version();
  // The id is compared as well because different meshes can have equal versions: two freshly made
  // ones are both at 1.
  if (tv != cachedTransformVersion || mesh->Id() != cachedMeshId ||
      mesh->Version() != cachedMeshVersion) {
    cachedBounds = mesh->GetBounds().Transformed(transform->LocalToWorldMatrix());
    cachedTransformVersion = tv;
    cachedMeshId = mesh->Id();
    cachedMeshVersion = mesh->Version();
  }
  out = cachedBounds;
  return true;
}

}  // namespace platform
