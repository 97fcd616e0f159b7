#pragma once
// Round soft brush strokes painted into a texture's pixels. A stroke between two finger
// positions is painted as one capsule (every pixel within the brush's reach of the segment), so
// a fast move leaves no gaps however far apart its events are. Within a group of strokes (from
// the first finger down to the last finger up) a pixel takes the strongest coverage any stroke
// gives it rather than piling up, so overlapping strokes and the joints of a stroke look even.
//
// The pixels under a group are kept, tile by tile as they are first touched, so the last group
// can be undone. Changes are published with Flush, which uploads only the block they cover.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/resources/texture2d.h"

namespace platform {

class BrushCanvas {
 public:
  // The canvas painted from now on (null: nothing is painted). Drops the undo.
  void SetTarget(std::shared_ptr<Texture2D> texture);
  const std::shared_ptr<Texture2D>& Target() const { return target; }

  // The brush's reach in canvas pixels across and up (they differ when the canvas is shown
  // stretched, so that the brush stays round on screen). At least half a pixel.
  void SetRadius(float radiusX, float radiusY);
  float RadiusX() const { return radiusX; }
  float RadiusY() const { return radiusY; }
  // A colour with alpha 0 erases back to transparent; other alphas paint that strong.
  void SetColor(Color value) { color = value; }
  Color GetColor() const { return color; }
  // The outer part of the radius (0..1) over which the brush fades out.
  float softness = 0.4f;

  // A stroke from `from` to `to` in canvas pixels (origin lower left, pixel centres at +0.5);
  // Dot is the stroke of a finger that just went down. Both start a group when none is open.
  void Line(Vector2 from, Vector2 to);
  void Dot(Vector2 at) { Line(at, at); }
  // The last finger went up: the next stroke starts a new group (and the undo moves to it).
  void EndGroup();
  bool InGroup() const { return inGroup; }

  // Publishes the changes since the last flush to the texture (ApplyRect of their block).
  // Returns whether there were any.
  bool Flush();
  // Puts back the pixels the last group changed. False when there is nothing to undo or the
  // canvas was changed by someone else since (cleared, replaced).
  bool Undo();
  bool CanUndo() const;

 private:
  static constexpr int kTile = 32;
  struct TileStore {
    std::vector<Color32> original;      // kTile * kTile pixels as they were before the group
    std::vector<std::uint8_t> coverage;  // strongest coverage the group gave each pixel
  };
  void BeginGroup();
  TileStore& Tile(int tx, int ty);
  void Grow(int x0, int y0, int x1, int y1);

  std::shared_ptr<Texture2D> target;
  float radiusX = 8.0f, radiusY = 8.0f;
  Color color = Color::Black();
  bool inGroup = false;
  bool hasUndo = false;
  // The texture's version after our last flush: a different one means another writer.
  std::uint64_t publishedVersion = 0;
  int tilesX = 0, tilesY = 0;
  std::vector<int> tileIndex;  // per tile: index into stores, or -1
  std::vector<TileStore> stores;
  std::size_t usedStores = 0;
  // Pending block (x0, y0 inclusive; x1, y1 exclusive); empty when x0 >= x1.
  int dx0 = 0, dy0 = 0, dx1 = 0, dy1 = 0;
};

}  // namespace platform
