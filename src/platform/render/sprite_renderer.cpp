/*
 * Turns a sprite into a flat grid of vertices in world space, one cell for a simple sprite and up
 * to nine for a sliced one. LocalRect() decides both whether there is anything to draw and how
 * large it is, and WorldBounds() and EmitGeometry() both start from it, so culling and drawing
 * agree. Flips are applied afterwards as a sign on the local coordinates, which mirrors about the
 * pivot. The sprite's texture is supplied through DynamicTexture(), so sprites with different
 * pictures can share one material.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace platform {

SpriteRenderer::SpriteRenderer() : Renderer(RendererKind::Sprite) {
  sharedMaterials.push_back(DefaultMaterial());
}

const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = Material::Create("Sprites/Default");
    mat->name = "Sprites-Default";
    return mat;
  }();
  return m;
}

const Texture2D* SpriteRenderer::DynamicTexture(int slot) const {
  (void)slot;
  return sprite && sprite->Texture() ? sprite->Texture().get() : nullptr;
}

bool SpriteRenderer::LocalRect(Vector2& min, Vector2& max) const {
  if (!sprite || !sprite->Texture()) return false;
  Vector2 s = drawMode == SpriteDrawMode::Sliced ? size : sprite->Size();
  // Written as a negated test so that a NaN size is refused along with zero and negative ones.
  if (!(s.x > 0 && s.y > 0)) return false;
  Vector2 pivot = sprite->Pivot();
  // The pivot is a fraction of the size: a 2 x 1 rectangle with pivot (0.5, 0.5) runs from (-1,
  // -0.5) to (1, 0.5).
  min = Vector2(-pivot.x * s.x, -pivot.y * s.y);
  max = min + s;
  return true;
}

bool SpriteRenderer::WorldBounds(Bounds& out) const {
  Vector2 mn, mx;
  if (!transform || !LocalRect(mn, mx)) return false;
  // Flipping mirrors about the pivot.
  float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  Vector2 a(mn.x * fx, mn.y * fy), b(mx.x * fx, mx.y * fy);
  // A flip swaps the ends: x from -1 to 3 becomes 1 to -3, and Min and Max put it back in order as
  // -3 to 1.
  Vector2 lo = Vector2::Min(a, b), hi = Vector2::Max(a, b);
  Bounds local;
  local.SetMinMax(Vector3(lo, 0.0f), Vector3(hi, 0.0f));
  out = local.Transformed(transform->LocalToWorldMatrix());
  return true;
}

void SpriteRenderer::EmitGeometry(GeometrySink& sink, const CameraView& view, int slot) const {
  (void)view;
  (void)slot;
  Vector2 mn, mx;
  if (!transform || !LocalRect(mn, mx)) return;
  const Matrix4x4& m = transform->LocalToWorldMatrix();
  Rect uv = sprite->UvRect();
  Color32 c = color.ToColor32();
  // The rectangle lies in the local XY plane and faces -Z; normalizing takes the object's scale
  // out of the length.
  Vector3 normal = m.MultiplyVector(Vector3(0, 0, -1)).Normalized();
  float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;

  // Column and row edges: two for a simple sprite, four for a sliced one.
  float xs[4], ys[4], us[4], vs[4];
  int n = 2;
  xs[0] = mn.x, xs[1] = mx.x, ys[0] = mn.y, ys[1] = mx.y;
  us[0] = uv.XMin(), us[1] = uv.XMax(), vs[0] = uv.YMin(), vs[1] = uv.YMax();
  if (drawMode == SpriteDrawMode::Sliced) {
    Vector4 b = sprite->Border();
    float ppu = sprite->PixelsPerUnit();
    float w = mx.x - mn.x, h = mx.y - mn.y;
    float l = b.x / ppu, r = b.z / ppu, bt = b.y / ppu, t = b.w / ppu;
    // Borders wider than the size shrink together, keeping their proportions.
    if (l + r > w && l + r > 0) {
      // With w = 2, l = 3 and r = 1, k is 0.5, giving 1.5 and 0.5. The two inner edges then meet
      // and the middle column has no width.
      float k = w / (l + r);
      l *= k, r *= k;
    }
    if (bt + t > h && bt + t > 0) {
      float k = h / (bt + t);
      bt *= k, t *= k;
    }
    float tw = float(sprite->Texture()->Width()), th = float(sprite->Texture()->Height());
    xs[0] = mn.x, xs[1] = mn.x + l, xs[2] = mx.x - r, xs[3] = mx.x;
    ys[0] = mn.y, ys[1] = mn.y + bt, ys[2] = mx.y - t, ys[3] = mx.y;
    // The uv cuts use the border in pixels over the whole texture's size, not the shrunken world
    // widths: 16 pixels of a 256 pixel texture is 0.0625. A squeezed border thus still shows its
    // full picture.
    us[0] = uv.XMin(), us[1] = uv.XMin() + b.x / tw, us[2] = uv.XMax() - b.z / tw, us[3] = uv.XMax();
    vs[0] = uv.YMin(), vs[1] = uv.YMin() + b.y / th, vs[2] = uv.YMax() - b.w / th, vs[3] = uv.YMax();
    n = 4;
  }
  // Read before the vertices are appended, since the indices below count from the first vertex of
  // this sprite.
  std::uint32_t base = sink.VertexCount();
  DynamicVertex* out = sink.vertices.Append(std::size_t(n * n));
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      DynamicVertex& v = out[j * n + i];
      // Only the position is flipped; the uv stays with its vertex, which is what mirrors the
      // picture. A single flip also reverses the winding, which "Sprites/Default" allows by having
      // culling off.
      v.position = m.MultiplyPoint3x4(Vector3(xs[i] * fx, ys[j] * fy, 0.0f));
      v.normal = normal;
      v.uv = Vector2(us[i], vs[j]);
      v.uv2 = v.uv;
      v.color = c;
    }
  }
  for (int j = 0; j + 1 < n; ++j) {
    for (int i = 0; i + 1 < n; ++i) {
      // Skip the empty middle columns/rows a border can leave.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // Vertices are stored row by row, n to a row, so the one above is n further on. In a sliced
      // sprite the centre cell (i = 1, j = 1) has corners base + 5, 6, 9 and 10.
      auto bl = base + std::uint32_t(j * n + i), br = bl + 1, tl = bl + std::uint32_t(n), tr = tl + 1;
      std::uint32_t* q = sink.indices.Append(6);
      q[0] = bl, q[1] = tl, q[2] = tr, q[3] = bl, q[4] = tr, q[5] = br;
    }
  }
}

}  // namespace platform
