#pragma once
// What the draw-list builder hands to renderers: the camera's view of the frame (matrices,
// axes, frustum) and the sink that dynamic geometry (sprites, text, particles, batched small
// meshes) is written into, already in world space.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/render/bounds.h"

namespace platform {

// One vertex of the frame's shared dynamic buffer (44 bytes, uploaded as is).
struct DynamicVertex {
  Vector3 position;
  Vector3 normal{0, 0, -1};
  Vector2 uv;
  Vector2 uv2;
  Color32 color{255, 255, 255, 255};
};
static_assert(sizeof(DynamicVertex) == 44, "DynamicVertex is uploaded without conversion");

// An array that keeps its storage across frames: Clear() only resets the count and Append()
// hands out slots in memory grown once, so steady frames neither allocate nor initialise
// anything twice. Reads like a vector (size, empty, data, [], iteration).
template <class T>
class ReusedArray {
 public:
  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
  const T* data() const { return storage.data(); }
  const T& operator[](std::size_t i) const { return storage[i]; }
  const T* begin() const { return storage.data(); }
  const T* end() const { return storage.data() + count; }

  void Clear() { count = 0; }
  // Room for n more; the caller fills every slot it asked for.
  T* Append(std::size_t n) {
    std::size_t need = count + n;
    if (storage.size() < need) storage.resize(std::max(need, storage.size() * 2));
    T* p = storage.data() + count;
    count = need;
    return p;
  }

 private:
  std::vector<T> storage;
  std::size_t count = 0;
};

// The frame's shared dynamic geometry.
struct GeometrySink {
  ReusedArray<DynamicVertex> vertices;
  ReusedArray<std::uint32_t> indices;

  void Clear() {
    vertices.Clear();
    indices.Clear();
  }
  std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(vertices.size()); }
  std::uint32_t IndexCount() const { return static_cast<std::uint32_t>(indices.size()); }
  const DynamicVertex* Vertices() const { return vertices.data(); }
  const std::uint32_t* Indices() const { return indices.data(); }

  // Four corners in order bottom-left, bottom-right, top-right, top-left as seen by the viewer,
  // wound clockwise as the viewer sees them.
  void AddQuad(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c,
               const DynamicVertex& d) {
    std::uint32_t base = VertexCount();
    DynamicVertex* v = vertices.Append(4);
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = d;
    std::uint32_t* i = indices.Append(6);
    i[0] = base, i[1] = base + 3, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 1;
  }
};

// A camera reduced to what culling, sorting and billboards need.
struct CameraView {
  Matrix4x4 view;
  Matrix4x4 projection;
  Matrix4x4 viewProjection;
  Vector3 position;
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  bool orthographic = false;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  std::uint32_t cullingMask = ~0u;
  Rect pixelRect;     // where on the display it draws
  Vector4 planes[6];  // frustum planes (n.xyz, d); inside when dot(n, p) + d >= 0

  // Builds the frustum planes from viewProjection (GL clip conventions).
  void ExtractPlanes() {
    const Matrix4x4& m = viewProjection;
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
      float len = p[i].ToVector3().Magnitude();
      planes[i] = len > 0.0f ? p[i] / len : p[i];
    }
  }
  bool Intersects(const Bounds& b) const {
    for (const Vector4& pl : planes) {
      float dist = pl.x * b.center.x + pl.y * b.center.y + pl.z * b.center.z + pl.w;
      float radius = std::fabs(pl.x) * b.extents.x + std::fabs(pl.y) * b.extents.y +
                     std::fabs(pl.z) * b.extents.z;
      if (dist + radius < 0.0f) return false;
    }
    return true;
  }
  // Distance along the view direction (view-space z).
  float Depth(Vector3 world) const { return Vector3::Dot(world - position, forward); }
};

}  // namespace platform
