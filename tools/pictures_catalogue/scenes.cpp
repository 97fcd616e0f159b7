/*
 * Paints picture layers on a canvas: skies, weather, land, water, buildings, poster patterns and
 * glyph props. Later calls cover earlier ones, so a scene is built from back to front, and Sky,
 * Tablecloth and Poster must come first because they repaint the whole canvas. The time of day
 * reaches most fixed colours through Lit, while glyphs get the milder EmojiTint. Scattered details
 * come from an Rng created inside the function from its arguments, so equal arguments repeat a
 * layout and an added draw moves the details that follow. The Hills curves serve both to fill the
 * land and to place plants on it.
 */
#include "scenes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pics {

namespace {

constexpr float kPi = 3.14159265358979f;

float Luma(const Rgba& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Fades toward the grey of equal brightness first, then multiplies, then adds, so the added tone
// is not weakened by the multiplier and even black gets some of it. Results are clamped and alpha
// is passed through.
Rgba Grade(const Rgba& c, float desat, Rgba mul, Rgba add) {
  float l = Luma(c);
  Rgba g = Mix(c, {l, l, l, c.a}, desat);
  return {Clamp01(g.r * mul.r + add.r), Clamp01(g.g * mul.g + add.g), Clamp01(g.b * mul.b + add.b), c.a};
}

}  // namespace

// The colours and limits are captured by value, so the returned shader may outlive the call. y0
// and y1 are absolute picture positions, not fractions of the shape being filled.
Shader Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return Mix(top, bottom, SmoothStep(y0, y1, y)); };
}

// ---- light ----

Rgba Lit(const Rgba& c, Time t) {
  switch (t) {
    case Time::Day: return c;
    case Time::Dawn: return Grade(c, 0.05f, {1.0f, 0.86f, 0.86f, 1}, {0.07f, 0.03f, 0.05f, 0});
    case Time::Sunset: return Grade(c, 0.12f, {1.0f, 0.70f, 0.55f, 1}, {0.10f, 0.02f, 0.02f, 0});
    case Time::Dusk: return Grade(c, 0.25f, {0.52f, 0.46f, 0.72f, 1}, {0.06f, 0.02f, 0.09f, 0});
    // White is unchanged by the fade to grey, so it becomes 0.28, 0.35, 0.66 here: the brightest
    // night surface is a mid blue.
    case Time::Night: return Grade(c, 0.35f, {0.26f, 0.32f, 0.58f, 1}, {0.02f, 0.03f, 0.08f, 0});
    case Time::Overcast: return Grade(c, 0.45f, {0.84f, 0.87f, 0.92f, 1}, {0.02f, 0.02f, 0.03f, 0});
    case Time::Winter: return Grade(c, 0.25f, {0.95f, 0.98f, 1.0f, 1}, {0.04f, 0.05f, 0.07f, 0});
  }
  return c;
}

Rgba Lit(const char* hex, Time t) { return Lit(Hex(hex), t); }

// A plain multiplier, much gentler than Lit: at night red keeps 0.60 against 0.26 there, so glyphs
// stay readable against the darkened scene.
Rgba EmojiTint(Time t) {
  switch (t) {
    case Time::Day: return {1, 1, 1, 1};
    case Time::Dawn: return {1.0f, 0.94f, 0.93f, 1};
    case Time::Sunset: return {1.0f, 0.86f, 0.76f, 1};
    case Time::Dusk: return {0.80f, 0.74f, 0.92f, 1};
    case Time::Night: return {0.60f, 0.64f, 0.90f, 1};
    case Time::Overcast: return {0.88f, 0.90f, 0.94f, 1};
    case Time::Winter: return {0.96f, 0.98f, 1.0f, 1};
  }
  return {1, 1, 1, 1};
}

// ---- sky ----

void Sky(Canvas& c, Time t, float h) {
  // Stop positions are fractions of h, so the palest colour lands on the horizon however high it
  // is. Rows below h keep that last colour until land or water covers them.
  switch (t) {
    case Time::Day:
      c.Gradient({{0.0f, Hex("#2f7fdc")}, {h * 0.6f, Hex("#6fb3f2")}, {h, Hex("#d4ecff")}});
      break;
    case Time::Dawn:
      c.Gradient({{0.0f, Hex("#5a6fc7")}, {h * 0.45f, Hex("#b99ad6")}, {h * 0.8f, Hex("#f7b3bd")}, {h, Hex("#ffe0b0")}});
      break;
    case Time::Sunset:
      c.Gradient({{0.0f, Hex("#2e3285")}, {h * 0.35f, Hex("#7a4598")}, {h * 0.65f, Hex("#e0607e")},
                  {h * 0.88f, Hex("#ff9a55")}, {h, Hex("#ffd37a")}});
      break;
    case Time::Dusk:
      c.Gradient({{0.0f, Hex("#141a4d")}, {h * 0.5f, Hex("#4b3784")}, {h * 0.85f, Hex("#b5608f")}, {h, Hex("#e9908f")}});
      break;
    case Time::Night:
      c.Gradient({{0.0f, Hex("#050a24")}, {h * 0.55f, Hex("#0f1a4c")}, {h, Hex("#2b3474")}});
      break;
    case Time::Overcast:
      c.Gradient({{0.0f, Hex("#7d8ea6")}, {h * 0.6f, Hex("#aab7c7")}, {h, Hex("#d6dce4")}});
      break;
    case Time::Winter:
      c.Gradient({{0.0f, Hex("#7fb3e6")}, {h * 0.6f, Hex("#c3def4")}, {h, Hex("#f1f7fc")}});
      break;
  }
}

void Stars(Canvas& c, uint32_t seed, int count, float yMax, float brightness) {
  Rng rnd(seed * 7919u + 13u);
  for (int i = 0; i < count; ++i) {
    float x = rnd.Uniform(), y = rnd.Uniform() * yMax;
    // Cubing the random number makes small stars common: a draw of 0.5 adds about 0.0004 to the
    // base 0.0012, while the maximum adds 0.0035.
    float size = 0.0012f + std::pow(rnd.Uniform(), 3.0f) * 0.0035f;
    Rgba tone = Mix(Hex("#cdd8ff"), Hex("#fff2c4"), rnd.Uniform());
    float bright = (0.45f + 0.55f * rnd.Uniform()) * brightness;
    c.Shape(Circle(x, y, size), Around(x, y, size + 0.004f), tone, bright);
    // The threshold needs a draw above about 0.77, so roughly a quarter of the stars get the halo
    // and twinkle. No random numbers are drawn in this branch, so changing the threshold leaves
    // the other stars in place.
    if (size > 0.0028f) {
      c.Glow(x, y, size * 7.0f, tone, 0.22f * bright);
      // A four-point twinkle on the brightest ones.
      c.Shape(Star(x, y, size * 4.0f, 0.18f, 4), Around(x, y, size * 4.2f), tone, 0.55f * bright);
    }
  }
}

// The glow goes down first and the disc last, so the disc covers the centre of the light. The rays
// start at 1.35 r, leaving a gap around the disc, and end at 1.75 r plus the 0.09 r round tip,
// inside the 1.9 r bounds.
void Sun(Canvas& c, float x, float y, float r, bool rays) {
  c.Glow(x, y, r * 4.2f, Hex("#ffd98a"), 0.55f);
  if (rays)
    for (int k = 0; k < 12; ++k) {
      float a = static_cast<float>(k) * kPi / 6.0f;
      float ax = x + std::cos(a) * r * 1.35f, ay = y + std::sin(a) * r * 1.35f;
      float bx = x + std::cos(a) * r * 1.75f, by = y + std::sin(a) * r * 1.75f;
      c.Shape(Capsule(ax, ay, bx, by, r * 0.09f), Around(x, y, r * 1.9f), Hex("#ffd95e"));
    }
  c.Shape(Circle(x, y, r), Around(x, y, r), Vertical(Hex("#fff3a0"), Hex("#ffc23a"), y - r, y + r));
}

void SettingSun(Canvas& c, float x, float y, float r) {
  c.Glow(x, y, r * 5.0f, Hex("#ff9f5a"), 0.6f);
  c.Shape(Circle(x, y, r), Around(x, y, r), Vertical(Hex("#fff0a0"), Hex("#ff8a3c"), y - r, y + r));
}

void Moon(Canvas& c, float x, float y, float r, bool crescent) {
  c.Glow(x, y, r * 3.4f, Hex("#6f7fb8"), 0.45f);
  if (crescent) {
    // The cutting circle sits up and to the right, leaving the lower left lit. Its centre is about
    // 0.63 r away and its radius 0.85 r, so it reaches 0.22 r past the moon's centre and the
    // crescent is about 0.78 r thick at its widest.
    Sdf moon = Subtract(Circle(x, y, r), Circle(x + r * 0.55f, y - r * 0.3f, r * 0.85f));
    c.Shape(moon, Around(x, y, r), Hex("#fdf4d6"));
  } else {
    c.Shape(Circle(x, y, r), Around(x, y, r), Vertical(Hex("#fffbe8"), Hex("#f1e3b5"), y - r, y + r));
    // Soft, scattered maria: never two alike in a row, so the disc does not read as a face.
    const float maria[][3] = {{0.32f, -0.34f, 0.2f}, {-0.3f, 0.18f, 0.16f}, {0.12f, 0.46f, 0.11f}, {-0.5f, -0.16f, 0.09f}, {0.46f, 0.2f, 0.07f}};
    for (const auto& m : maria) {
      // Table entries are x offset, y offset and radius as fractions of r; offset length plus
      // radius has to stay below 1 to keep a patch on the disc.
      float cx = x + m[0] * r, cy = y + m[1] * r, cr = m[2] * r;
      c.Shape(Circle(cx, cy, cr), Around(cx, cy, cr), Hex("#eadcae"), 0.45f);
    }
  }
}

// Three overlapping discs on a rounded bar make one shape, so a translucent cloud shows no darker
// overlaps, as separately blended parts would. s scales the offsets and sizes together around (x,
// y).
void Cloud(Canvas& c, float x, float y, float s, Time t, float alpha) {
  Sdf shape = Union({Circle(x - 0.06f * s, y + 0.01f * s, 0.045f * s), Circle(x, y - 0.02f * s, 0.06f * s),
                     Circle(x + 0.07f * s, y + 0.005f * s, 0.045f * s),
                     RoundRect(x - 0.1f * s, y, x + 0.11f * s, y + 0.05f * s, 0.025f * s)});
  Box b{x - 0.12f * s, y - 0.09f * s, x + 0.13f * s, y + 0.06f * s};
  Rgba top, bottom;
  switch (t) {
    // Night is the one case that also thins the cloud, to 0.8 of the alpha passed in.
    case Time::Night: top = Hex("#343a6e"); bottom = Hex("#262a55"); alpha *= 0.8f; break;
    case Time::Dusk: top = Hex("#b68ab8"); bottom = Hex("#7c5f9a"); break;
    case Time::Sunset: top = Hex("#ffd0b0"); bottom = Hex("#e58a9a"); break;
    case Time::Dawn: top = Hex("#fff2f0"); bottom = Hex("#f2c0cc"); break;
    case Time::Overcast: top = Hex("#e4e8ee"); bottom = Hex("#a9b3c2"); break;
    // Day and Winter share these colours.
    default: top = Hex("#ffffff"); bottom = Hex("#dbe4f2"); break;
  }
  c.Shape(shape, b, Vertical(top, bottom, b.y0, b.y1), alpha);
}

void Clouds(Canvas& c, uint32_t seed, int count, float y0, float y1, Time t, float scale) {
  Rng rnd(seed * 31u + 5u);
  for (int i = 0; i < count; ++i) {
    // One cloud per equal slot, jittered inside the slot, avoids bunching: with 4 clouds the
    // second falls between 1.15/4 = 0.29 and 1.85/4 = 0.46.
    float x = (static_cast<float>(i) + rnd.Range(0.15f, 0.85f)) / static_cast<float>(count);
    float y = rnd.Range(y0, y1);
    Cloud(c, x, y, scale * rnd.Range(0.7f, 1.15f), t);
  }
}

void Aurora(Canvas& c, uint32_t seed, float y) {
  float px = c.Px();
  for (int iy = 0; iy < c.Hpx(); ++iy) {
    float fy = (static_cast<float>(iy) + 0.5f) * px;
    if (fy < y - 0.5f || fy > y + 0.12f) continue;
    for (int ix = 0; ix < c.Wpx(); ++ix) {
      float fx = (static_cast<float>(ix) + 0.5f) * px;
      // The curtain's lower edge depends on fx alone, because the noise is sampled along the fixed
      // row 0.5; that makes it a curve across the picture.
      float edge = y + 0.07f * std::sin(fx * 5.5f + static_cast<float>(seed)) + 0.05f * (Fbm(fx * 3.0f, 0.5f, 3, seed) - 0.5f);
      float d = fy - edge;
      // Above the edge the light fades slowly, to 37% after 0.2, and below it the same drop takes
      // just 0.018, which gives the sharp lower hem.
      float v = d < 0 ? std::exp(d / 0.2f) : std::exp(-d / 0.018f);
      // Noise stretched by 46 across and 1.5 down reads as vertical rays.
      float streak = 0.55f + 0.45f * ValueNoise(fx * 46.0f, fy * 1.5f, seed + 9u);
      // The last factor brings the light to zero at y - 0.5, where the row test above stops
      // drawing, so no seam shows at the top.
      float k = v * streak * 0.85f * SmoothStep(y - 0.5f, y - 0.25f, fy);
      // Green at the hem turns violet with height, fully so 0.35 above the edge.
      Rgba col = Mix(Hex("#3dffa8"), Hex("#9b6bff"), Clamp01(-d / 0.35f));
      c.img.AddLight(ix, iy, col, k);
    }
  }
  c.img.Clamp();
}

// Works from the outer band inward, and a width of 0.12 gives bands of 0.02. The bands are
// complete rings, so land drawn afterwards, or the picture's edge, has to hide the lower half.
void Rainbow(Canvas& c, float cx, float cy, float r, float width, float alpha) {
  const char* bands[] = {"#ff4d4d", "#ff9a3d", "#ffe14d", "#5fd35f", "#4da6ff", "#8a5cff"};
  float bw = width / 6.0f;
  for (int i = 0; i < 6; ++i) {
    float outer = r - bw * static_cast<float>(i);
    Sdf ring = Subtract(Circle(cx, cy, outer), Circle(cx, cy, outer - bw));
    c.Shape(ring, Around(cx, cy, outer), Hex(bands[i]), alpha);
  }
}

void Snowfall(Canvas& c, uint32_t seed, int count, float y0, float y1) {
  Rng rnd(seed * 131u + 3u);
  for (int i = 0; i < count; ++i) {
    // Squaring favours small flakes: a draw of 0.5 gives a radius of 0.00475 in a range of 0.003
    // to 0.01.
    float x = rnd.Uniform(), y = rnd.Range(y0, y1), r = 0.003f + std::pow(rnd.Uniform(), 2.0f) * 0.007f;
    c.Shape(Circle(x, y, r), Around(x, y, r), Hex("#ffffff"), 0.65f + 0.35f * rnd.Uniform());
  }
}

void RainStreaks(Canvas& c, uint32_t seed, int count, float y0, float y1) {
  Rng rnd(seed * 17u + 11u);
  for (int i = 0; i < count; ++i) {
    float x = rnd.Uniform(), y = rnd.Range(y0, y1), len = rnd.Range(0.02f, 0.04f);
    // The lower end is shifted left by a quarter of the length, so the streaks slant; the bounds
    // extend to the left to match.
    c.Shape(Capsule(x, y, x - len * 0.25f, y + len, 0.0018f), {x - len, y - 0.01f, x + 0.01f, y + len + 0.01f},
            Hex("#eaf2ff"), 0.55f);
  }
}

void Fireflies(Canvas& c, uint32_t seed, int count, float y0, float y1) {
  Rng rnd(seed * 19u + 1u);
  for (int i = 0; i < count; ++i) {
    float x = rnd.Uniform(), y = rnd.Range(y0, y1), r = rnd.Range(0.004f, 0.008f);
    c.Glow(x, y, r * 4.0f, Hex("#c8e04a"), 0.6f);
    // The core is 0.4 r inside a glow of 4 r, drawn second so that the light does not wash over
    // it.
    c.Shape(Circle(x, y, r * 0.4f), Around(x, y, r), Hex("#ffffa0"));
  }
}

void Firework(Canvas& c, float x, float y, float r, const Rgba& color, uint32_t seed) {
  Rng rnd(seed);
  c.Glow(x, y, r * 1.3f, color, 0.35f);
  // 18 to 23 trails. The angle step is divided by n, so they fill the circle evenly whatever the
  // count.
  int n = 18 + rnd.Below(6);
  for (int k = 0; k < n; ++k) {
    float a = static_cast<float>(k) * 2.0f * kPi / static_cast<float>(n) + rnd.Range(-0.05f, 0.05f);
    float len = r * rnd.Range(0.8f, 1.0f);
    for (int s = 1; s <= 6; ++s) {
      float f = static_cast<float>(s) / 6.0f;
      // The sag grows with the square of the distance: 0.03 r halfway along the trail and 0.12 r
      // at its tip. The tip's glow below repeats the 0.12 r, so the two must change together.
      float px = x + std::cos(a) * len * f, py = y + std::sin(a) * len * f + f * f * r * 0.12f;
      float dr = r * 0.022f * (1.2f - 0.5f * f);
      // Beads go from white at the centre to the burst's colour at the tip, getting smaller and
      // fainter on the way.
      c.Shape(Circle(px, py, dr), Around(px, py, dr), Mix(Hex("#ffffff"), color, f), 0.95f - 0.3f * f);
    }
    float tx = x + std::cos(a) * len, ty = y + std::sin(a) * len + r * 0.12f;
    c.Glow(tx, ty, r * 0.09f, color, 0.5f);
  }
  c.Shape(Circle(x, y, r * 0.05f), Around(x, y, r * 0.05f), Hex("#ffffff"));
}

void Sparkles(Canvas& c, uint32_t seed, int count, Box area, const Rgba& color, float size) {
  Rng rnd(seed * 23u + 7u);
  for (int i = 0; i < count; ++i) {
    float x = rnd.Range(area.x0, area.x1), y = rnd.Range(area.y0, area.y1), s = size * rnd.Range(0.5f, 1.2f);
    c.Shape(Star(x, y, s, 0.22f, 4), Around(x, y, s), color, 0.9f);
    c.Glow(x, y, s * 2.0f, color, 0.25f);
  }
}

// ---- land ----

GroundLook GroundColors(Ground g, Time t) {
  // Entries are far, middle top, middle bottom, near top and near bottom. The return statement
  // fills the result in this order, so the rows below must keep it. The initial values equal the
  // Meadow row.
  const char* hex[5] = {"#8cc2b3", "#8cd166", "#5a9e47", "#75c757", "#478f3d"};
  switch (g) {
    case Ground::Meadow: hex[0] = "#8cc2b3"; hex[1] = "#8cd166"; hex[2] = "#5a9e47"; hex[3] = "#75c757"; hex[4] = "#478f3d"; break;
    case Ground::Spring: hex[0] = "#a9d9c6"; hex[1] = "#a8e27c"; hex[2] = "#6fbb55"; hex[3] = "#94d96b"; hex[4] = "#58a846"; break;
    case Ground::Autumn: hex[0] = "#c9a77a"; hex[1] = "#e6b552"; hex[2] = "#b9802f"; hex[3] = "#d69c3e"; hex[4] = "#9c6324"; break;
    case Ground::Snow: hex[0] = "#c4d8ee"; hex[1] = "#f6f9fd"; hex[2] = "#d3e1f1"; hex[3] = "#ffffff"; hex[4] = "#d7e4f3"; break;
    case Ground::Sand: hex[0] = "#e6bf86"; hex[1] = "#f3d39c"; hex[2] = "#dcae6a"; hex[3] = "#f8dda8"; hex[4] = "#daa862"; break;
    case Ground::Savanna: hex[0] = "#c8ad72"; hex[1] = "#dcc067"; hex[2] = "#b39440"; hex[3] = "#d6b558"; hex[4] = "#a58838"; break;
    case Ground::Jungle: hex[0] = "#4f9c7a"; hex[1] = "#43ad5e"; hex[2] = "#267a3f"; hex[3] = "#3aa453"; hex[4] = "#1f6b36"; break;
    case Ground::Farm: hex[0] = "#9cc9a0"; hex[1] = "#a9d66d"; hex[2] = "#72aa45"; hex[3] = "#93d15c"; hex[4] = "#5e9e3a"; break;
  }
  return {Lit(hex[0], t), Lit(hex[1], t), Lit(hex[2], t), Lit(hex[3], t), Lit(hex[4], t)};
}

// Smaller y is higher, so the sines are subtracted from farY. The seed shifts their phase: seed
// 100 leaves 3, a shift of 1.11. The curve stays within 1.6 farAmp of farY.
float Hills::Far(float x) const {
  float s = static_cast<float>(seed % 97u) * 0.37f;
  return farY - farAmp * std::sin(x * 5.1f + 0.6f + s) - 0.6f * farAmp * std::sin(x * 11.3f + 2.0f + s * 1.7f);
}

float Hills::Mid(float x) const {
  float s = static_cast<float>(seed % 89u) * 0.21f;
  // The seed picks one of seven summit positions from 0.3 to 0.7: seed 10 leaves 3, which puts the
  // summit at 0.5.
  float peak = 0.3f + 0.4f * static_cast<float>(seed % 7u) / 6.0f;
  // One bell-shaped hill, 1.8 midAmp high, with a ripple of 0.4 midAmp laid over it.
  return midY - midAmp * 1.8f * std::exp(-((x - peak) / 0.3f) * ((x - peak) / 0.3f)) + 0.4f * midAmp * std::sin(x * 7.0f + 1.0f + s);
}

// MeadowFlowers and GrassTufts call this for the ground height, so a change here moves the plants
// along with the slope that DrawNear fills.
float Hills::Near(float x) const {
  float s = static_cast<float>(seed % 83u) * 0.29f;
  return nearY - nearAmp * std::sin(x * 3.3f + 0.4f + s) - 0.4f * nearAmp * std::sin(x * 9.7f + s * 2.3f);
}

void Hills::DrawFar(Canvas& c, const GroundLook& g) const {
  // Capturing this and g without copying is fine because Terrain finishes with both functions
  // before it returns.
  c.Terrain([this](float x) { return Far(x); }, [&](float, float) { return g.far; });
}

void Hills::DrawMid(Canvas& c, const GroundLook& g) const {
  // The shading starts about level with the summit and spans a fixed 0.4, so it does not follow
  // the slope: lower ground is darker wherever it lies.
  float y0 = midY - midAmp * 2.0f;
  c.Terrain([this](float x) { return Mid(x); }, Vertical(g.midTop, g.midBottom, y0, y0 + 0.4f));
}

void Hills::DrawNear(Canvas& c, const GroundLook& g) const {
  float y0 = nearY - nearAmp;
  c.Terrain([this](float x) { return Near(x); }, Vertical(g.nearTop, g.nearBottom, y0, y0 + 0.45f));
}

// Picks leaf and trunk colours before applying the light. Meadow, Sand and Farm keep the initial
// greens. Snow sets the snow flag as well as pale leaves; bare and blossom are not set here, so a
// caller that wants them fills them in afterwards.
TreeLook TreeColors(Ground g, Time t) {
  TreeLook look;
  const char *l = "#5fae45", *d = "#35823a", *k = "#7d5334";
  switch (g) {
    case Ground::Spring: l = "#7ccb5c"; d = "#4e9e45"; break;
    case Ground::Autumn: l = "#f3a83c"; d = "#d0622a"; k = "#6d4528"; break;
    case Ground::Snow: l = "#f3f8fd"; d = "#bfd2e6"; k = "#6d4e3a"; look.snow = true; break;
    case Ground::Jungle: l = "#3fae50"; d = "#1d7035"; break;
    case Ground::Savanna: l = "#8cb552"; d = "#5a8a36"; k = "#6b4a2e"; break;
    default: break;
  }
  look.light = Lit(l, t);
  look.dark = Lit(d, t);
  look.trunk = Lit(k, t);
  return look;
}

// (x, gy) is the foot of the trunk, and a leafy tree reaches 2.9 r above it. The trunk goes in
// first and is covered at its top by the crown. A bare tree returns early, so it gets neither
// crown nor blossom.
void RoundTree(Canvas& c, float x, float gy, float r, const TreeLook& look, uint32_t seed) {
  c.Shape(RoundRect(x - r * 0.13f, gy - r * 1.4f, x + r * 0.13f, gy + r * 0.05f, r * 0.05f),
          {x - r * 0.2f, gy - r * 1.5f, x + r * 0.2f, gy + r * 0.1f}, look.trunk);
  if (look.bare) {
    // Forking branches, thinner at every fork, with a line of snow along each when wintry.
    Box b{x - r * 1.8f, gy - r * 3.4f, x + r * 1.8f, gy};
    // Held in a std::function and captured by reference so it can call itself. Angles are measured
    // from straight up. A start depth of 3 draws 1 + 2 + 4 + 8 = 15 limbs, so the three calls
    // below make 45; one more level would about double that.
    std::function<void(float, float, float, float, float, int)> branch = [&](float bx, float by, float ang, float len, float w, int depth) {
      float ex = bx + std::sin(ang) * len, ey = by - std::cos(ang) * len;
      c.Shape(Capsule(bx, by, ex, ey, w), b, look.trunk);
      // Limbs within 0.25 radians of upright carry no snow. The white line is raised by 0.7 w and
      // is thinner than the limb, so wood still shows beneath.
      if (look.snow && std::fabs(ang) > 0.25f) c.Shape(Capsule(bx, by - w * 0.7f, ex, ey - w * 0.7f, w * 0.55f), b, Hex("#ffffff"), 0.95f);
      if (depth == 0) return;
      // Forks are wider near the trunk: 0.60 at depth 3 and 0.48 at depth 1.
      float spread = 0.42f + 0.06f * static_cast<float>(depth);
      branch(ex, ey, ang - spread, len * 0.72f, w * 0.66f, depth - 1);
      branch(ex, ey, ang + spread * 0.85f, len * 0.68f, w * 0.66f, depth - 1);
    };
    // The branches start 0.1 r below the top of the trunk, so no gap shows at the joint.
    float top = gy - r * 1.3f;
    branch(x, top, -0.55f, r * 0.75f, r * 0.075f, 3);
    branch(x, top, 0.5f, r * 0.8f, r * 0.075f, 3);
    branch(x, top + r * 0.05f, 0.05f, r * 0.9f, r * 0.08f, 3);
    return;
  }
  Sdf crown = Union({Circle(x, gy - r * 1.9f, r), Circle(x - r * 0.62f, gy - r * 1.42f, r * 0.72f),
                     Circle(x + r * 0.62f, gy - r * 1.42f, r * 0.72f)});
  float top = gy - r * 2.9f;
  Box b{x - r * 1.4f, top, x + r * 1.4f, gy - r * 0.7f};
  Rgba l = look.light, d = look.dark;
  c.Shape(crown, b, [=](float, float y) { return Mix(l, d, SmoothStep(top, top + r * 2.3f, y)); });
  // A lighter lobe on the sunny side gives the crown some volume.
  c.Shape(Intersect(crown, Circle(x - r * 0.3f, gy - r * 2.2f, r * 0.6f)), b, Shade(l, 0.12f), 0.5f);
  if (look.snow) {
    // Intersecting with the crown keeps the snow inside its outline. The circles sit above and to
    // the left of the lobes, so the crown's underside keeps the leaf colour.
    Sdf cap = Intersect(crown, Union(Circle(x, gy - r * 2.15f, r * 0.95f), Circle(x - r * 0.65f, gy - r * 1.62f, r * 0.62f)));
    Sdf capCut = Intersect(cap, Circle(x + r * 0.62f, gy - r * 1.62f, r * 0.66f));
    c.Shape(Union(cap, capCut), b, Hex("#ffffff"), 0.92f);
  }
  // The blossom's alpha doubles as the switch: 0 means none.
  if (look.blossom.a > 0) {
    Rng rnd(seed * 977u + 3u);
    const float lobes[][3] = {{0.0f, -1.9f, 1.0f}, {-0.62f, -1.42f, 0.72f}, {0.62f, -1.42f, 0.72f}};
    for (int i = 0; i < 48; ++i) {
      const auto& lobe = lobes[i % 3];
      // The square root spreads blossoms evenly over a lobe instead of crowding its middle. The
      // 0.85 factor keeps centres at least 0.15 × 0.72 r = 0.108 r inside a small lobe's edge,
      // about the radius of the largest blossom.
      float a = rnd.Range(0, 2 * kPi), dd = std::sqrt(rnd.Uniform()) * r * lobe[2] * 0.85f;
      float px = x + lobe[0] * r + std::cos(a) * dd, py = gy + lobe[1] * r + std::sin(a) * dd;
      if (crown(px, py) > -r * 0.08f) continue;
      float pr = r * rnd.Range(0.07f, 0.11f);
      c.Shape(Circle(px, py, pr), Around(px, py, pr), look.blossom);
      // A small lighter spot up and to the left makes the blossom look round.
      c.Shape(Circle(px - pr * 0.3f, py - pr * 0.3f, pr * 0.35f), Around(px, py, pr), Shade(look.blossom, 0.45f), 0.8f);
    }
  }
}

void PineTree(Canvas& c, float x, float gy, float h, const TreeLook& look) {
  float w = h * 0.42f;
  c.Shape(RoundRect(x - w * 0.09f, gy - h * 0.2f, x + w * 0.09f, gy + h * 0.02f, w * 0.02f),
          {x - w * 0.2f, gy - h * 0.25f, x + w * 0.2f, gy + h * 0.05f}, look.trunk);
  for (int k = 0; k < 3; ++k) {
    float f = static_cast<float>(k);
    // Tiers run from the bottom up and overlap: in heights above the ground they span 0.12 h to
    // 0.54 h, 0.37 h to 0.74 h and 0.62 h to 0.94 h. Each is narrower than the one below, at 1,
    // 0.78 and 0.56 of w.
    float base = gy - h * (0.12f + 0.25f * f), apex = base - h * (0.42f - 0.05f * f), hw = w * (1.0f - 0.22f * f);
    Sdf tier = Grow(Triangle(x - hw, base, x + hw, base, x, apex), w * 0.03f);
    Box b{x - hw - 0.01f, apex - 0.01f, x + hw + 0.01f, base + 0.01f};
    // For a snowy look from TreeColors the leaf colours are nearly white, so fixed greens are used
    // for the needles. Lit with Day returns its input, so these greens don't change with the time
    // of day.
    Rgba l = look.snow ? Lit(Hex("#3f7d5c"), Time::Day) : look.light, d = look.snow ? Hex("#285a45") : look.dark;
    c.Shape(tier, b, [=](float px, float) { return Mix(l, d, SmoothStep(x - hw, x + hw, px)); });
    if (look.snow) {
      // Both the drop from the apex and the half width are 0.45 of the tier's, so the cap's sides
      // run along the tier's own sides.
      Sdf capTri = Triangle(x - hw * 0.45f, apex + (base - apex) * 0.45f, x + hw * 0.45f, apex + (base - apex) * 0.45f, x, apex);
      c.Shape(Grow(capTri, w * 0.03f), b, Hex("#ffffff"));
      c.Shape(Capsule(x - hw * 0.9f, base - 0.002f, x + hw * 0.9f, base - 0.002f, w * 0.05f), b, Hex("#f4f8fc"));
    }
  }
}

void MeadowFlowers(Canvas& c, const Hills& hills, uint32_t seed, int count, Time t) {
  Rng rnd(seed * 41u + 9u);
  const char* petals[] = {"#ff8cb4", "#ffe14d", "#ffffff", "#b48cff", "#ff9a5a"};
  for (int i = 0; i < count; ++i) {
    float x = rnd.Uniform();
    float top = hills.Near(x);
    // Starts 0.03 below the slope's edge and ends 0.02 above the bottom: with a height of 1.5 and
    // the ground at 1.2, flowers fall between 1.23 and 1.48.
    float y = top + 0.03f + rnd.Uniform() * (c.H() - top - 0.05f);
    float r = 0.006f + rnd.Uniform() * 0.008f;
    Rgba petal = Lit(petals[rnd.Below(5)], t);
    for (int k = 0; k < 5; ++k) {
      float a = static_cast<float>(k) * 2.0f * kPi / 5.0f;
      float px = x + std::cos(a) * r * 0.9f, py = y + std::sin(a) * r * 0.9f;
      // The five petals sit 72 degrees apart and overlap at the middle; the yellow centre drawn
      // after them hides where they meet.
      c.Shape(Circle(px, py, r * 0.6f), Around(px, py, r), petal);
    }
    c.Shape(Circle(x, y, r * 0.45f), Around(x, y, r), Lit("#ffbf26", t));
  }
}

void GrassTufts(Canvas& c, const Hills& hills, uint32_t seed, int count, const Rgba& color) {
  Rng rnd(seed * 43u + 1u);
  for (int i = 0; i < count; ++i) {
    float x = rnd.Uniform();
    float top = hills.Near(x);
    float y = top + 0.02f + rnd.Uniform() * (c.H() - top - 0.02f);
    float h = 0.012f + rnd.Uniform() * 0.01f;
    for (int k = -1; k <= 1; ++k) {
      float dx = static_cast<float>(k) * h * 0.35f;
      // Three blades share one root; the outer two lean 0.35 h sideways and reach 0.75 h.
      c.Shape(Capsule(x, y, x + dx, y - h * (k == 0 ? 1.0f : 0.75f), 0.0016f), {x - h, y - h - 0.01f, x + h, y + 0.01f}, color, 0.8f);
    }
  }
}

// ---- water ----

void Sea(Canvas& c, float horizon, float bottom, Time t, bool frozen) {
  Rgba top = frozen ? Lit("#dcefff", t) : Lit("#5cb8e6", t), deep = frozen ? Lit("#a9cde9", t) : Lit("#1f6fb3", t);
  // Replaces the upper colour for a frozen sea as well, and is not passed through Lit because it
  // is already an evening colour.
  if (t == Time::Sunset) top = Hex("#f0a07a");
  // The rectangle is larger than its bounds at the sides and the bottom, so its soft edge shows at
  // the horizon alone and the box ends the fill.
  c.Shape(RoundRect(-0.1f, horizon, 1.1f, bottom + 0.5f, 0.0f), {0, horizon, 1, bottom}, Vertical(top, deep, horizon, bottom));
  // There is no seed parameter: the position of the horizon chooses the glints, so 0.5 seeds 509
  // for open water and 505 for ice, and moving the horizon reshuffles them.
  Rng rnd(static_cast<uint64_t>(horizon * 1000.0f) + (frozen ? 5u : 9u));
  Rgba glint = t == Time::Night ? Hex("#c8d2ff") : (t == Time::Sunset ? Hex("#ffe0a0") : Hex("#ffffff"));
  for (int i = 0; i < 60; ++i) {
    float y = rnd.Range(horizon + 0.01f, bottom);
    float x = rnd.Uniform();
    // Glints lengthen toward the viewer, from 0.02 at the horizon to at most 0.08 at the bottom.
    // The 0.05 floor keeps a very thin or empty strip from dividing by zero.
    float len = 0.02f + 0.06f * (y - horizon) / std::max(0.05f, bottom - horizon) * rnd.Uniform();
    if (frozen) {
      c.Shape(Capsule(x, y, x + len, y + len * 0.3f, 0.0012f), {x - 0.01f, y - 0.01f, x + len + 0.01f, y + len}, Hex("#ffffff"), 0.7f);
    } else {
      c.Shape(Capsule(x, y, x + len, y, 0.0022f), {x - 0.01f, y - 0.01f, x + len + 0.01f, y + 0.01f}, glint, 0.45f);
    }
  }
}

void Pond(Canvas& c, float cx, float cy, float rx, float ry, Time t, bool frozen) {
  // The slightly larger ellipse underneath remains visible as a bank, or as a pale rim when
  // frozen.
  c.Shape(Ellipse(cx, cy, rx + 0.02f, ry + 0.012f), {cx - rx - 0.03f, cy - ry - 0.03f, cx + rx + 0.03f, cy + ry + 0.03f},
          Lit(frozen ? "#c9d9ea" : "#8a7a52", t));
  Rgba a = frozen ? Lit("#e9f5ff", t) : Lit("#6cc6ea", t), b = frozen ? Lit("#b9d8f0", t) : Lit("#2b86c2", t);
  if (t == Time::Sunset && !frozen) {
    // Still water mirrors the evening sky.
    a = Hex("#f6b48c");
    b = Hex("#a0588a");
  }
  Box box{cx - rx, cy - ry, cx + rx, cy + ry};
  c.Shape(Ellipse(cx, cy, rx, ry), box, Vertical(a, b, cy - ry, cy + ry));
  Rgba glint = t == Time::Night ? Hex("#c8d2ff") : Hex("#ffffff");
  for (int i = 0; i < 4; ++i) {
    float y = cy - ry * 0.4f + static_cast<float>(i) * ry * 0.3f;
    // A fixed stagger instead of random numbers: i × 37 mod 5 gives 0, 2, 4, 1, so the four glints
    // start 0, 0.3, 0.6 and 0.15 rx from the left start.
    float x = cx - rx * 0.5f + static_cast<float>((i * 37) % 5) * rx * 0.15f;
    c.Shape(Capsule(x, y, x + rx * 0.35f, y, 0.003f), box, glint, frozen ? 0.8f : 0.45f);
  }
}

void Underwater(Canvas& c, float waterline, Time t, uint32_t seed) {
  // Night has its own palette; the other times share the bright one.
  bool night = t == Time::Night;
  Rgba top = night ? Hex("#143a6b") : Hex("#3ec7e0"), mid = night ? Hex("#0b2350") : Hex("#1b86c4"),
       deep = night ? Hex("#06122e") : Hex("#0f4c8f");
  float h = c.H();
  // Filling starts at the waterline, so a sky painted beforehand stays visible above it.
  c.Shape(RoundRect(-0.1f, waterline, 1.1f, h + 0.1f, 0), {0, waterline, 1, h},
          [=](float, float y) { return Ramp({{waterline, top}, {waterline + (h - waterline) * 0.5f, mid}, {h, deep}}, y); });
  // Shafts of light slanting down from the surface.
  Rng rnd(seed * 3u + 1u);
  Rgba ray = night ? Hex("#6f8fd8") : Hex("#e8fbff");
  for (int i = 0; i < 6; ++i) {
    float x = rnd.Range(0.0f, 1.0f), w = rnd.Range(0.03f, 0.07f);
    // The shaft leans right by about 0.25 on the way down and widens from 2 w to 2.5 w.
    Sdf shaft = Polygon({{x - w, waterline}, {x + w, waterline}, {x + w * 2.0f + 0.25f, h}, {x + 0.25f - w * 0.5f, h}});
    // Fades to nothing at 0.9 h, so the shafts do not end in a hard edge on the sand.
    c.Shape(shaft, {0, waterline, 1, h}, [=](float, float y) { return WithAlpha(ray, 1.0f - SmoothStep(waterline, h * 0.9f, y)); }, 0.16f);
  }
  // Wavy surface line.
  c.Shape([=](float x, float y) { return std::fabs(y - (waterline + 0.006f * std::sin(x * 40.0f))) - 0.004f; },
          {0, waterline - 0.02f, 1, waterline + 0.02f}, night ? Hex("#5f82c8") : Hex("#c9f4ff"), 0.9f);
  // Sand and weed.
  float sandY = h - 0.16f;
  c.Terrain([=](float x) { return sandY + 0.03f * std::sin(x * 6.0f + static_cast<float>(seed)) + 0.015f * std::sin(x * 17.0f); },
            Vertical(Lit("#f1d9a0", night ? Time::Night : Time::Day), Lit("#d1ad6c", night ? Time::Night : Time::Day), sandY - 0.03f, h));
  // A generator of its own, so changing the number of light shafts does not move the weed.
  Rng weed(seed * 5u + 2u);
  for (int i = 0; i < 9; ++i) {
    float x = weed.Range(0.02f, 0.98f), base = sandY + 0.03f, len = weed.Range(0.16f, 0.32f);
    Rgba col = Lit(i % 3 == 0 ? "#3fbf6a" : (i % 3 == 1 ? "#2e9e5a" : "#6fd17a"), night ? Time::Night : Time::Day);
    float px = x, py = base;
    for (int s = 1; s <= 10; ++s) {
      float f = static_cast<float>(s) / 10.0f;
      // i is used as a phase, so neighbouring plants bend differently.
      float nx = x + 0.025f * std::sin(f * 6.0f + static_cast<float>(i)), ny = base - len * f;
      // Each piece begins where the last one ended, and the round ends hide the joints. The radius
      // tapers from about 0.011 to 0.0044 at the tip.
      c.Shape(Capsule(px, py, nx, ny, 0.011f * (1.1f - f * 0.7f)), {std::min(px, nx) - 0.02f, ny - 0.02f, std::max(px, nx) + 0.02f, py + 0.02f}, col);
      px = nx;
      py = ny;
    }
  }
}

void Bubbles(Canvas& c, uint32_t seed, int count, Box area, float alpha) {
  Rng rnd(seed * 59u + 4u);
  for (int i = 0; i < count; ++i) {
    float x = rnd.Range(area.x0, area.x1), y = rnd.Range(area.y0, area.y1), r = rnd.Range(0.005f, 0.016f);
    // Cutting out a disc of 0.78 r leaves a thin ring, so the scene shows through the bubble.
    c.Shape(Subtract(Circle(x, y, r), Circle(x, y, r * 0.78f)), Around(x, y, r), Hex("#e8fbff"), alpha);
    c.Shape(Circle(x - r * 0.35f, y - r * 0.35f, r * 0.22f), Around(x, y, r), Hex("#ffffff"), alpha);
  }
}

// ---- town ----

void Skyline(Canvas& c, uint32_t seed, float base, Time t, bool snow) {
  Rng rnd(seed * 101u + 7u);
  const char* walls[] = {"#f2c9a0", "#a9c8e8", "#f4e1b5", "#c7b6e6", "#f5b3b3", "#b5e0cf"};
  // Starts a little off the left edge and continues until the right edge is passed, so the number
  // of buildings depends on the widths drawn.
  float x = -0.02f;
  bool night = t == Time::Night || t == Time::Dusk;
  while (x < 1.0f) {
    float w = rnd.Range(0.1f, 0.17f), hgt = rnd.Range(0.22f, 0.55f);
    Rgba wall = Lit(walls[rnd.Below(6)], t);
    float top = base - hgt;
    c.Shape(RoundRect(x, top, x + w, base + 0.01f, 0.004f), {x, top, x + w, base + 0.01f},
            [=](float px, float) { return Mix(Shade(wall, 0.08f), Shade(wall, -0.12f), SmoothStep(x, x + w, px)); });
    if (snow) c.Shape(RoundRect(x - 0.004f, top - 0.008f, x + w + 0.004f, top + 0.008f, 0.006f), {x - 0.01f, top - 0.01f, x + w + 0.01f, top + 0.01f}, Hex("#ffffff"));
    // Windows.
    int cols = std::max(2, static_cast<int>(w / 0.032f));
    float ww = w / static_cast<float>(cols);
    for (float wy = top + 0.025f; wy < base - 0.03f; wy += 0.045f)
      for (int k = 0; k < cols; ++k) {
        float wx = x + ww * static_cast<float>(k) + ww * 0.25f;
        // The short circuit means random numbers are drawn for windows at night or dusk alone.
        // With the same seed, the buildings after the first therefore differ between day and
        // night.
        bool lit = night && rnd.Uniform() < 0.62f;
        Rgba glass = night ? (lit ? Hex("#ffd466") : Lit("#2d3a66", Time::Day)) : Lit("#dff3ff", t);
        c.Shape(RoundRect(wx, wy, wx + ww * 0.5f, wy + 0.026f, 0.003f), {wx, wy, wx + ww, wy + 0.03f}, glass);
        if (lit) c.Glow(wx + ww * 0.25f, wy + 0.013f, 0.03f, Hex("#ff9d3a"), 0.18f);
      }
    // The step varies by up to 0.01 either way, so neighbours may overlap slightly or leave a
    // sliver of background.
    x += w + rnd.Range(-0.01f, 0.01f);
  }
}

void Barn(Canvas& c, float x, float base, float w, Time t, bool snow) {
  // Wall and roof heights add up to w, so the barn is as tall as it is wide. (x, base) is the
  // middle of its foot.
  float h = w * 0.62f, roofH = w * 0.38f;
  Rgba wall = Lit("#d9453b", t), trim = Lit("#ffffff", t), roof = Lit("#8c2f2b", t);
  Sdf body = Polygon({{x - w / 2, base}, {x - w / 2, base - h}, {x - w * 0.3f, base - h - roofH * 0.75f}, {x, base - h - roofH},
                      {x + w * 0.3f, base - h - roofH * 0.75f}, {x + w / 2, base - h}, {x + w / 2, base}});
  // One box covers the whole building and is reused as the bounds of the parts below, which
  // therefore must stay inside it.
  Box b{x - w / 2 - 0.02f, base - h - roofH - 0.02f, x + w / 2 + 0.02f, base + 0.01f};
  c.ShapeShadow(body, b, 0.01f, 0.01f, 0.01f, 0.25f);
  c.Shape(body, b, wall);
  // The points run along the upper side of the roof from left to right and return along the lower
  // side, making a band that follows the body's slopes and overhangs the walls by 0.02.
  Sdf roofLine = Polygon({{x - w / 2 - 0.02f, base - h + 0.01f}, {x - w * 0.3f, base - h - roofH * 0.75f}, {x, base - h - roofH - 0.015f},
                          {x + w * 0.3f, base - h - roofH * 0.75f}, {x + w / 2 + 0.02f, base - h + 0.01f},
                          {x + w / 2 + 0.02f, base - h + 0.03f}, {x + w * 0.3f, base - h - roofH * 0.75f + 0.025f},
                          {x, base - h - roofH + 0.012f}, {x - w * 0.3f, base - h - roofH * 0.75f + 0.025f}, {x - w / 2 - 0.02f, base - h + 0.03f}});
  c.Shape(roofLine, b, snow ? Hex("#ffffff") : roof);
  float dw = w * 0.3f, dh = h * 0.7f;
  Sdf door = RoundRect(x - dw / 2, base - dh, x + dw / 2, base, 0.004f);
  // The enlarged door drawn first leaves a 0.006 frame around the real one.
  c.Shape(Grow(door, 0.006f), b, trim);
  c.Shape(door, b, Lit("#b3342e", t));
  c.Shape(Capsule(x - dw / 2, base - dh, x + dw / 2, base, 0.004f), b, trim);
  c.Shape(Capsule(x + dw / 2, base - dh, x - dw / 2, base, 0.004f), b, trim);
  float lx = x, ly = base - h - roofH * 0.45f;
  // Lit windows appear at Night alone here, whereas Cottage and Skyline light them at Dusk too.
  bool night = t == Time::Night;
  c.Shape(RoundRect(lx - 0.03f, ly - 0.025f, lx + 0.03f, ly + 0.025f, 0.004f), b, night ? Hex("#ffd466") : Lit("#fff4d6", t));
  if (night) c.Glow(lx, ly, 0.09f, Hex("#ff9d3a"), 0.35f);
}

void Cottage(Canvas& c, float x, float base, float w, Time t, bool snow) {
  float h = w * 0.55f, roofH = w * 0.45f;
  bool night = t == Time::Night || t == Time::Dusk;
  Box b{x - w / 2 - 0.05f, base - h - roofH - 0.05f, x + w / 2 + 0.05f, base + 0.01f};
  Sdf wall = RoundRect(x - w / 2, base - h, x + w / 2, base, 0.003f);
  c.ShapeShadow(wall, b, 0.008f, 0.008f, 0.01f, 0.25f);
  c.Shape(wall, b, Lit("#fbead0", t));
  // The chimney goes in before the roof, so the roof covers its foot and no exact joint is needed.
  c.Shape(RoundRect(x + w * 0.22f, base - h - roofH * 0.9f, x + w * 0.34f, base - h, 0.003f), b, Lit("#b5503e", t));
  Sdf roof = Grow(Triangle(x - w / 2 - 0.03f, base - h + 0.005f, x + w / 2 + 0.03f, base - h + 0.005f, x, base - h - roofH), 0.004f);
  c.Shape(roof, b, Lit("#e0533f", t));
  // Snow starts 0.35 of the roof's height above the eaves, and the intersection trims it to the
  // roof. The next line adds a separate ridge of snow along the eaves.
  if (snow) c.Shape(Intersect(roof, Grow(Triangle(x - w / 2 - 0.03f, base - h - roofH * 0.35f, x + w / 2 + 0.03f, base - h - roofH * 0.35f, x, base - h - roofH - 0.02f), 0.01f)), b, Hex("#ffffff"));
  if (snow) c.Shape(Capsule(x - w / 2 - 0.03f, base - h + 0.004f, x + w / 2 + 0.03f, base - h + 0.004f, 0.008f), b, Hex("#ffffff"));
  Rgba glass = night ? Hex("#ffd466") : Lit("#a8dcff", t);
  // These are left edges: with a width of 0.18 w the windows span -0.32 w to -0.14 w and 0.14 w to
  // 0.32 w, which is symmetrical about the door.
  for (float wx : {x - w * 0.32f, x + w * 0.14f}) {
    Sdf win = RoundRect(wx, base - h * 0.78f, wx + w * 0.18f, base - h * 0.38f, 0.003f);
    c.Shape(Grow(win, 0.005f), b, Lit("#ffffff", t));
    c.Shape(win, b, glass);
    if (night) c.Glow(wx + w * 0.09f, base - h * 0.58f, 0.08f, Hex("#ff9d3a"), 0.3f);
  }
  c.Shape(RoundRect(x - w * 0.08f, base - h * 0.62f, x + w * 0.08f, base, 0.008f), b, Lit("#8a5433", t));
}

void Fence(Canvas& c, float y, Time t) {
  Rgba wood = Lit("#f4efe6", t), shadow = Lit("#cbbfae", t);
  // Both rails go in before the pickets, which then cover them in front. They run past both sides
  // so that their rounded ends stay out of the picture.
  c.Shape(RoundRect(-0.05f, y - 0.052f, 1.05f, y - 0.04f, 0.004f), {0, y - 0.06f, 1, y - 0.03f}, shadow);
  c.Shape(RoundRect(-0.05f, y - 0.02f, 1.05f, y - 0.008f, 0.004f), {0, y - 0.03f, 1, y}, shadow);
  // A picket is 0.03 wide on a pitch of 0.055, which leaves gaps of 0.025.
  for (float x = 0.01f; x < 1.0f; x += 0.055f) {
    // The point starts 0.001 below the top of the board, so the two overlap and no seam shows.
    Sdf picket = Union(RoundRect(x, y - 0.075f, x + 0.03f, y + 0.01f, 0.004f), Triangle(x, y - 0.074f, x + 0.03f, y - 0.074f, x + 0.015f, y - 0.092f));
    c.Shape(picket, {x - 0.01f, y - 0.1f, x + 0.04f, y + 0.02f}, [=](float px, float) { return Mix(wood, shadow, SmoothStep(x, x + 0.03f, px)); });
  }
}

// ---- table ----

void Tablecloth(Canvas& c, const Rgba& a, const Rgba& b, float cell) {
  Rgba base = Hex("#fffaf2");
  c.Paint([=](float x, float y) {
    // The pattern repeats every two cells: with a cell of 0.1, x = 0.05 lies in a band and x =
    // 0.15 between bands.
    float u = std::fmod(x / cell, 2.0f), v = std::fmod(y / cell, 2.0f);
    bool cu = u < 1.0f, cv = v < 1.0f;
    // Gingham: where one band crosses the other the colour is doubled.
    Rgba col = base;
    // Crossings take a in full, while single bands are the cloth colour moved three quarters of
    // the way to b; the rest stays plain cloth.
    if (cu && cv) col = a;
    else if (cu || cv) col = Mix(base, b, 0.75f);
    // Woven fine grain.
    float grain = 0.03f * (ValueNoise(x * 300.0f, y * 20.0f, 3) - 0.5f);
    return Rgba{Clamp01(col.r + grain), Clamp01(col.g + grain), Clamp01(col.b + grain), 1};
  });
}

void Plate(Canvas& c, float x, float y, float r) {
  c.ShapeShadow(Circle(x, y, r), Around(x, y, r), 0.008f, 0.015f, 0.02f, 0.3f);
  c.Shape(Circle(x, y, r), Around(x, y, r), Vertical(Hex("#ffffff"), Hex("#e3e8ef"), y - r, y + r));
  // The inner disc reverses the rim's shading, dark above and light below, which makes it look
  // hollow.
  c.Shape(Circle(x, y, r * 0.72f), Around(x, y, r), Vertical(Hex("#e6ebf2"), Hex("#ffffff"), y - r, y + r));
}

// ---- posters ----

void Poster(Canvas& c, Backdrop kind, const Rgba& a, const Rgba& b, uint32_t seed) {
  const float cx = 0.5f, cy = c.H() * 0.48f;
  float aa = c.Px();
  // Turns a distance in picture units into a blend over one pixel: d = 0 gives half of each
  // colour, negative d gives b. The patterns below mix colours directly and so smooth their own
  // edges.
  auto edge = [aa](float d) { return Clamp01(0.5f - d / aa); };
  switch (kind) {
    case Backdrop::Burst:
      c.Paint([=](float x, float y) {
        float ang = std::atan2(y - cy, x - cx);
        float r = std::hypot(x - cx, y - cy);
        // Nine periods around the circle make 18 rays of 20 degrees. The multiplier must be whole,
        // or the pattern would break where atan2 jumps from pi to -pi.
        float s = std::sin(ang * 9.0f);
        float d = -s * r * 0.45f;  // distance-like: rays widen outward
        return Mix(a, b, edge(d));
      });
      break;
    case Backdrop::Rings:
      c.Paint([=](float x, float y) {
        float r = std::hypot(x - cx, y - cy);
        // Within a period of 0.12, b fills radii from 0.03 to 0.09, so both colours have equal
        // width.
        float band = std::fmod(r, 0.12f) - 0.06f;
        return Mix(a, b, edge(std::fabs(band) - 0.03f));
      });
      break;
    case Backdrop::Dots:
      c.Paint([=](float x, float y) {
        float s = 0.125f;
        float row = std::floor(y / s);
        // Odd rows shift by half a cell, 0.0625, which staggers the dots.
        float ox = std::fmod(row, 2.0f) * s * 0.5f;
        float u = std::fmod(x + ox + 10.0f * s, s) - s * 0.5f, v = std::fmod(y, s) - s * 0.5f;
        return Mix(a, b, edge(std::hypot(u, v) - s * 0.28f));
      });
      break;
    case Backdrop::Stripes:
      c.Paint([=](float x, float y) {
        // Adding 0.7 y slants the stripes. Along a row, b takes 0.06 of each 0.14 period.
        float u = std::fmod(x + y * 0.7f + 10.0f, 0.14f) - 0.07f;
        return Mix(a, b, edge(std::fabs(u) - 0.03f));
      });
      break;
    // Faint white discs over a gradient: where they overlap the white builds up, which gives the
    // out-of-focus look.
    case Backdrop::Bokeh: {
      c.Paint([=](float, float y) { return Mix(a, b, SmoothStep(0.0f, c.H(), y)); });
      Rng rnd(seed);
      for (int i = 0; i < 22; ++i) {
        float x = rnd.Uniform(), y = rnd.Uniform() * c.H(), r = rnd.Range(0.04f, 0.13f);
        c.Shape(Circle(x, y, r), Around(x, y, r), Hex("#ffffff"), rnd.Range(0.08f, 0.2f));
      }
      break;
    }
    case Backdrop::Waves:
      c.Paint([=](float x, float y) {
        float u = std::fmod(y + 0.03f * std::sin(x * 12.0f) + 10.0f, 0.13f) - 0.065f;
        return Mix(a, b, edge(std::fabs(u) - 0.03f));
      });
      break;
    case Backdrop::Checks:
      c.Paint([=](float x, float y) {
        float u = (x + y) / 0.16f, v = (x - y) / 0.16f;
        // x - y goes negative right of the diagonal's other side, where fmod would return a
        // negative remainder; the added 100 keeps its argument positive without changing the
        // fraction.
        float fu = std::fmod(u + 100.0f, 1.0f) - 0.5f, fv = std::fmod(v + 100.0f, 1.0f) - 0.5f;
        // Lines of equal x + y that are 0.16 apart in value lie 0.16 × 0.7 apart on the picture,
        // so the factor turns this into a real distance to the nearest cell border.
        float d = std::min(std::fabs(fu), std::fabs(fv)) * 0.16f * 0.7f;
        bool odd = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) & 1;
        float t = edge(-d + aa * 0.2f);
        // Both sides move toward the same midtone near a border: on the line t is 0.3, so 70% of
        // the midtone is used, and from 0.7 pixels away the pure colour remains.
        return odd ? Mix(a, Mix(a, b, 0.5f), 1.0f - t) : Mix(b, Mix(a, b, 0.5f), 1.0f - t);
      });
      break;
    case Backdrop::Confetti: {
      c.Paint([=](float, float y) { return Mix(a, Shade(a, -0.08f), SmoothStep(0.0f, c.H(), y)); });
      Rng rnd(seed);
      const char* cols[] = {"#ff5d8f", "#ffd23f", "#3ecfcf", "#8f6bff", "#6fdc6f", "#ff9f43"};
      for (int i = 0; i < 110; ++i) {
        float x = rnd.Uniform(), y = rnd.Uniform() * c.H(), ang = rnd.Range(0, kPi), len = rnd.Range(0.01f, 0.022f);
        float dx = std::cos(ang) * len, dy = std::sin(ang) * len;
        // Mixing in 15% of b ties the fixed confetti colours to the poster's palette.
        Rgba col = Mix(Hex(cols[rnd.Below(6)]), b, 0.15f);
        c.Shape(Capsule(x - dx, y - dy, x + dx, y + dy, 0.006f), Around(x, y, len + 0.01f), col, 0.9f);
      }
      break;
    }
    case Backdrop::Hearts: {
      c.Paint([=](float, float y) { return Mix(a, Shade(a, -0.06f), SmoothStep(0.0f, c.H(), y)); });
      float s = 0.16f;
      // Starts at row -1, and the columns at -1, so that staggered hearts cut by the top and left
      // edges are still drawn.
      for (int row = -1; row * s < c.H() + s; ++row)
        for (int col = -1; col < 8; ++col) {
          float x = static_cast<float>(col) * s + (row & 1 ? s * 0.5f : 0.0f), y = static_cast<float>(row) * s;
          c.Shape(Heart(x, y, s * 0.25f), Around(x, y, s * 0.3f), b);
        }
      break;
    }
    case Backdrop::StarsField: {
      c.Paint([=](float, float y) { return Mix(a, b, SmoothStep(0.0f, c.H(), y)); });
      Rng rnd(seed);
      for (int i = 0; i < 40; ++i) {
        float x = rnd.Uniform(), y = rnd.Uniform() * c.H(), r = rnd.Range(0.012f, 0.03f);
        c.Shape(Star(x, y, r, 0.45f, 5, rnd.Range(-0.3f, 0.3f)), Around(x, y, r), Hex("#fff4b0"), rnd.Range(0.5f, 0.95f));
      }
      break;
    }
  }
  // A gentle light in the middle and shade toward the corners give the flat pattern depth.
  c.Glow(cx, cy, 0.9f, Hex("#ffffff"), 0.18f);
  float h = c.H();
  for (int y = 0; y < c.Hpx(); ++y)
    for (int x = 0; x < c.Wpx(); ++x) {
      float fx = (static_cast<float>(x) + 0.5f) * aa, fy = (static_cast<float>(y) + 0.5f) * aa;
      // Distance from the centre scaled to the picture's proportions, so the shading is an ellipse
      // on a tall poster. A corner has d = 1.01 and keeps about 86% of its brightness; inside 0.6
      // nothing changes.
      float d = std::hypot((fx - 0.5f) / 0.7f, (fy - h * 0.5f) / (h * 0.7f));
      float k = 1.0f - 0.22f * SmoothStep(0.6f, 1.3f, d);
      float* p = c.img.At(x, y);
      p[0] *= k;
      p[1] *= k;
      p[2] *= k;
    }
}

void Spotlight(Canvas& c, float x, float y, float r, const Rgba& color, float strength) {
  c.Shape(Circle(x, y, r), Around(x, y, r + 0.02f), [=](float px, float py) {
    float d = std::hypot(px - x, py - y) / r;
    // The strength travels in the colour's alpha: constant out to 0.55 r, then easing to zero at
    // the rim, so the disc has no visible edge.
    return WithAlpha(color, strength * (1.0f - SmoothStep(0.55f, 1.0f, d)));
  });
}

// ---- emoji props ----

void Emoji(Canvas& c, EmojiFont& f, char32_t cp, float x, float y, float size, Time t, float turn, bool flip) {
  EmojiStyle st;
  st.tint = EmojiTint(t);
  st.turn = turn;
  st.flip = flip;
  // Weakens the drop shadow from the style's usual 0.22, as a dark scene has little light to cast
  // it.
  if (t == Time::Night) st.shadow = 0.12f;
  DrawEmoji(c, f, cp, x, y, size, st);
}

void Props(Canvas& c, EmojiFont& f, const std::vector<Prop>& props, Time t, float glow, const Rgba& glowColor) {
  // Props are drawn in list order, so a later one overlaps an earlier one.
  for (const Prop& p : props) {
    EmojiStyle st;
    st.tint = EmojiTint(t);
    st.turn = p.turn;
    st.flip = p.flip;
    if (t == Time::Night) st.shadow = 0.12f;
    if (glow > 0.0f) {
      st.glow = glow;
      st.glowColor = glowColor;
      // A glowing prop counts as its own light source, so the time-of-day tint is dropped for it.
      st.tint = {1, 1, 1, 1};
    }
    DrawEmoji(c, f, p.cp, p.x, p.y, p.size, st);
  }
}

}  // namespace pics

namespace pics {

void Mountains(Canvas& c, float base, Time t, uint32_t seed, bool snowy) {
  Rng rnd(seed * 7u + 2u);
  struct Peak { float x, w, h; };
  std::vector<Peak> peaks;
  // Random draws inside braces are evaluated left to right, so x, w and h get their values in a
  // fixed order. Centres start near -0.1 and step by 0.38, which puts the outer peaks partly off
  // the picture.
  for (int i = 0; i < 4; ++i) peaks.push_back({-0.1f + 0.38f * static_cast<float>(i) + rnd.Range(-0.05f, 0.05f), rnd.Range(0.28f, 0.4f), rnd.Range(0.22f, 0.36f)});
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < peaks.size(); ++i) {
      // Pass 0 draws peaks 0 and 2 at full size, and pass 1 draws peaks 1 and 3 at 0.8 in front of
      // them, so the smaller range covers the feet of the larger.
      if ((i % 2 == 0) != (pass == 0)) continue;
      const Peak& p = peaks[i];
      float scale = pass == 0 ? 1.0f : 0.8f;
      float top = base - p.h * scale, hw = p.w * scale;
      Sdf m = Polygon({{p.x - hw, base + 0.01f}, {p.x - hw * 0.15f, top + 0.015f}, {p.x, top}, {p.x + hw * 0.12f, top + 0.012f}, {p.x + hw, base + 0.01f}});
      Box b{p.x - hw, top, p.x + hw, base + 0.02f};
      Rgba l = Lit(pass == 0 ? "#8aa2c8" : "#7a93bd", t), d = Lit(pass == 0 ? "#5f77a3" : "#52699a", t);
      // A hard change of colour at the summit's x makes a lit left face and a shaded right one;
      // the snow below splits at the same x.
      c.Shape(m, b, [=](float x, float) { return x < p.x ? l : d; });
      if (snowy) {
        // The snow line lies 32% of the way down from the summit. The cap is a jagged polygon
        // wider and taller than the peak, trimmed to the mountain by the intersection.
        float sl = top + p.h * scale * 0.32f;
        Sdf cap = Intersect(m, Polygon({{p.x - hw, sl}, {p.x - hw * 0.3f, sl - 0.012f}, {p.x - hw * 0.12f, sl + 0.018f}, {p.x + hw * 0.08f, sl - 0.006f},
                                        {p.x + hw * 0.3f, sl + 0.014f}, {p.x + hw, sl}, {p.x + hw, top - 0.1f}, {p.x - hw, top - 0.1f}}));
        Rgba sw = Lit("#ffffff", t), sd = Lit("#d5e2f2", t);
        c.Shape(cap, b, [=](float x, float) { return x < p.x ? sw : sd; });
      }
    }
}

void Heavens(Canvas& c, Time t, uint32_t seed, float horizon, float sunX, float sunY, int clouds) {
  // Has to come first, since the gradient replaces the whole canvas; the lights and clouds then go
  // over it.
  Sky(c, t, horizon);
  switch (t) {
    case Time::Night:
      Stars(c, seed, 220, horizon);
      Moon(c, sunX, sunY, 0.07f);
      // Night shows one cloud fewer than asked, but at least one when any were requested: 3
      // becomes 2, 1 stays 1, and 0 stays none.
      if (clouds > 0) Clouds(c, seed, std::max(1, clouds - 1), 0.18f, horizon * 0.55f, t);
      break;
    case Time::Dusk:
      Stars(c, seed, 90, horizon * 0.6f, 0.7f);
      Moon(c, sunX, sunY, 0.055f);
      Clouds(c, seed, clouds, 0.2f, horizon * 0.6f, t);
      break;
    case Time::Sunset:
      // sunY is ignored at sunset and dawn. Here the disc just touches the horizon; at dawn, 0.06
      // above it with a radius of 0.08, it dips 0.02 below for land drawn later to hide.
      SettingSun(c, sunX, horizon - 0.1f, 0.1f);
      Clouds(c, seed, clouds, 0.15f, horizon * 0.6f, t);
      break;
    case Time::Dawn:
      SettingSun(c, sunX, horizon - 0.06f, 0.08f);
      Clouds(c, seed, clouds, 0.15f, horizon * 0.6f, t);
      break;
    case Time::Overcast:
      // No sun or moon: three extra clouds at 1.4 times the size fill the sky instead.
      Clouds(c, seed, clouds + 3, 0.08f, horizon * 0.5f, t, 1.4f);
      break;
    case Time::Winter:
      Clouds(c, seed, clouds, 0.12f, horizon * 0.55f, t);
      break;
    case Time::Day:
      Sun(c, sunX, sunY, 0.07f);
      Clouds(c, seed, clouds, 0.15f, horizon * 0.6f, t);
      break;
  }
}

}  // namespace pics
