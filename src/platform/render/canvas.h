#pragma once
// The interface's 2D draw commands for one frame, in screen pixels with the origin at the
// lower left. The UI fills a list; the renderer draws the lists over the cameras' images in
// submission order. Consecutive quads with the same texture and clip merge into one command.
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace platform {

class Texture2D;

struct CanvasVertex {
  float x = 0, y = 0;  // screen pixels
  float u = 0, v = 0;  // texture coordinates, v = 0 at the texture's bottom row
  Color32 color;
};

// How a command's texture is sampled: colour images, or single-channel glyph coverage
// (the font atlas keeps coverage in alpha with white colour, so both use the same shader today).
enum class CanvasBlend : std::uint8_t { Alpha, Additive };

struct CanvasCommand {
  const Texture2D* texture = nullptr;  // null draws plain vertex colour
  Rect clip;                           // scissor rectangle in pixels when clipped
  bool clipped = false;
  CanvasBlend blend = CanvasBlend::Alpha;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class CanvasDrawList {
 public:
  void Clear();

  // Nested clips intersect.
  void PushClip(const Rect& r);
  void PopClip();

  // An axis-aligned quad; uv is the texture sub-rectangle (0..1, origin lower left).
  void AddRect(const Texture2D* texture, const Rect& screen, const Rect& uv, Color32 color,
               CanvasBlend blend = CanvasBlend::Alpha);
  // A quad given by four corners in order bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const Texture2D* texture, const CanvasVertex corners[4],
               CanvasBlend blend = CanvasBlend::Alpha);
  // Any triangle list (radial fills, rounded shapes); indices refer to `vertices`.
  void AddTriangles(const Texture2D* texture, const CanvasVertex* vertices, std::size_t vertexCount,
                    const std::uint32_t* indices, std::size_t indexCount,
                    CanvasBlend blend = CanvasBlend::Alpha);

  const std::vector<CanvasVertex>& Vertices() const { return vertices; }
  const std::vector<std::uint32_t>& Indices() const { return indices; }
  const std::vector<CanvasCommand>& Commands() const { return commands; }
  bool Empty() const { return commands.empty(); }

 private:
  CanvasCommand& CommandFor(const Texture2D* texture, CanvasBlend blend);

  std::vector<CanvasVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<CanvasCommand> commands;
  std::vector<Rect> clipStack;
};

}  // namespace platform
