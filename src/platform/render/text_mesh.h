#pragma once
// Text standing in the 3D scene (labels on the board, floating scores): the text module lays
// the string out with a font at fontSize pixels, and each font pixel becomes characterSize / 10
// world units, so fontSize 10 with characterSize 1 is about one unit per line. The anchor says
// which point of the text block sits at the object's origin; the alignment lines up the lines
// within the block. Inline colour codes ("[ff0000]red[-]") work when richText is on.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderer.h"
#include "platform/text/text_layout.h"

namespace platform {

class Font;

enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class TextAlignment : std::uint8_t { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  TextMesh();
  TextMesh(const TextMesh& other);

  std::string text;
  std::shared_ptr<Font> font;  // null: the default font
  int fontSize = 32;           // raster size in pixels
  float characterSize = 1.0f;  // world units per 10 font pixels
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 0.0f;  // extra font pixels between lines
  Color color = Color::White();
  bool richText = true;

  static const std::shared_ptr<Material>& DefaultMaterial();

  // Size of the laid-out block in world units (before the object's scale).
  Vector2 LocalSize() const;

  bool WorldBounds(Bounds& out) const override;
  int SlotCount() const override;
  void EmitGeometry(GeometrySink& sink, const CameraView& view, int slot) const override;
  const Texture2D* DynamicTexture(int slot) const override;

 private:
  // Lays the text out again when it or a setting changed; false when there is nothing to draw.
  bool Refresh() const;
  Vector2 AnchorOffset(Vector2 box) const;

  mutable TextLayout layout;
  mutable unsigned pagesRevision = ~0u;
  mutable std::vector<const Texture2D*> pages;  // distinct glyph pages, in first-use order
  mutable bool warnedNoFont = false;
};

}  // namespace platform
