/*
 * Draws a laid-out string as one quad per glyph, split into slots by the glyph page each quad
 * samples. Refresh() passes the public fields to the layout and keeps the list of pages in step
 * with it; the size, bounds and slot count queries call it first. DynamicTexture() and
 * EmitGeometry() do not, and work from what the last refresh left, so SlotCount() or WorldBounds()
 * must come before them after a change. Layout works in font pixels, and the scale to local units
 * is applied only on the way out.
 */
#include "platform/render/text_mesh.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/text/font.h"

namespace platform {

TextMesh::TextMesh() : Renderer(RendererKind::Text) { sharedMaterials.push_back(DefaultMaterial()); }

// The layout, the page list and the warning flag are left out, so the copy starts with its own
// empty ones and fills them at its first Refresh().
TextMesh::TextMesh(const TextMesh& o)
    : Renderer(o),
      text(o.text),
      font(o.font),
      fontSize(o.fontSize),
      characterSize(o.characterSize),
      anchor(o.anchor),
      alignment(o.alignment),
      lineSpacing(o.lineSpacing),
      color(o.color),
      richText(o.richText) {}

const std::shared_ptr<Material>& TextMesh::DefaultMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = Material::Create("Sprites/Default");
    mat->name = "Font Material";
    return mat;
  }();
  return m;
}

bool TextMesh::Refresh() const {
  std::shared_ptr<Font> f = font ? font : Font::Default();
  if (!f) {
    // Refresh() runs several times a frame for one text, so the flag limits this error to one line
    // per object.
    if (!warnedNoFont) Log::Error("TextMesh: no font for '" + text + "'");
    warnedNoFont = true;
    return false;
  }
  TextSettings s;
  s.font = std::move(f);
  s.pixelSize = std::clamp(fontSize, Font::kMinPixelSize, Font::kMaxPixelSize);
  s.wrap = false;
  s.horizontal = alignment == TextAlignment::Left     ? HorizontalAlign::Left
                 : alignment == TextAlignment::Center ? HorizontalAlign::Center
                                                      : HorizontalAlign::Right;
  s.vertical = VerticalAlign::Top;
  s.lineSpacing = lineSpacing;
  s.colorCodes = richText;
  layout.SetText(text);
  layout.SetSettings(s);
  layout.Update();
  // The pages are collected again only when the layout reports a new revision. Their order sets
  // the slot numbers, so it must not shift between SlotCount() and the drawing of the slots.
  if (layout.Revision() != pagesRevision) {
    pagesRevision = layout.Revision();
    pages.clear();
    for (const GlyphQuad& q : layout.Quads())
      if (std::find(pages.begin(), pages.end(), q.texture) == pages.end()) pages.push_back(q.texture);
  }
  // False for a layout without quads, such as an empty string; callers then report no bounds, no
  // slots and zero size.
  return !layout.Quads().empty();
}

Vector2 TextMesh::AnchorOffset(Vector2 box) const {
  // Depends on the order of TextAnchor, three columns to a row: MiddleRight is 5, so 5 % 3 = 2
  // gives fx 1 and 5 / 3 = 1 gives fy 0.5. The integer division is intended.
  int a = static_cast<int>(anchor);
  float fx = (a % 3) * 0.5f;            // left, centre, right
  float fy = 1.0f - (a / 3) * 0.5f;     // upper, middle, lower
  return {fx * box.x, fy * box.y};
}

Vector2 TextMesh::LocalSize() const {
  if (!Refresh()) return Vector2::Zero();
  return layout.BoxSize() * (characterSize * 0.1f);
}

bool TextMesh::WorldBounds(Bounds& out) const {
  if (!transform || !Refresh()) return false;
  float k = characterSize * 0.1f;
  Vector2 box = layout.BoxSize();
  Vector2 off = AnchorOffset(box);
  // The inverted start lets the first quad set both corners. Refresh() returned true, so there is
  // at least one quad and the result does not stay infinite.
  Vector2 lo(math::Infinity, math::Infinity), hi(-math::Infinity, -math::Infinity);
  for (const GlyphQuad& q : layout.Quads()) {
    lo = Vector2::Min(lo, q.rect.Min());
    hi = Vector2::Max(hi, q.rect.Max());
  }
  // The box comes from the glyph quads, not from the layout's box, but is shifted by the same
  // anchor offset as the vertices in EmitGeometry(), so both describe the same place.
  Bounds local;
  local.SetMinMax(Vector3((lo - off) * k, 0.0f), Vector3((hi - off) * k, 0.0f));
  out = local.Transformed(transform->LocalToWorldMatrix());
  return true;
}

int TextMesh::SlotCount() const {
  if (!Refresh()) return 0;
  return static_cast<int>(pages.size());
}

const Texture2D* TextMesh::DynamicTexture(int slot) const {
  return slot >= 0 && slot < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(slot)] : nullptr;
}

void TextMesh::EmitGeometry(GeometrySink& sink, const CameraView& view, int slot) const {
  (void)view;
  // A slot outside the page list gives null here, so nothing is emitted for it.
  const Texture2D* page = DynamicTexture(slot);
  if (!page || !transform) return;
  const Matrix4x4& m = transform->LocalToWorldMatrix();
  float k = characterSize * 0.1f;
  Vector2 off = AnchorOffset(layout.BoxSize());
  Vector3 normal = m.MultiplyVector(Vector3(0, 0, -1)).Normalized();
  Color32 tint = color.ToColor32();
  for (const GlyphQuad& q : layout.Quads()) {
    if (q.texture != page) continue;
    Color32 c = tint;
    if (q.hasColor) {
      // An inline colour replaces the tint's colour; the tint's alpha still fades it.
      c = q.color;
      // Adding 127 rounds to the nearest step: alphas 128 and 127 give 16256, which plain division
      // would cut to 63 and this makes 64. The product needs int, as it does not fit in eight
      // bits.
      c.a = static_cast<std::uint8_t>((int(q.color.a) * int(tint.a) + 127) / 255);
    }
    const Vector2 corners[4] = {{q.rect.XMin(), q.rect.YMin()}, {q.rect.XMax(), q.rect.YMin()},
                                {q.rect.XMax(), q.rect.YMax()}, {q.rect.XMin(), q.rect.YMax()}};
    const Vector2 uvs[4] = {{q.uv.XMin(), q.uv.YMin()}, {q.uv.XMax(), q.uv.YMin()},
                            {q.uv.XMax(), q.uv.YMax()}, {q.uv.XMin(), q.uv.YMax()}};
    DynamicVertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i].position = m.MultiplyPoint3x4(Vector3((corners[i] - off) * k, 0.0f));
      v[i].normal = normal;
      v[i].uv = uvs[i];
      v[i].uv2 = uvs[i];
      v[i].color = c;
    }
    sink.AddQuad(v[0], v[1], v[2], v[3]);
  }
}

}  // namespace platform
