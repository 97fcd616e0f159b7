#pragma once
// Axis-aligned box given by its centre and half-size: culling, sorting and collider bounds.
#include <cmath>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace platform {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr void SetMinMax(Vector3 min, Vector3 max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
  }
  constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
  constexpr bool Contains(Vector3 p) const {
    Vector3 d = p - center;
    return (d.x < 0 ? -d.x : d.x) <= extents.x && (d.y < 0 ? -d.y : d.y) <= extents.y &&
           (d.z < 0 ? -d.z : d.z) <= extents.z;
  }

  // The world box around this box carried through an affine matrix.
  Bounds Transformed(const Matrix4x4& m) const {
    Bounds r;
    r.center = m.MultiplyPoint3x4(center);
    for (int row = 0; row < 3; ++row) {
      r.extents[row] = std::fabs(m.Get(row, 0)) * extents.x + std::fabs(m.Get(row, 1)) * extents.y +
                       std::fabs(m.Get(row, 2)) * extents.z;
    }
    return r;
  }
};

}  // namespace platform
