#pragma once
// Draws a sprite in the world: its rectangle around the pivot (pixels / pixelsPerUnit world
// units), tinted, optionally mirrored, either at its own size or 9-sliced to `size` with the
// sprite's border kept unstretched. Sorted with the transparent items by sortingOrder.
#include <memory>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/renderer.h"
#include "platform/resources/sprite.h"

namespace platform {

enum class SpriteDrawMode : std::uint8_t { Simple, Sliced };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  SpriteRenderer(const SpriteRenderer& other) = default;

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // World size in the sliced mode.
  Vector2 size{1, 1};

  // The sprite material every sprite renderer starts with ("Sprites/Default").
  static const std::shared_ptr<Material>& DefaultMaterial();

  bool WorldBounds(Bounds& out) const override;
  void EmitGeometry(GeometrySink& sink, const CameraView& view, int slot) const override;
  const Texture2D* DynamicTexture(int slot) const override;

 private:
  // Local rectangle (min, max) around the pivot, before flipping.
  bool LocalRect(Vector2& min, Vector2& max) const;
};

}  // namespace platform
