#pragma once
// Polygon collider: one closed outline in local units (offset added), convex or not, in either
// winding. A non-convex outline is split into triangles; a self-crossing one is refused with a
// log line.
#include <vector>

#include "platform/physics2d/collider2d.h"

namespace platform {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return points; }
  void SetPoints(std::vector<Vector2> value);

 protected:
  void BuildShapes(ShapeBuilder2D& builder) const override;

 private:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace platform
