#pragma once
// Base of everything a camera draws: shared materials, a sorting order and the object's layer
// for camera culling. Renderers register themselves while they exist; the draw-list builder
// picks the active and enabled ones each frame. Besides the full registry each renderer keeps
// its place in a list of candidates, the ones active and enabled when last looked at, so a
// frame never walks the renderers of hidden objects (a board kept aside, the face of a sequin
// turned away).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/render_view.h"

namespace platform {

class Mesh;
class Texture2D;

enum class RendererKind : std::uint8_t { Mesh, Sprite, Text, Particles, Instanced };

class Renderer : public Component {
 public:
  ~Renderer() override;

  // Shared materials (one per sub-mesh for mesh renderers); changing one changes every
  // renderer that shares it.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // Transparent items sort by this first (higher draws later), then back to front.
  int sortingOrder = 0;

  const std::shared_ptr<Material>& SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of its first material, made on the first call so that changes
  // stay on this renderer.
  Material* UniqueMaterial();

  RendererKind Kind() const { return kind; }
  // Creation order; breaks sort ties so equal keys draw in a stable order.
  std::uint32_t Serial() const { return serial; }

  // World-space box of what it draws; false when it draws nothing now.
  virtual bool WorldBounds(Bounds& out) const = 0;
  // Mesh renderers: the mesh to draw with the object's world matrix.
  virtual const Mesh* DrawMesh() const { return nullptr; }
  // Separately drawn parts: a mesh's sub-meshes, or text on several glyph pages. Part i draws
  // with material i (the last material for parts beyond the list).
  virtual int SlotCount() const { return 1; }
  // Sprites, text and particles: writes a part's world-space geometry for this view.
  virtual void EmitGeometry(GeometrySink& sink, const CameraView& view, int slot) const {
    (void)sink;
    (void)view;
    (void)slot;
  }
  // The texture a part draws with in place of the material's "_MainTex" (null: the material's
  // own); batches break where it changes.
  virtual const Texture2D* DynamicTexture(int slot) const {
    (void)slot;
    return nullptr;
  }

  // Changes whenever what this renderer draws changes other than through its transform, its
  // materials or the geometry it emits (instance data kept on the GPU, say), so a still-screen
  // test can tell a changed frame without reading the data back.
  virtual std::uint64_t ContentVersion() const { return 0; }

  // Every live renderer (active or not; the builder filters).
  static const std::vector<Renderer*>& Registry();
  // The renderers that may be active and enabled: every one that is, and some that stopped
  // being so since the last call (callers still check IsActiveAndEnabled). Brings the list up
  // to date first; the order is arbitrary.
  static const std::vector<Renderer*>& Candidates();

 protected:
  explicit Renderer(RendererKind kind);
  Renderer(const Renderer& other);

 private:
  void Register();
  // Queues this renderer to be looked at again by the next Candidates().
  void OnActiveStateMayChange() final;

  // Small and together, so that with the public fields above they fill one cache line and the
  // fields of a subclass (a mesh renderer's bounds cache) start on the next.
  RendererKind kind;
  bool ownsUniqueMaterial = false;
  std::uint32_t serial = 0;
  static constexpr std::uint32_t kNowhere = ~0u;
  std::uint32_t registryIndex = kNowhere;
  std::uint32_t candidateIndex = kNowhere;  // place in the candidate list
  std::uint32_t recheckIndex = kNowhere;    // place in the queue of ones to look at again
};

}  // namespace platform
