#pragma once
// Geometry of one widget in its own space (reference pixels), in batches of one texture each,
// plus the 2D affine map the root uses to place it on the screen.
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/canvas.h"

namespace platform {

class Texture2D;
class Transform;

// p' = (a*x + b*y + tx, c*x + d*y + ty): the flat part of a transform (UI lives in a plane).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D FromMatrix(const Matrix4x4& m);
  // The object's own position, z rotation and scale, relative to its parent.
  static Affine2D Local(const Transform& t);

  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  // False for a degenerate map (zero scale).
  bool Inverse(Affine2D& out) const;
  Affine2D operator*(const Affine2D& o) const;  // this after o
  // Axis-aligned bounds of a mapped rectangle.
  Rect MapBounds(const Rect& r) const;
};

class UIMesh {
 public:
  struct Batch {
    const Texture2D* texture = nullptr;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
  };

  void Clear();
  bool Empty() const { return batches.empty(); }

  void AddRect(const Texture2D* texture, const Rect& position, const Rect& uv, Color32 color);
  // Four corners: bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const Texture2D* texture, const CanvasVertex corners[4]);
  void AddTriangles(const Texture2D* texture, const CanvasVertex* vertices, std::size_t vertexCount,
                    const std::uint32_t* indices, std::size_t indexCount);

  const std::vector<CanvasVertex>& Vertices() const { return vertices; }
  const std::vector<std::uint32_t>& Indices() const { return indices; }
  const std::vector<Batch>& Batches() const { return batches; }
  // Bounds of all vertices (empty rect when there are none).
  Rect Bounds() const;

 private:
  Batch& BatchFor(const Texture2D* texture);

  std::vector<CanvasVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;
};

}  // namespace platform
