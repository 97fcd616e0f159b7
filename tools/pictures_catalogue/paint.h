#pragma once
// Drawing on a picture: anti-aliased shapes from signed distances, gradients, soft light,
// value noise, and emoji glyphs placed, scaled, turned and shaded. Coordinates are in units of
// the picture width: x runs 0..1 from the left, y 0..Height() from the top, so one layout
// serves any resolution of the same aspect.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "emoji_font.h"
#include "image.h"

namespace pics {

// Distance to a shape's outline in picture units, negative inside.
using Sdf = std::function<float(float x, float y)>;
// The colour of a point, for fills that vary over a shape.
using Shader = std::function<Rgba(float x, float y)>;

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline Box Around(float cx, float cy, float r) { return {cx - r, cy - r, cx + r, cy + r}; }

// A small, fast generator with a fixed sequence for a seed on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next();
  float Uniform();  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state;
};

// Smooth value noise in 0..1 (period-free); Fbm adds octaves of it.
float ValueNoise(float x, float y, uint32_t seed);
float Fbm(float x, float y, int octaves, uint32_t seed);

// ---- shapes ----
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf RoundRect(float x0, float y0, float x1, float y1, float radius);
Sdf Triangle(float ax, float ay, float bx, float by, float cx, float cy);
// A thick segment with round ends.
Sdf Capsule(float ax, float ay, float bx, float by, float r);
// A closed polygon (any winding).
Sdf Polygon(std::vector<std::pair<float, float>> points);
Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> parts);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf a, float d);
// A five-pointed star (outer radius r, inner radius r × inner) with a point up.
Sdf Star(float cx, float cy, float r, float inner = 0.45f, int points = 5, float turn = 0.0f);
Sdf Heart(float cx, float cy, float r);

// A gradient through (position, colour) stops with smooth steps between them.
using Stops = std::vector<std::pair<float, Rgba>>;
Rgba Ramp(const Stops& stops, float t);

class Canvas {
 public:
  Canvas(int width, int height);

  Image img;
  int Wpx() const { return img.Width(); }
  int Hpx() const { return img.Height(); }
  float H() const { return static_cast<float>(img.Height()) / static_cast<float>(img.Width()); }
  float Px() const { return 1.0f / static_cast<float>(img.Width()); }

  void Fill(const Rgba& c) { img.Fill(c); }
  // Vertical gradient over the whole canvas, stops at y in picture units.
  void Gradient(const Stops& stops);
  // Paints every pixel of the box with the shader (opaque, replaces what is there).
  void Paint(const Shader& shader);
  void Paint(const Shader& shader, Box box);
  // Source-over fill of a shape; the shader form colours each pixel.
  void Shape(const Sdf& sdf, Box bounds, const Rgba& c, float alpha = 1.0f);
  void Shape(const Sdf& sdf, Box bounds, const Shader& shader, float alpha = 1.0f);
  // A soft shadow of a shape: the shape offset and blurred by roughly `soft` units.
  void ShapeShadow(const Sdf& sdf, Box bounds, float dx, float dy, float soft, float alpha);
  // Additive light that fades from strength at the centre to nothing at radius.
  void Glow(float cx, float cy, float radius, const Rgba& c, float strength);
  // Everything below the curve y = top(x).
  void Terrain(const std::function<float(float)>& top, const Shader& shader, float alpha = 1.0f);
  // Composites a premultiplied image with its top-left corner at (x, y) units.
  void Place(const Image& src, float x, float y, float opacity = 1.0f);
};

struct EmojiStyle {
  float turn = 0.0f;         // degrees, clockwise
  bool flip = false;         // mirrored left to right
  float opacity = 1.0f;
  Rgba tint{1, 1, 1, 1};     // multiplies the glyph's colours (night scenes darken with it)
  float shadow = 0.22f;      // strength of the soft drop shadow (0 = none)
  float shadowDx = 0.0f, shadowDy = 0.05f;  // offset as a fraction of the glyph's size
  float glow = 0.0f;         // strength of a halo of glowColor around the glyph
  Rgba glowColor{1.0f, 0.9f, 0.5f, 1.0f};
  bool crisp = true;         // re-sharpen the outline after enlarging
  float squashY = 1.0f;      // vertical scale relative to the horizontal one
};

// Draws a glyph with its visible box centred at (cx, cy) and its larger side `size` units long.
// A missing glyph is reported by the font and draws nothing.
void DrawEmoji(Canvas& canvas, EmojiFont& font, char32_t codePoint, float cx, float cy, float size,
               const EmojiStyle& style = {});

}  // namespace pics
