/*
 * Builds a sprite's mesh as a plain rectangle, a nine-part bordered rectangle or a partly filled
 * shape. Each setter stores a value and calls MarkChanged only when it differs, so repeated calls
 * with the same value cost nothing further. OnFill picks the builder by type, and the builders
 * pass positions in the widget's local space with matching texture coordinates. Radial fills
 * reduce to a centre, a start angle and a signed sweep, which AddWedge turns into a triangle fan.
 */
#include "platform/ui/ui_sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace platform {
namespace {

// Null when there is no sprite; FillSimple and FillFilled pass that null on to the mesh.
const Texture2D* TextureOf(const std::shared_ptr<Sprite>& s) { return s ? s->Texture().get() : nullptr; }

// Texture coordinates of a point of r, with r mapped onto uv.
Vector2 UvAt(const Rect& r, const Rect& uv, Vector2 p) {
  // A side of zero length maps to the start of uv instead of dividing by zero.
  float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
  float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
  return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// Where a ray from c (inside r or on its edge) leaves r.
Vector2 RayExit(const Rect& r, Vector2 c, float degrees) {
  float rad = degrees * math::Deg2Rad;
  Vector2 dir(std::cos(rad), std::sin(rad));
  float t = 1e30f;
  // Takes the nearest wall the ray heads towards. Tiny components are skipped because the cosine
  // of 90 degrees comes out as a minute non-zero number, which would otherwise aim at a side wall.
  if (dir.x > 1e-6f) t = std::min(t, (r.XMax() - c.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, (r.XMin() - c.x) / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (r.YMax() - c.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, (r.YMin() - c.y) / dir.y);
  // A slightly negative distance from rounding collapses to c itself.
  if (t > 1e29f || t < 0.0f) t = 0.0f;
  return c + dir * t;
}

// A wedge of r around c from `start` degrees (0 = +x, counter-clockwise positive) over `sweep`
// degrees (negative = clockwise), as a triangle fan.
void AddWedge(UIMesh& mesh, const Texture2D* tex, const Rect& r, const Rect& uv, Color32 col, Vector2 c,
              float start, float sweep) {
  float span = std::fabs(sweep);
  if (span <= 0.0f) return;
  float sign = sweep < 0.0f ? -1.0f : 1.0f;
  std::vector<Vector2> points;
  points.push_back(c);
  points.push_back(RayExit(r, c, start));
  // Corners strictly inside the swept range, in sweep order.
  std::vector<std::pair<float, Vector2>> corners;
  // The outline must bend at each corner it passes, or the fan would cut straight across it. For a
  // square filled a quarter clockwise from straight down (start -90, sweep -90), the bottom-left
  // corner lies at -135, so rel is 45 and it is kept between the bottom and left midpoints.
  for (Vector2 k : {r.Min(), Vector2(r.XMax(), r.YMin()), r.Max(), Vector2(r.XMin(), r.YMax())}) {
    Vector2 d = k - c;
    // In a Radial90 fill the centre is itself a corner, and it has no direction from itself.
    if (d.SqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * math::Rad2Deg;
    float rel = math::Repeat(sign * (a - start), 360.0f);
    // Corners on the first or last ray are left out, since RayExit already supplies those points.
    if (rel > 1e-3f && rel < span - 1e-3f) corners.emplace_back(rel, k);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& k : corners) points.push_back(k.second);
  points.push_back(RayExit(r, c, start + sweep));

  std::vector<CanvasVertex> v;
  v.reserve(points.size());
  for (Vector2 p : points) {
    Vector2 t = UvAt(r, uv, p);
    v.push_back(CanvasVertex{p.x, p.y, t.x, t.y, col});
  }
  std::vector<std::uint32_t> idx;
  // All points share vertex 0, the centre, so n points give n - 2 triangles.
  for (std::uint32_t i = 1; i + 1 < v.size(); ++i) {
    idx.push_back(0);
    // Keep every triangle counter-clockwise on screen whichever way the fill turns.
    if (sign > 0) {
      idx.push_back(i);
      idx.push_back(i + 1);
    } else {
      idx.push_back(i + 1);
      idx.push_back(i);
    }
  }
  mesh.AddTriangles(tex, v.data(), v.size(), idx.data(), idx.size());
}

}  // namespace

void UISprite::SetSprite(std::shared_ptr<Sprite> value) {
  if (value == sprite) return;
  sprite = std::move(value);
  MarkChanged();
}

void UISprite::SetType(SpriteType value) {
  if (value == type) return;
  type = value;
  MarkChanged();
}

void UISprite::SetFillMethod(FillMethod value) {
  if (value == fillMethod) return;
  fillMethod = value;
  MarkChanged();
}

void UISprite::SetFillOrigin(int value) {
  if (value == fillOrigin) return;
  fillOrigin = value;
  MarkChanged();
}

void UISprite::SetFillClockwise(bool value) {
  if (value == fillClockwise) return;
  fillClockwise = value;
  MarkChanged();
}

void UISprite::SetFillAmount(float value) {
  // Clamped before the comparison, so setting 1.3 on a full sprite counts as no change.
  value = math::Clamp01(value);
  if (value == fillAmount) return;
  fillAmount = value;
  MarkChanged();
}

void UISprite::SetFillCenter(bool value) {
  if (value == fillCenter) return;
  fillCenter = value;
  MarkChanged();
}

void UISprite::SetBorderScale(float value) {
  // Negative scales become 0, which leaves the border parts without size and lets the centre cover
  // the whole rectangle.
  value = std::fmax(0.0f, value);
  if (value == borderScale) return;
  borderScale = value;
  MarkChanged();
}

void UISprite::MakePixelPerfect() {
  if (sprite) SetSize(sprite->TextureRect().Size());
}

void UISprite::OnFill(UIMesh& mesh, const UIFillContext&) {
  Rect r = LocalRect();
  // An empty or inverted rectangle adds nothing to the mesh, and the builders below rely on a
  // positive size.
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  Rect uv = sprite ? sprite->UvRect() : Rect(0, 0, 1, 1);
  Color32 c = GetColor().ToColor32();
  switch (type) {
    case SpriteType::Simple:
      FillSimple(mesh, r, uv, c);
      break;
    case SpriteType::Sliced:
      FillSliced(mesh, r, uv, c);
      break;
    case SpriteType::Filled:
      FillFilled(mesh, r, uv, c);
      break;
  }
}

void UISprite::FillSimple(UIMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const {
  mesh.AddRect(TextureOf(sprite), r, uv, c);
}

void UISprite::FillSliced(UIMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const {
  Vector4 border = sprite ? sprite->Border() : Vector4();
  // With no border there is nothing to hold at a fixed size, so the sprite is stretched whole.
  if (!sprite || (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0)) {
    FillSimple(mesh, r, uv, c);
    return;
  }
  const Texture2D* tex = TextureOf(sprite);
  float texW = static_cast<float>(std::max(1, tex->Width())), texH = static_cast<float>(std::max(1, tex->Height()));
  // Borders on screen; a rectangle smaller than both borders squeezes them in proportion.
  float l = border.x * borderScale, b = border.y * borderScale, rr = border.z * borderScale, t = border.w * borderScale;
  if (l + rr > r.width && l + rr > 0) {
    // Borders of 20 and 30 in a width of 25 give k = 0.5, so they become 10 and 15 and meet
    // without overlapping.
    float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.height && b + t > 0) {
    float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.XMin(), r.XMin() + l, r.XMax() - rr, r.XMax()};
  const float ys[4] = {r.YMin(), r.YMin() + b, r.YMax() - t, r.YMax()};
  // Texture cuts use the unscaled border in texels, so borderScale and squeezing resize the border
  // on screen without changing which part of the image it shows.
  const float us[4] = {uv.XMin(), uv.XMin() + border.x / texW, uv.XMax() - border.z / texW, uv.XMax()};
  const float vs[4] = {uv.YMin(), uv.YMin() + border.y / texH, uv.YMax() - border.w / texH, uv.YMax()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      // Skips parts with no area, such as the middle column after a squeeze or the side of a
      // missing border.
      if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
      mesh.AddRect(tex, Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                   Rect::MinMaxRect(us[col], vs[row], us[col + 1], vs[row + 1]), c);
    }
}

void UISprite::FillFilled(UIMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const {
  if (fillAmount <= 0.0f) return;
  const Texture2D* tex = TextureOf(sprite);
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * fillAmount;
      // The texture is cropped with the shape, so the image is uncovered rather than squashed. At
      // width 200 and amount 0.25 from the right, the part spans 150 to 200 and shows the last
      // quarter of uv. Any origin other than Right fills from the left.
      Rect part = fillOrigin == FillOrigin::Right ? Rect(r.XMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height);
      mesh.AddRect(tex, part, Rect::MinMaxRect(UvAt(r, uv, part.Min()).x, UvAt(r, uv, part.Min()).y,
                                               UvAt(r, uv, part.Max()).x, UvAt(r, uv, part.Max()).y), c);
      return;
    }
    case FillMethod::Vertical: {
      float h = r.height * fillAmount;
      // Same cropping along y, from the bottom unless the origin is Top.
      Rect part = fillOrigin == FillOrigin::Top ? Rect(r.x, r.YMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h);
      mesh.AddRect(tex, part, Rect::MinMaxRect(UvAt(r, uv, part.Min()).x, UvAt(r, uv, part.Min()).y,
                                               UvAt(r, uv, part.Max()).x, UvAt(r, uv, part.Max()).y), c);
      return;
    }
    default:
      break;
  }
  // A full radial fill is the whole rectangle, so it needs no wedge.
  if (fillAmount >= 1.0f) {
    mesh.AddRect(tex, r, uv, c);
    return;
  }
  Vector2 centre;
  float start = 0.0f, total = 360.0f;
  // Keeps the index within the four-entry tables below for any stored value; 5 becomes 1.
  int o = fillOrigin & 3;
  switch (fillMethod) {
    case FillMethod::Radial90: {
      // Corners run bottom-left, top-left, top-right, bottom-right. Each base angle points along
      // one edge, so 90 degrees counter-clockwise from it sweeps exactly the inside of the
      // rectangle.
      const Vector2 corners[4] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
      const float base[4] = {0.0f, -90.0f, 180.0f, 90.0f};  // counter-clockwise start per corner
      centre = corners[o];
      total = 90.0f;
      start = base[o];
      break;
    }
    case FillMethod::Radial180: {
      // Edge midpoints run bottom, left, top, right; a half turn from each base angle stays inside
      // the rectangle.
      const Vector2 edges[4] = {{r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()},
                                {r.XMax(), r.Center().y}};
      const float base[4] = {0.0f, -90.0f, 180.0f, 90.0f};
      centre = edges[o];
      total = 180.0f;
      start = base[o];
      break;
    }
    default: {
      // The full circle starts straight down, right, up or left from the middle.
      const float dirs[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      centre = r.Center();
      start = dirs[o];
      break;
    }
  }
  // Clockwise fills start at the other end of a partial range (a full circle starts in place).
  if (fillClockwise && total < 360.0f) start += total;
  float sweep = total * fillAmount * (fillClockwise ? -1.0f : 1.0f);
  AddWedge(mesh, tex, r, uv, c, centre, start, sweep);
}

}  // namespace platform
