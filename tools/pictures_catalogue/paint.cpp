/*
 * Rasterises shapes given as signed-distance functions and places glyph bitmaps on a canvas. The
 * shape builders return closures that own their parameters, and the combinators wrap other
 * closures, so nothing is computed until a canvas method samples them at pixel centres. Distances
 * are in picture widths; multiplying by the width in pixels turns them into pixels, from which
 * edge coverage follows. Gradient and Paint overwrite pixels, Shape, ShapeShadow and Terrain blend
 * over them, and Glow adds light, so the order of calls decides what is visible. Noise is a pure
 * function of position and seed, while Rng carries state from draw to draw.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace pics {

namespace {

constexpr float kPi = 3.14159265358979f;

// Mixes the two coordinates and the seed without any state, so a lattice point has the same value
// whatever order pixels are visited in. The casts to unsigned make negative coordinates wrap in a
// defined way.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x85EBCA6Bu;
  h ^= h >> 16;
  return h;
}

// Keeps 24 bits, which a float holds exactly, and divides by 2^24 - 1, so both 0 and 1 can occur.
float Lattice(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777215.0f; }

}  // namespace

// The state advances by a fixed step and the output is mixed from a copy. Each call consumes one
// step, so an extra draw in a caller shifts every value that caller draws afterwards.
uint64_t Rng::Next() {
  // splitmix64
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uses the top 24 bits over 2^24: the largest result is 16777215/16777216, which a float holds
// exactly, so rounding can't produce 1.
float Rng::Uniform() { return static_cast<float>(Next() >> 40) / 16777216.0f; }

float ValueNoise(float x, float y, uint32_t seed) {
  // Floor rather than a plain cast keeps tx and ty in 0..1 for negative coordinates too: x = -0.25
  // gives cell -1 and fraction 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // The eased weights have zero slope at 0 and 1, so neighbouring cells join without visible
  // creases.
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Adds octaves of halving strength and divides by the sum of the strengths, so the range stays
// 0..1: two octaves weigh 0.5 and 0.25 and are divided by 0.75. The count must be at least 1, or
// the division is 0/0. The 2.03 factor and the offsets keep the octaves' lattices from lining up.
float Fbm(float x, float y, int octaves, uint32_t seed) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
    norm += amp;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f + 5.3f;
    amp *= 0.5f;
  }
  return sum / norm;
}

// ---- shapes ----

Sdf Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    float k = std::hypot(nx, ny);
    // First-order distance: exact on the axes, close enough for anti-aliasing elsewhere.
    float gx = nx / rx, gy = ny / ry;
    float g = std::hypot(gx, gy);
    // k - 1 is divided by the length of k's gradient, which is g / k. On the x axis at twice the
    // radius, k = 2 and g = 2 / rx, giving exactly rx. At the centre g is 0, so the smaller radius
    // stands in.
    return g > 1e-6f ? (k - 1.0f) * k / g : -std::min(rx, ry);
  };
}

Sdf RoundRect(float x0, float y0, float x1, float y1, float radius) {
  float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
  // The box is shrunk by the radius here and the final subtraction grows it back, which rounds the
  // corners. For a width of 1 and radius 0.1, hx is 0.4; at the right edge qx is 0.1, and 0.1 -
  // 0.1 puts the outline there.
  float hx = 0.5f * (x1 - x0) - radius, hy = 0.5f * (y1 - y0) - radius;
  return [=](float x, float y) {
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

// The size is the distance to the nearest edge, and the sign comes from counting edges crossed by
// a ray to the right. Starting j at the last point closes the outline. An empty list yields 1e9,
// which is outside everywhere.
Sdf Polygon(std::vector<std::pair<float, float>> pts) {
  return [pts = std::move(pts)](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    size_t n = pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      auto [ax, ay] = pts[j];
      auto [bx, by] = pts[i];
      float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
      float len = ex * ex + ey * ey;
      float t = len > 0 ? std::clamp((wx * ex + wy * ey) / len, 0.0f, 1.0f) : 0.0f;
      d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
      // The half-open comparison counts a vertex shared by two edges once. It also rejects
      // horizontal edges before the division by ey is reached.
      if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return Polygon({{ax, ay}, {bx, by}, {cx, cy}});
}

Sdf Capsule(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
    float len = ex * ex + ey * ey;
    // With both ends at the same point len is 0; t = 0 avoids the division and the capsule becomes
    // a disc.
    float t = len > 0 ? std::clamp((wx * ex + wy * ey) / len, 0.0f, 1.0f) : 0.0f;
    return std::hypot(wx - ex * t, wy - ey * t) - r;
  };
}

Sdf Union(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// An empty list gives 1e9 at each point, so drawing it leaves the canvas as it was.
Sdf Union(std::vector<Sdf> parts) {
  return [parts = std::move(parts)](float x, float y) {
    float d = 1e9f;
    for (const Sdf& p : parts) d = std::min(d, p(x, y));
    return d;
  };
}

// Negating b turns it inside out, and the maximum keeps points that are inside a and outside b.
Sdf Subtract(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Shifting the distance moves the outline outward by d, or inward when d is negative.
Sdf Grow(Sdf a, float d) {
  return [a = std::move(a), d](float x, float y) { return a(x, y) - d; };
}

Sdf Star(float cx, float cy, float r, float inner, int points, float turn) {
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between the outer and inner radius, half a point apart: 5 points give 10
    // vertices at 36 degree steps. The start at -90 degrees is upward because y grows downward.
    float ang = -kPi / 2 + turn + static_cast<float>(i) * kPi / static_cast<float>(points);
    float rr = i % 2 == 0 ? r : r * inner;
    pts.emplace_back(cx + std::cos(ang) * rr, cy + std::sin(ang) * rr);
  }
  return Polygon(std::move(pts));
}

Sdf Heart(float cx, float cy, float r) {
  // Two circles over a point, the classic construction.
  float lobe = r * 0.52f;
  Sdf left = Circle(cx - r * 0.45f, cy - r * 0.25f, lobe);
  Sdf right = Circle(cx + r * 0.45f, cy - r * 0.25f, lobe);
  Sdf tip = Polygon({{cx - r * 0.93f, cy - r * 0.08f}, {cx + r * 0.93f, cy - r * 0.08f}, {cx, cy + r * 0.95f}});
  return Union({left, right, tip});
}

// Stops must be in ascending order of position. Beyond either end the end colour holds, and two
// stops at one position make a hard step.
Rgba Ramp(const Stops& stops, float t) {
  if (stops.empty()) return {};
  if (t <= stops.front().first) return stops.front().second;
  for (size_t k = 0; k + 1 < stops.size(); ++k) {
    if (t <= stops[k + 1].first) {
      float span = stops[k + 1].first - stops[k].first;
      float u = span > 0 ? (t - stops[k].first) / span : 1.0f;
      u = u * u * (3.0f - 2.0f * u);
      return Mix(stops[k].second, stops[k + 1].second, u);
    }
  }
  return stops.back().second;
}

// ---- canvas ----

Canvas::Canvas(int width, int height) : img(width, height) { img.Fill({0, 0, 0, 1}); }

void Canvas::Gradient(const Stops& stops) {
  float px = Px();
  for (int y = 0; y < Hpx(); ++y) {
    Rgba c = Ramp(stops, (static_cast<float>(y) + 0.5f) * px);
    for (int x = 0; x < Wpx(); ++x) {
      float* p = img.At(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 1.0f;
    }
  }
}

void Canvas::Paint(const Shader& shader) { Paint(shader, {0, 0, 1, H()}); }

void Canvas::Paint(const Shader& shader, Box box) {
  float px = Px();
  int x0 = std::max(0, static_cast<int>(box.x0 * Wpx())), x1 = std::min(Wpx(), static_cast<int>(std::ceil(box.x1 * Wpx())));
  // Vertical positions are scaled by the width as well: y1 = 1.5 on a canvas 400 pixels wide ends
  // at row 600, then is clipped to the height.
  int y0 = std::max(0, static_cast<int>(box.y0 * Wpx())), y1 = std::min(Hpx(), static_cast<int>(std::ceil(box.y1 * Wpx())));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgba c = shader((static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px);
      float* p = img.At(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 1.0f;
    }
}

void Canvas::Shape(const Sdf& sdf, Box b, const Rgba& c, float alpha) {
  Shape(sdf, b, [&c](float, float) { return c; }, alpha);
}

// Samples the distance inside the bounds, so a shape reaching well past its box is cut off there.
// The box is widened by a pixel or two to leave room for the soft edge.
void Canvas::Shape(const Sdf& sdf, Box b, const Shader& shader, float alpha) {
  float px = Px(), inv = static_cast<float>(Wpx());
  int x0 = std::max(0, static_cast<int>(std::floor(b.x0 * inv)) - 1);
  int x1 = std::min(Wpx(), static_cast<int>(std::ceil(b.x1 * inv)) + 2);
  int y0 = std::max(0, static_cast<int>(std::floor(b.y0 * inv)) - 1);
  int y1 = std::min(Hpx(), static_cast<int>(std::ceil(b.y1 * inv)) + 2);
  for (int y = y0; y < y1; ++y) {
    float fy = (static_cast<float>(y) + 0.5f) * px;
    for (int x = x0; x < x1; ++x) {
      float fx = (static_cast<float>(x) + 0.5f) * px;
      float d = sdf(fx, fy) * inv;
      if (d >= 0.5f) continue;
      // Coverage falls linearly over one pixel centred on the outline: a pixel centre 0.2 pixels
      // outside gets 0.3, one right on the outline 0.5.
      float cover = d <= -0.5f ? 1.0f : 0.5f - d;
      Rgba c = shader(fx, fy);
      img.Blend(x, y, c, cover * alpha);
    }
  }
}

// Needs no blur buffer: the distance itself is turned into softness, running from full strength at
// soft inside the outline to nothing at soft outside, with half on the outline. The bounds are
// those of the unshifted shape.
void Canvas::ShapeShadow(const Sdf& sdf, Box b, float dx, float dy, float soft, float alpha) {
  float pad = soft * 1.5f;
  Box sb{b.x0 + dx - pad, b.y0 + dy - pad, b.x1 + dx + pad, b.y1 + dy + pad};
  float px = Px(), inv = static_cast<float>(Wpx());
  int x0 = std::max(0, static_cast<int>(sb.x0 * inv)), x1 = std::min(Wpx(), static_cast<int>(std::ceil(sb.x1 * inv)));
  int y0 = std::max(0, static_cast<int>(sb.y0 * inv)), y1 = std::min(Hpx(), static_cast<int>(std::ceil(sb.y1 * inv)));
  for (int y = y0; y < y1; ++y) {
    // Subtracting the offset from the sample point moves the shadow by plus that offset.
    float fy = (static_cast<float>(y) + 0.5f) * px - dy;
    for (int x = x0; x < x1; ++x) {
      float fx = (static_cast<float>(x) + 0.5f) * px - dx;
      float d = sdf(fx, fy);
      float a = 1.0f - SmoothStep(-soft, soft, d);
      img.Blend(x, y, {0.05f, 0.05f, 0.12f, 1.0f}, a * alpha);
    }
  }
}

void Canvas::Glow(float cx, float cy, float radius, const Rgba& c, float strength) {
  float px = Px(), inv = static_cast<float>(Wpx());
  int x0 = std::max(0, static_cast<int>((cx - radius) * inv)), x1 = std::min(Wpx(), static_cast<int>((cx + radius) * inv) + 1);
  int y0 = std::max(0, static_cast<int>((cy - radius) * inv)), y1 = std::min(Hpx(), static_cast<int>((cy + radius) * inv) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float d = std::hypot((static_cast<float>(x) + 0.5f) * px - cx, (static_cast<float>(y) + 0.5f) * px - cy) / radius;
      if (d >= 1.0f) continue;
      // Squared falloff: halfway to the radius the light is a quarter of its strength.
      float f = (1.0f - d) * (1.0f - d) * strength;
      img.AddLight(x, y, c, f);
    }
  img.Clamp();
}

// Evaluates the curve once per column and measures coverage vertically rather than at right angles
// to the slope. A curve below the bottom edge leaves its column empty.
void Canvas::Terrain(const std::function<float(float)>& top, const Shader& shader, float alpha) {
  float px = Px(), inv = static_cast<float>(Wpx());
  for (int x = 0; x < Wpx(); ++x) {
    float fx = (static_cast<float>(x) + 0.5f) * px;
    float t = top(fx);
    int start = std::max(0, static_cast<int>(t * inv) - 1);
    for (int y = start; y < Hpx(); ++y) {
      float fy = (static_cast<float>(y) + 0.5f) * px;
      float d = (t - fy) * inv;
      if (d >= 0.5f) continue;
      float cover = d <= -0.5f ? 1.0f : 0.5f - d;
      img.Blend(x, y, shader(fx, fy), cover * alpha);
    }
  }
}

void Canvas::Place(const Image& src, float x, float y, float opacity) {
  img.Composite(src, static_cast<int>(std::lround(x * Wpx())), static_cast<int>(std::lround(y * Wpx())), opacity);
}

// ---- emoji ----

void DrawEmoji(Canvas& canvas, EmojiFont& font, char32_t codePoint, float cx, float cy, float size,
               const EmojiStyle& style) {
  const Glyph* g = font.Get(codePoint);
  if (!g || size <= 0.0f) return;
  const float unit = static_cast<float>(canvas.Wpx());
  // Canvas pixels per glyph pixel: size 0.25 on a 512 pixel canvas with an extent of 128 gives 1.
  float scale = size * unit / g->Extent();

  // Shrinking by more than a little goes through an area-averaged copy first, so the cubic
  // sampler never skips source pixels.
  const Image* src = &g->bitmap;
  Image reduced;
  float srcCx = g->CenterX(), srcCy = g->CenterY();
  if (scale < 0.8f) {
    int rw = std::max(1, static_cast<int>(std::lround(g->bitmap.Width() * scale)));
    int rh = std::max(1, static_cast<int>(std::lround(g->bitmap.Height() * scale)));
    reduced = g->bitmap.Resampled(0, 0, static_cast<float>(g->bitmap.Width()), static_cast<float>(g->bitmap.Height()), rw, rh);
    float fx = static_cast<float>(rw) / static_cast<float>(g->bitmap.Width());
    float fy = static_cast<float>(rh) / static_cast<float>(g->bitmap.Height());
    srcCx *= fx;
    srcCy *= fy;
    // The reduced copy already contains most of the shrinking, so the centre and the scale are
    // restated in its pixels: a scale of 0.5 on a 136 pixel bitmap makes a 68 pixel copy and
    // leaves a scale of 1.
    scale /= fx;
    src = &reduced;
  }
  const float sx = scale, sy = scale * style.squashY;

  // The destination patch: the rotated visible box plus room for the shadow and the glow.
  const float full = size * unit / g->Extent();  // destination pixels per glyph pixel
  float halfW = 0.5f * static_cast<float>(g->x1 - g->x0) * full;
  float halfH = 0.5f * static_cast<float>(g->y1 - g->y0) * full * style.squashY;
  // The half diagonal fits the box at any turn; three pixels are added as a margin.
  float radius = std::hypot(halfW, halfH) + 3.0f;
  float dcx = cx * unit, dcy = cy * unit;
  int ox = static_cast<int>(std::floor(dcx - radius)), oy = static_cast<int>(std::floor(dcy - radius));
  int pw = static_cast<int>(std::ceil(dcx + radius)) - ox, ph = static_cast<int>(std::ceil(dcy + radius)) - oy;
  Image patch(pw, ph);
  float ang = style.turn * kPi / 180.0f;
  float ca = std::cos(ang), sa = std::sin(ang);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      float dx = static_cast<float>(ox + x) + 0.5f - dcx, dy = static_cast<float>(oy + y) + 0.5f - dcy;
      // Undo the turn, then the scale, then the mirror.
      float rx = ca * dx + sa * dy, ry = -sa * dx + ca * dy;
      float ux = rx / sx, uy = ry / sy;
      // Mirroring last in this inverse mapping means the glyph is mirrored first and then turned,
      // so a turn stays clockwise for flipped glyphs.
      if (style.flip) ux = -ux;
      src->SampleCubic(srcCx + ux, srcCy + uy, patch.At(x, y));
    }

  if (style.crisp && full > 1.25f) {
    // An enlarged bitmap has outlines as wide as the enlargement; pull the alpha edge back to
    // about a pixel and lift the detail that the interpolation softened.
    float k = std::min(full, 3.0f) * 0.85f;
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        float* p = patch.At(x, y);
        float a = p[3];
        if (a <= 0.0f || a >= 0.999f) continue;
        // With full = 2, k is 1.7 and an alpha of 0.3 drops to 0.16, while 0.5 stays put. Colours
        // are premultiplied, so they are scaled by the same ratio below.
        float na = Clamp01((a - 0.5f) * k + 0.5f);
        float f = na / a;
        for (int c = 0; c < 3; ++c) p[c] *= f;
        p[3] = na;
      }
    patch.Unsharpen(0.45f * full, 0.55f);
  }
  if (style.tint.r != 1.0f || style.tint.g != 1.0f || style.tint.b != 1.0f) patch.Multiply(style.tint);

  const float glyphPx = size * unit;
  // Halo, shadow and glyph go down in this order, so the glyph ends up on top. The halo takes its
  // shape from the blurred alpha and its colour from the style.
  if (style.glow > 0.0f) {
    Image halo = patch.Blurred(glyphPx * 0.08f);
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        float a = halo.At(x, y)[3];
        canvas.img.AddLight(ox + x, oy + y, style.glowColor, Clamp01(a * 1.6f) * style.glow);
      }
    canvas.img.Clamp();
  }
  if (style.shadow > 0.0f) {
    Image shade(pw, ph);
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) shade.At(x, y)[3] = patch.At(x, y)[3];
    shade = shade.Blurred(std::max(1.0f, glyphPx * 0.035f));
    int sdx = static_cast<int>(std::lround(style.shadowDx * glyphPx));
    int sdy = static_cast<int>(std::lround(style.shadowDy * glyphPx));
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        float a = shade.At(x, y)[3] * style.shadow * style.opacity;
        canvas.img.Blend(ox + x + sdx, oy + y + sdy, {0.04f, 0.04f, 0.12f, 1.0f}, a);
      }
  }
  canvas.img.Composite(patch, ox, oy, style.opacity);
}

}  // namespace pics
