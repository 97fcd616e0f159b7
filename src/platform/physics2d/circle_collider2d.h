#pragma once
// Circle collider centred on offset; the radius scales with the larger of the object's x and y
// scale.
#include "platform/physics2d/collider2d.h"

namespace platform {

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius; }
  void SetRadius(float value);

 protected:
  void BuildShapes(ShapeBuilder2D& builder) const override;

 private:
  float radius = 0.5f;
};

}  // namespace platform
