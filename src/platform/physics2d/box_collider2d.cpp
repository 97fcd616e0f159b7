/*
 * Builds a rectangle around the offset as one convex shape in body space; a setter asks for a
 * rebuild only when its value differs.
 */
#include "platform/physics2d/box_collider2d.h"

#include <algorithm>

#include "platform/physics2d/shape_builder2d.h"

namespace platform {

void BoxCollider2D::SetSize(Vector2 value) {
  if (value.Equals(size)) return;
  size = value;
  MarkGeometryChanged();
}

void BoxCollider2D::SetEdgeRadius(float value) {
  if (value == edgeRadius) return;
  edgeRadius = value;
  MarkGeometryChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
  Vector2 h = size * 0.5f;
  Vector2 o = Offset();
  // Counter-clockwise from the lower left, before mapping: size (2, 1) at offset (0, 0) gives (-1,
  // -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
  const Vector2 corners[4] = {builder.ToBody(o + Vector2(-h.x, -h.y)), builder.ToBody(o + Vector2(h.x, -h.y)),
                              builder.ToBody(o + Vector2(h.x, h.y)), builder.ToBody(o + Vector2(-h.x, h.y))};
  if (!builder.AddConvex(corners, std::max(edgeRadius, 0.0f)))
    builder.Refuse("the box has no area (size " + std::to_string(size.x) + " x " + std::to_string(size.y) + ")");
}

}  // namespace platform
