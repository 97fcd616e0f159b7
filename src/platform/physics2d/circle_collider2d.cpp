/*
 * Emits one circle at the mapped offset, its radius multiplied by the builder's scale; a changed
 * radius asks for a rebuild.
 */
#include "platform/physics2d/circle_collider2d.h"

#include "platform/physics2d/shape_builder2d.h"

namespace platform {

void CircleCollider2D::SetRadius(float value) {
  if (value == radius) return;
  radius = value;
  MarkGeometryChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
  builder.AddCircle(builder.ToBody(Offset()), radius * builder.RadiusScale());
}

}  // namespace platform
