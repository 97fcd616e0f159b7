/*
 * Turns a list of points into a chain of edge shapes, one per neighbouring pair.
 */
#include "platform/physics2d/edge_collider2d.h"

#include <algorithm>

#include "platform/physics2d/shape_builder2d.h"

namespace platform {

void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
  points = std::move(value);
  MarkGeometryChanged();
}

void EdgeCollider2D::SetEdgeRadius(float value) {
  if (value == edgeRadius) return;
  edgeRadius = value;
  MarkGeometryChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
  if (points.size() < 2) {
    builder.Refuse("an edge needs at least 2 points");
    return;
  }
  Vector2 previous = builder.ToBody(points[0] + Offset());
  // Each mapped end is reused as the next start, so neighbours meet exactly: (0, 0), (1, 0), (1,
  // 1) give two edges sharing (1, 0).
  for (std::size_t i = 1; i < points.size(); ++i) {
    Vector2 next = builder.ToBody(points[i] + Offset());
    builder.AddEdge(previous, next, std::max(edgeRadius, 0.0f));
    previous = next;
  }
}

}  // namespace platform
