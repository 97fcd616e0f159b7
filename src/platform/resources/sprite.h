#pragma once
// A rectangle of a texture drawn as a 2D picture: where it sits in the texture (pixels), its
// pivot (0..1 of the rectangle, (0.5, 0.5) = centre), how many texture pixels make one world
// unit, and the 9-slice border (left, bottom, right, top, in pixels) that stretching keeps.
#include <memory>
#include <string>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"
#include "platform/resources/texture2d.h"

namespace platform {

class Sprite {
 public:
  // nullptr (and an error line) for a missing texture, a rectangle outside it, a
  // non-positive pixelsPerUnit or a border wider than the rectangle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        Vector4 border = {});
  // Over the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

  std::string name;

  const std::shared_ptr<Texture2D>& Texture() const { return texture; }
  const Rect& TextureRect() const { return rect; }
  Vector2 Pivot() const { return pivot; }
  float PixelsPerUnit() const { return pixelsPerUnit; }
  // x = left, y = bottom, z = right, w = top.
  Vector4 Border() const { return border; }

  // Size in world units.
  Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // The rectangle in texture coordinates (0..1).
  Rect UvRect() const;

 private:
  std::shared_ptr<Texture2D> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  Vector4 border;
};

}  // namespace platform
