/*
 * Keeps a closed outline in local units and, when shapes are built, maps each point plus offset
 * into body space before the builder cuts it into fixtures.
 */
#include "platform/physics2d/polygon_collider2d.h"

#include "platform/physics2d/shape_builder2d.h"

namespace platform {

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
  points = std::move(value);
  MarkGeometryChanged();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
  std::vector<Vector2> mapped;
  mapped.reserve(points.size());
  for (Vector2 p : points) mapped.push_back(builder.ToBody(p + Offset()));
  builder.AddOutline(mapped);
}

}  // namespace platform
