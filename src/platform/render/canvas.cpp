/*
 * Collects the interface's triangles in shared vertex and index arrays, with commands that each
 * cover one run of indices. Rectangles and quads end up in AddTriangles, which gets its command
 * from CommandFor under the clip now on top of the stack.
 */
#include "platform/render/canvas.h"

#include <algorithm>

namespace platform {

void CanvasDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  clipStack.clear();
}

void CanvasDrawList::PushClip(const Rect& r) {
  if (clipStack.empty()) {
    clipStack.push_back(r);
    return;
  }
  const Rect& top = clipStack.back();
  // Clips that do not meet give a zero size, not a negative one: 0..10 with 20..30 starts at 20
  // with width 0.
  float x0 = std::max(top.XMin(), r.XMin()), y0 = std::max(top.YMin(), r.YMin());
  float x1 = std::min(top.XMax(), r.XMax()), y1 = std::min(top.YMax(), r.YMax());
  clipStack.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
}

void CanvasDrawList::PopClip() {
  if (!clipStack.empty()) clipStack.pop_back();
}

// Compares with the last command only, since joining an earlier one would change the drawing
// order. The reference holds until the next command is added.
CanvasCommand& CanvasDrawList::CommandFor(const Texture2D* texture, CanvasBlend blend) {
  bool clipped = !clipStack.empty();
  Rect clip = clipped ? clipStack.back() : Rect();
  if (!commands.empty()) {
    CanvasCommand& last = commands.back();
    bool sameClip = last.clipped == clipped &&
                    (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                  last.clip.width == clip.width && last.clip.height == clip.height));
    if (last.texture == texture && last.blend == blend && sameClip) return last;
  }
  CanvasCommand c;
  c.texture = texture;
  c.clip = clip;
  c.clipped = clipped;
  c.blend = blend;
  c.firstIndex = static_cast<std::uint32_t>(indices.size());
  commands.push_back(c);
  return commands.back();
}

void CanvasDrawList::AddRect(const Texture2D* texture, const Rect& s, const Rect& uv,
                             Color32 color, CanvasBlend blend) {
  CanvasVertex q[4] = {
      {s.XMin(), s.YMin(), uv.XMin(), uv.YMin(), color},
      {s.XMax(), s.YMin(), uv.XMax(), uv.YMin(), color},
      {s.XMax(), s.YMax(), uv.XMax(), uv.YMax(), color},
      {s.XMin(), s.YMax(), uv.XMin(), uv.YMax(), color},
  };
  AddQuad(texture, q, blend);
}

void CanvasDrawList::AddQuad(const Texture2D* texture, const CanvasVertex corners[4],
                             CanvasBlend blend) {
  static const std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, corners, 4, kQuad, 6, blend);
}

void CanvasDrawList::AddTriangles(const Texture2D* texture, const CanvasVertex* v,
                                  std::size_t vertexCount, const std::uint32_t* idx,
                                  std::size_t indexCount, CanvasBlend blend) {
  if (vertexCount == 0 || indexCount == 0) return;
  // Must come before the indices are appended, because a new command takes the current index count
  // as its start.
  CanvasCommand& c = CommandFor(texture, blend);
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), v, v + vertexCount);
  // Callers count from 0 in their own vertices: with 8 stored, 0 1 2 becomes 8 9 10.
  for (std::size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
  c.indexCount += static_cast<std::uint32_t>(indexCount);
}

}  // namespace platform
