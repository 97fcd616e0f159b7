#pragma once
// Gathers the colliders marked usedByComposite on its object and below (down to any nested
// Rigidbody2D) into one collider: their shapes go on this object's body (or, without one, on a
// static body of the composite) and contacts, hits, the trigger flag, the material and the
// density are the composite's. The shapes follow the children's transforms at each sync;
// GenerateGeometry() rebuilds them at once, e.g. before reading the body's centre of mass.
#include "platform/physics2d/collider2d.h"

namespace platform {

class CompositeCollider2D : public Collider2D {
 public:
  void GenerateGeometry();
  // Colliders whose shapes it currently stands for.
  int ShapeSourceCount() const { return static_cast<int>(state.feeders.size()); }

 protected:
  void BuildShapes(ShapeBuilder2D&) const override {}
  bool IsComposite() const override { return true; }
};

}  // namespace platform
