/*
 * Composes flat affine maps and collects widget geometry into batches. All shapes end up in
 * AddTriangles, which extends the last batch when the texture matches and otherwise opens a new
 * one; the order of adding is therefore kept, and alternating textures cost a batch each time. The
 * batches share one vertex and one index array.
 */
#include "platform/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace platform {

Affine2D Affine2D::FromMatrix(const Matrix4x4& m) {
  return Affine2D{m.Get(0, 0), m.Get(0, 1), m.Get(1, 0), m.Get(1, 1), m.Get(0, 3), m.Get(1, 3)};
}

// Without rotation the map is just scale and position, so the matrix is skipped.
Affine2D Affine2D::Local(const Transform& t) {
  Vector3 p = t.LocalPosition();
  Vector3 s = t.LocalScale();
  Quaternion q = t.LocalRotation();
  if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return Affine2D{s.x, 0, 0, s.y, p.x, p.y};
  return FromMatrix(Matrix4x4::TRS(p, q, s));
}

// out is left untouched on failure. It must not be this same map, since fields are still read
// after out is partly written. Scaling by 2 with tx = 10 inverts to a = 0.5, tx = -5, which takes
// 10 back to 0.
bool Affine2D::Inverse(Affine2D& out) const {
  float det = Determinant();
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.tx = -(out.a * tx + out.b * ty);
  out.ty = -(out.c * tx + out.d * ty);
  return true;
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  return Affine2D{a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                  a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

Rect Affine2D::MapBounds(const Rect& r) const {
  // All four corners are mapped because under rotation any of them can become an extreme.
  Vector2 p[4] = {Apply(r.Min()), Apply({r.XMax(), r.YMin()}), Apply(r.Max()), Apply({r.XMin(), r.YMax()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& v : p) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

void UIMesh::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

UIMesh::Batch& UIMesh::BatchFor(const Texture2D* texture) {
  if (batches.empty() || batches.back().texture != texture) {
    Batch b;
    b.texture = texture;
    b.firstVertex = static_cast<std::uint32_t>(vertices.size());
    b.firstIndex = static_cast<std::uint32_t>(indices.size());
    batches.push_back(b);
  }
  return batches.back();
}

void UIMesh::AddRect(const Texture2D* texture, const Rect& s, const Rect& uv, Color32 color) {
  CanvasVertex q[4] = {
      {s.XMin(), s.YMin(), uv.XMin(), uv.YMin(), color},
      {s.XMax(), s.YMin(), uv.XMax(), uv.YMin(), color},
      {s.XMax(), s.YMax(), uv.XMax(), uv.YMax(), color},
      {s.XMin(), s.YMax(), uv.XMin(), uv.YMax(), color},
  };
  AddQuad(texture, q);
}

void UIMesh::AddQuad(const Texture2D* texture, const CanvasVertex corners[4]) {
  static const std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, corners, 4, kQuad, 6);
}

void UIMesh::AddTriangles(const Texture2D* texture, const CanvasVertex* v, std::size_t vertexCount,
                          const std::uint32_t* idx, std::size_t indexCount) {
  // Empty input opens no batch, so Empty() stays true.
  if (vertexCount == 0 || indexCount == 0) return;
  Batch& batch = BatchFor(texture);
  // Computed before the vertices are appended. A second quad in a batch gets base 4 wherever the
  // batch starts in the array, and its indices become 4, 5, 6, 4, 6, 7.
  auto base = static_cast<std::uint32_t>(vertices.size()) - batch.firstVertex;
  vertices.insert(vertices.end(), v, v + vertexCount);
  for (std::size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
  batch.vertexCount += static_cast<std::uint32_t>(vertexCount);
  batch.indexCount += static_cast<std::uint32_t>(indexCount);
}

Rect UIMesh::Bounds() const {
  if (vertices.empty()) return {};
  float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
  for (const CanvasVertex& v : vertices) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace platform
