#pragma once
// Rectangle collider: size in the object's local units (scaled by its transform), centred on
// offset, optionally with rounded edges of edgeRadius world units.
#include "platform/physics2d/collider2d.h"

namespace platform {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size; }
  void SetSize(Vector2 value);
  float EdgeRadius() const { return edgeRadius; }
  void SetEdgeRadius(float value);

 protected:
  void BuildShapes(ShapeBuilder2D& builder) const override;

 private:
  Vector2 size{1.0f, 1.0f};
  float edgeRadius = 0.0f;
};

}  // namespace platform
