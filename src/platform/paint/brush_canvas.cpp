/*
 * Paints soft-edged line segments into a readable texture, with one level of undo. Within a group,
 * each touched tile keeps its original pixels and the highest coverage reached so far, and Line
 * blends from those originals so that overlapping segments do not build up. Line only writes
 * pixels and grows a dirty rectangle; Flush then applies that rectangle to the texture. The
 * texture's version is remembered after each flush, so a change made elsewhere ends the group and
 * blocks undo.
 */
#include "platform/paint/brush_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

void BrushCanvas::SetTarget(std::shared_ptr<Texture2D> texture) {
  if (texture && (texture->Empty() || !texture->isReadable)) {
    Log::Warning("Paint: the canvas '" + texture->name + "' is empty or not readable; nothing is painted on it");
    texture = nullptr;
  }
  // Must run before target is replaced, so that pending paint reaches the old texture.
  Flush();
  target = std::move(texture);
  inGroup = false;
  hasUndo = false;
  usedStores = 0;
  dx0 = dy0 = dx1 = dy1 = 0;
  // Rounded up so that a partial tile at the right or top edge gets an entry too. In tileIndex, -1
  // means the tile has no store yet.
  tilesX = target ? (target->Width() + kTile - 1) / kTile : 0;
  tilesY = target ? (target->Height() + kTile - 1) / kTile : 0;
  tileIndex.assign(static_cast<std::size_t>(tilesX) * tilesY, -1);
  publishedVersion = target ? target->Version() : 0;
}

// The minimum of 0.5 keeps the brush at least a pixel wide and the reciprocals in Line finite; NaN
// and infinity fall back to it.
void BrushCanvas::SetRadius(float rx, float ry) {
  radiusX = std::isfinite(rx) ? std::max(rx, 0.5f) : 0.5f;
  radiusY = std::isfinite(ry) ? std::max(ry, 0.5f) : 0.5f;
}

// Forgets the previous group's originals, so its paint can no longer be undone. The stores
// themselves stay allocated for reuse.
void BrushCanvas::BeginGroup() {
  std::fill(tileIndex.begin(), tileIndex.end(), -1);
  usedStores = 0;
  inGroup = true;
  hasUndo = true;
}

// Keeps the stores, so the finished group can still be undone until another begins.
void BrushCanvas::EndGroup() { inGroup = false; }

// Returns the tile's store, filling it on first use in the group. It must be called before the
// tile's first pixel is written, because it copies the current pixels as the originals.
BrushCanvas::TileStore& BrushCanvas::Tile(int tx, int ty) {
  int& slot = tileIndex[static_cast<std::size_t>(ty) * tilesX + tx];
  if (slot >= 0) return stores[static_cast<std::size_t>(slot)];
  if (usedStores == stores.size()) stores.emplace_back();
  slot = static_cast<int>(usedStores++);
  TileStore& s = stores[static_cast<std::size_t>(slot)];
  s.original.resize(kTile * kTile);
  // Stores are recycled, so coverage has to be cleared. Entries of original beyond the texture
  // edge may be stale, but Line and Undo never read them.
  s.coverage.assign(kTile * kTile, 0);
  const int w = target->Width(), h = target->Height();
  const Color32* src = target->RawPixels().data();
  for (int y = 0; y < kTile; ++y) {
    const int py = ty * kTile + y;
    if (py >= h) break;
    const int x0 = tx * kTile, n = std::min(kTile, w - x0);
    std::copy_n(src + static_cast<std::size_t>(py) * w + x0, n, s.original.begin() + y * kTile);
  }
  return s;
}

// Extends the dirty rectangle to the union with a half-open one; dx0 >= dx1 marks it empty. (0, 0,
// 4, 4) and (10, 2, 12, 6) give (0, 0, 12, 6).
void BrushCanvas::Grow(int x0, int y0, int x1, int y1) {
  if (dx0 >= dx1) {
    dx0 = x0, dy0 = y0, dx1 = x1, dy1 = y1;
    return;
  }
  dx0 = std::min(dx0, x0), dy0 = std::min(dy0, y0), dx1 = std::max(dx1, x1), dy1 = std::max(dy1, y1);
}

namespace {

// Coverage 0..255 at distance d (in radii) from the stroke's spine.
inline int Falloff(float d, float inner, float fadeInv) {
  if (d >= 1.0f) return 0;
  if (d <= inner) return 255;
  float t = (1.0f - d) * fadeInv;  // 0 at the rim, 1 where the solid core starts
  // Smoothstep, rounded. With inner 0.5 and fadeInv 2, d = 0.75 gives t = 0.5 and coverage 128.
  return static_cast<int>(t * t * (3.0f - 2.0f * t) * 255.0f + 0.5f);
}

inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

void BrushCanvas::Line(Vector2 from, Vector2 to) {
  if (!target || target->Empty()) return;
  // Converting a non-finite float to int below would be undefined.
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
  if (target->Version() != publishedVersion) {
    // Someone else changed the canvas (cleared it): the pixels kept so far no longer match it.
    publishedVersion = target->Version();
    // Makes the next line begin a new group, so Tile takes fresh originals.
    inGroup = false;
  }
  // A group begun here stays open, so later lines join the same stroke until EndGroup is called.
  if (!inGroup) BeginGroup();

  const int w = target->Width(), h = target->Height();
  // Work in brush space, where the brush is a circle of radius 1 (y stretched by rx / ry).
  const float sx = 1.0f / radiusX, sy = 1.0f / radiusY;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(from.x, to.x) - radiusX)));
  // x1 and y1 are exclusive, hence the extra 1.
  const int x1 = std::min(w, static_cast<int>(std::ceil(std::max(from.x, to.x) + radiusX)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(from.y, to.y) - radiusY)));
  const int y1 = std::min(h, static_cast<int>(std::ceil(std::max(from.y, to.y) + radiusY)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  const float ax = from.x * sx, ay = from.y * sy;
  const float bx = to.x * sx - ax, by = to.y * sy - ay;
  const float len2 = bx * bx + by * by;
  // A zero-length segment gets 0 here, which pins t to 0 and paints a single round dab.
  const float invLen2 = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
  const float soft = std::clamp(softness, 0.0f, 1.0f);
  const float inner = 1.0f - soft;
  const float fadeInv = soft > 1e-6f ? 1.0f / soft : 1e6f;
  // Zero alpha selects the eraser, which then works at full strength.
  const bool erase = color.a <= 0.0f;
  const float strength = erase ? 1.0f : std::clamp(color.a, 0.0f, 1.0f);
  const float cr = color.r * 255.0f, cg = color.g * 255.0f, cb = color.b * 255.0f;

  Color32* px = target->PixelsForWrite().data();
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
      const int bx0 = std::max(x0, tx * kTile), bx1 = std::min(x1, (tx + 1) * kTile);
      const int by0 = std::max(y0, ty * kTile), by1 = std::min(y1, (ty + 1) * kTile);
      // Fetched at the first covered pixel, so tiles that only lie in the bounding box are not
      // stored.
      TileStore* store = nullptr;
      for (int y = by0; y < by1; ++y) {
        const float qy = (y + 0.5f) * sy - ay;
        for (int x = bx0; x < bx1; ++x) {
          const float qx = (x + 0.5f) * sx - ax;
          // Distance (in radii) from the pixel centre to the segment.
          float t = (qx * bx + qy * by) * invLen2;
          // Clamping to the segment's ends gives the stroke round caps.
          t = std::clamp(t, 0.0f, 1.0f);
          const float ex = qx - t * bx, ey = qy - t * by;
          const float d2 = ex * ex + ey * ey;
          // Rejects outside pixels before paying for the square root.
          if (d2 >= 1.0f) continue;
          const int cov = Falloff(std::sqrt(d2), inner, fadeInv);
          if (cov == 0) continue;
          if (!store) store = &Tile(tx, ty);
          const int local = (y - ty * kTile) * kTile + (x - tx * kTile);
          std::uint8_t& best = store->coverage[static_cast<std::size_t>(local)];
          // Only a higher coverage redraws the pixel, and always from its original. Coverage 128
          // followed by 200 ends as a single blend at 200, so joints between segments do not
          // darken.
          if (cov <= best) continue;
          best = static_cast<std::uint8_t>(cov);
          const Color32 o = store->original[static_cast<std::size_t>(local)];
          Color32& p = px[static_cast<std::size_t>(y) * w + x];
          const float a = cov * (1.0f / 255.0f) * strength;
          if (erase) {
            // Erasing lowers alpha and keeps the colour: alpha 200 at coverage 128 becomes 100.
            p = Color32(o.r, o.g, o.b, ToByte(o.a * (1.0f - a)));
            continue;
          }
          const float da = o.a * (1.0f / 255.0f);
          // Source-over blending with non-premultiplied colour, hence the division by outA. Over a
          // fully transparent pixel k is 0, so the brush colour comes out undiluted and only alpha
          // carries the coverage.
          const float outA = a + da * (1.0f - a);
          const float k = da * (1.0f - a);
          const float inv = outA > 0.0f ? 1.0f / outA : 0.0f;
          p = Color32(ToByte((cr * a + o.r * k) * inv), ToByte((cg * a + o.g * k) * inv),
                      ToByte((cb * a + o.b * k) * inv), ToByte(outA * 255.0f));
        }
      }
    }
  }
  Grow(x0, y0, x1, y1);
}

bool BrushCanvas::Flush() {
  if (!target || dx0 >= dx1) return false;
  target->ApplyRect(dx0, dy0, dx1 - dx0, dy1 - dy0);
  dx0 = dy0 = dx1 = dy1 = 0;
  // Read after ApplyRect, so that the canvas's own update is not mistaken for a change made
  // elsewhere.
  publishedVersion = target->Version();
  return true;
}

bool BrushCanvas::CanUndo() const {
  // A differing version means the stored originals belong to older content, and restoring them
  // would overwrite the newer pixels.
  return target && hasUndo && usedStores > 0 && target->Version() == publishedVersion;
}

bool BrushCanvas::Undo() {
  if (!CanUndo()) return false;
  // Empties the dirty rectangle first, so the one grown below covers just the restored tiles.
  Flush();
  const int w = target->Width(), h = target->Height();
  Color32* px = target->PixelsForWrite().data();
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) {
      const int slot = tileIndex[static_cast<std::size_t>(ty) * tilesX + tx];
      if (slot < 0) continue;
      const TileStore& s = stores[static_cast<std::size_t>(slot)];
      const int x0 = tx * kTile, n = std::min(kTile, w - x0);
      // Row count and width are clipped, as edge tiles may reach past the texture.
      for (int y = 0; y < kTile && ty * kTile + y < h; ++y)
        std::copy_n(s.original.begin() + y * kTile, n, px + static_cast<std::size_t>(ty * kTile + y) * w + x0);
      Grow(x0, ty * kTile, x0 + n, std::min(h, (ty + 1) * kTile));
    }
  // Dropping the originals makes this a single step: a second Undo returns false, and there is no
  // redo.
  std::fill(tileIndex.begin(), tileIndex.end(), -1);
  usedStores = 0;
  hasUndo = false;
  inGroup = false;
  Flush();
  return true;
}

}  // namespace platform
