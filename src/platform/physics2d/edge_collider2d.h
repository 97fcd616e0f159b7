#pragma once
// Open line of connected segments in local units (offset added), solid from both sides, with an
// optional thickness of edgeRadius world units. Edges have no area: they add no mass and contain
// no point.
#include <vector>

#include "platform/physics2d/collider2d.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& Points() const { return points; }
  void SetPoints(std::vector<Vector2> value);
  float EdgeRadius() const { return edgeRadius; }
  void SetEdgeRadius(float value);

 protected:
  void BuildShapes(ShapeBuilder2D& builder) const override;

 private:
  std::vector<Vector2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  float edgeRadius = 0.0f;
};

}  // namespace platform
