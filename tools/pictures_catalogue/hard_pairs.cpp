// The hard list: whole scenes whose second picture is the same place changed — by the hour, the
// season, the weather, or by what has hatched, grown or arrived there.
#include <cmath>

#include "scenes.h"

namespace pics {

namespace {

constexpr float kPi = 3.14159265358979f;

// Side 0 takes the first time and any other value the second. Scenes also test side == 1 directly,
// so callers must pass 0 or 1: with 2, Seasons would get winter light and snowy ground but leave
// the cottage's last flag off.
Time Pick(int side, Time a, Time b) { return side == 0 ? a : b; }

// A bowl of woven straw.
void Nest(Canvas& c, float x, float y, float w, Time t) {
  Rgba straw = Lit("#c98f4a", t), dark = Lit("#8d5a2b", t);
  c.ShapeShadow(Ellipse(x, y, w * 0.5f, w * 0.16f), Around(x, y, w * 0.6f), 0.0f, 0.012f, 0.015f, 0.3f);
  c.Shape(Ellipse(x, y, w * 0.5f, w * 0.17f), Around(x, y, w * 0.55f), Vertical(straw, dark, y - w * 0.17f, y + w * 0.17f));
  // The seed comes from the position, so a nest at the same place gets the same straws in both
  // pictures of a pair. For x = 0.46 and y = 1.56 the sum is 449.42 + 204.36 = 653.78, cut to 653.
  // It must not go negative, because such a float has no defined conversion to an unsigned
  // integer.
  Rng rnd(static_cast<uint64_t>(x * 977.0f + y * 131.0f));
  for (int i = 0; i < 40; ++i) {
    // Angles run from 0 to pi, where the sine is not negative, and y grows downward, so the straws
    // fall on the front half of the bowl. With w = 0.56 they spread at most 0.258 sideways and
    // 0.067 down. The draws come in a fixed order (angle, spread, length, tilt, shade); one more
    // draw would change all later straws.
    float a = rnd.Range(0, kPi), px = x + std::cos(a) * w * 0.46f * rnd.Range(0.5f, 1.0f), py = y + std::sin(a) * w * 0.12f;
    float len = rnd.Range(0.02f, 0.05f), ang = rnd.Range(-0.4f, 0.4f);
    c.Shape(Capsule(px - std::cos(ang) * len, py - std::sin(ang) * len, px + std::cos(ang) * len, py + std::sin(ang) * len, 0.0025f),
            Around(px, py, len + 0.01f), Shade(straw, rnd.Range(-0.25f, 0.2f)));
  }
}

void SoilRows(Canvas& c, float y0, float y1, int rows, Time t) {
  for (int r = 0; r < rows; ++r) {
    float y = y0 + (y1 - y0) * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
    float hw = 0.018f + 0.012f * static_cast<float>(r);
    c.Shape(RoundRect(-0.05f, y - hw, 1.05f, y + hw, hw), {0, y - hw - 0.01f, 1, y + hw + 0.01f},
            Vertical(Lit("#9a6a43", t), Lit("#6e4529", t), y - hw, y + hw));
  }
}

void Pumpkin(Canvas& c, float x, float y, float r, Time t) {
  Rgba a = Lit("#ff9a2e", t), b = Lit("#e0661a", t);
  // The side lobes reach 0.55r + 0.62r = 1.17r from the centre and the stem about 1.14r upward, so
  // a box of 1.3r holds the whole pumpkin. Widening a lobe past that would need a larger box.
  Box box = Around(x, y, r * 1.3f);
  c.ShapeShadow(Ellipse(x, y, r * 1.1f, r * 0.8f), box, 0.0f, r * 0.25f, r * 0.2f, 0.25f);
  // The middle lobe comes last so that it overlaps the two side ones. Its gradient, like theirs,
  // runs across its own width from light to dark, and the jump where one lobe covers another draws
  // the crease.
  for (float dx : {-0.55f, 0.55f, 0.0f}) {
    Sdf lobe = Ellipse(x + dx * r, y, r * 0.62f, r * 0.8f);
    c.Shape(lobe, box, [=](float px, float) { return Mix(Shade(a, 0.1f), b, SmoothStep(x + dx * r - r * 0.6f, x + dx * r + r * 0.6f, px)); });
  }
  c.Shape(Capsule(x, y - r * 0.75f, x + r * 0.12f, y - r * 1.05f, r * 0.09f), box, Lit("#5a8a2e", t));
}

void HotAirBalloon(Canvas& c, float x, float y, float r, const Rgba& a, const Rgba& b, Time t) {
  // A circle joined to a triangle that points down. At 0.5r below the centre the circle is 0.866r
  // wide on each side and the triangle starts at 0.86r, so the outlines meet almost without a
  // step.
  Sdf env = Union(Circle(x, y, r), Triangle(x - r * 0.86f, y + r * 0.5f, x + r * 0.86f, y + r * 0.5f, x, y + r * 1.45f));
  // Keeps what lies above y + 1.25r, since the distance is negative inside a shape. This cuts off
  // the triangle's tip at 1.45r and leaves a flat mouth, where the two ropes start; they end at
  // 1.55r, the top of the basket.
  Sdf cut = Intersect(env, [=](float, float py) { return py - (y + r * 1.25f); });
  Box box{x - r - 0.01f, y - r - 0.01f, x + r + 0.01f, y + r * 2.0f};
  Rgba la = Lit(a, t), lb = Lit(b, t);
  c.Shape(cut, box, [=](float px, float py) {
    // The arcsine turns the flat offset into an angle round the balloon, so stripes narrow toward
    // the edges. Below the centre the width shrinks with depth, to half at 0.8r and to the floor
    // of 0.3 from 1.12r down. The clamp matters: an input outside -1..1 would give NaN, which
    // cannot be turned into a band number.
    float u = std::asin(std::clamp((px - x) / (r * std::max(0.3f, 1.0f - std::max(0.0f, py - y) / (r * 1.6f))), -1.0f, 1.0f));
    // Six stripes of 30 degrees. On the centre line, an offset of 0 gives 3.0, band 3, colour a;
    // an offset of 0.6r gives an angle of 0.644 and 4.23, band 4, colour b.
    int band = static_cast<int>(std::floor((u + kPi / 2) / (kPi / 6)));
    Rgba col = band % 2 ? la : lb;
    return Mix(Shade(col, 0.15f), Shade(col, -0.15f), SmoothStep(x - r, x + r, px));
  });
  Rgba rope = Lit("#6b4a2e", t);
  c.Shape(Capsule(x - r * 0.18f, y + r * 1.25f, x - r * 0.12f, y + r * 1.55f, 0.0015f), box, rope);
  c.Shape(Capsule(x + r * 0.18f, y + r * 1.25f, x + r * 0.12f, y + r * 1.55f, 0.0015f), box, rope);
  c.Shape(RoundRect(x - r * 0.16f, y + r * 1.55f, x + r * 0.16f, y + r * 1.78f, 0.003f), box, Lit("#a8703d", t));
}

// Takes no Time and uses raw colours instead of Lit ones, so the lantern looks the same at any
// hour of the scene. The glow goes down first and the body covers its middle.
void SkyLantern(Canvas& c, float x, float y, float r) {
  c.Glow(x, y, r * 4.0f, Hex("#ff9d3a"), 0.45f);
  Sdf body = Polygon({{x - r * 0.7f, y - r}, {x + r * 0.7f, y - r}, {x + r * 0.5f, y + r}, {x - r * 0.5f, y + r}});
  c.Shape(Grow(body, r * 0.08f), Around(x, y, r * 1.3f), Vertical(Hex("#fff1a8"), Hex("#ff8a30"), y - r, y + r));
  c.Shape(Circle(x, y + r * 0.9f, r * 0.18f), Around(x, y, r * 1.3f), Hex("#fffbe0"));
}

// Draws from the ground up: a tower tapering from 0.16h to 0.11h on each side, then the gallery,
// the lamp room and the roof. The parts above base - h have fixed heights that do not grow with h,
// and the roof ends 0.1 above the tower, inside the 0.12 that the box leaves there.
void Lighthouse(Canvas& c, float x, float base, float h, Time t) {
  float w0 = h * 0.16f, w1 = h * 0.11f;
  Box b{x - w0 - 0.05f, base - h - 0.12f, x + w0 + 0.05f, base + 0.01f};
  Sdf tower = Polygon({{x - w0, base}, {x - w1, base - h}, {x + w1, base - h}, {x + w0, base}});
  Rgba red = Lit("#e64545", t), white = Lit("#fbfbfb", t);
  c.Shape(tower, b, [=](float px, float py) {
    // Five equal bands counted from the ground, even ones red. With h = 0.36 a band is 0.072 high,
    // so a point 0.1 above the base falls in band 1 and is white; red comes out at both the foot
    // and the top.
    int band = static_cast<int>(std::floor((base - py) / (h / 5.0f)));
    Rgba col = band % 2 ? white : red;
    return Mix(col, Shade(col, -0.2f), SmoothStep(x - w0, x + w0, px));
  });
  c.Shape(RoundRect(x - w1 * 1.3f, base - h - 0.012f, x + w1 * 1.3f, base - h + 0.004f, 0.003f), b, Lit("#3b3b4a", t));
  bool night = t == Time::Night;
  c.Shape(RoundRect(x - w1 * 0.8f, base - h - 0.06f, x + w1 * 0.8f, base - h - 0.012f, 0.003f), b, night ? Hex("#fff2a0") : Lit("#bfe6ff", t));
  c.Shape(Triangle(x - w1 * 1.1f, base - h - 0.058f, x + w1 * 1.1f, base - h - 0.058f, x, base - h - 0.1f), b, red);
  // The glow is centred on the lamp room, halfway between 0.012 and 0.06 above the tower, and goes
  // on last so that it also lights the roof and gallery.
  if (night) c.Glow(x, base - h - 0.036f, 0.12f, Hex("#fff0a0"), 0.7f);
}

// Draws back to front: smoke and glow, the cone over them, the crater mouth, then lava and sparks
// when erupting. The outline does not depend on the flag, so the mountain keeps its shape between
// the two pictures. Erupting colours are raw and ignore t, while the calm ones go through Lit.
void Volcano(Canvas& c, float base, Time t, bool erupting) {
  // A concave cone: the slope steepens toward the crater rim.
  const float rim = base - 0.44f, left = 0.42f, right = 0.58f;
  std::vector<std::pair<float, float>> pts = {{-0.15f, base + 0.01f}};
  // Climbs the left slope in 20 steps with height 0.44 * u^1.8. Halfway along, at x = 0.135, it
  // has risen just 0.126, less than a third of the way; the rest comes in the second half, which
  // makes the sides concave.
  for (int i = 0; i <= 20; ++i) {
    float u = static_cast<float>(i) / 20.0f;
    pts.push_back({-0.15f + (left + 0.15f) * u, base - 0.44f * std::pow(u, 1.8f)});
  }
  pts.push_back({0.5f, rim + 0.012f});
  // The right slope is the mirror image and is walked from the rim down. Counting up instead would
  // jump from the crater to the far foot and make the outline cross itself.
  for (int i = 20; i >= 0; --i) {
    float u = static_cast<float>(i) / 20.0f;
    pts.push_back({1.15f - (1.15f - right) * u, base - 0.44f * std::pow(u, 1.8f)});
  }
  pts.push_back({1.15f, base + 0.01f});
  Sdf cone = Polygon(pts);
  Box b{0, rim - 0.02f, 1, base + 0.01f};
  if (erupting) {
    c.Glow(0.5f, rim - 0.06f, 0.45f, Hex("#ff5a1a"), 0.7f);
    for (int i = 0; i < 6; ++i) {
      // The sine scatters the clouds within 0.22 of the crater's middle, and i % 3 stacks them in
      // three rows at 0.16, 0.22 and 0.28 above the rim. They are drawn with Time::Night to stay
      // dark whatever t is.
      float x = 0.5f + 0.22f * std::sin(static_cast<float>(i) * 1.9f), y = rim - 0.16f - 0.06f * static_cast<float>(i % 3);
      Cloud(c, x, y, 1.0f + 0.25f * static_cast<float>(i % 2), Time::Night, 0.9f);
    }
  } else {
    // A thin trail of three puffs, 0.06, 0.13 and 0.20 above the rim, each drifting 0.05 further
    // right than the one below.
    for (int k = 0; k < 3; ++k) Cloud(c, 0.52f + 0.05f * static_cast<float>(k), rim - 0.06f - 0.07f * static_cast<float>(k), 0.35f + 0.15f * static_cast<float>(k), t, 0.8f - 0.2f * static_cast<float>(k));
  }
  Rgba l = erupting ? Hex("#4a3a4c") : Lit("#7cbc55", t), d = erupting ? Hex("#2a2032") : Lit("#4a8a3a", t);
  Rgba top = erupting ? Hex("#3a2e3c") : Lit("#9a8a6a", t);
  c.Shape(cone, b, [=](float x, float y) {
    Rgba side = Mix(l, d, SmoothStep(0.35f, 0.65f, x));
    // Bare rock near the rim, grass (or ash) lower down, with faint ridges running down.
    Rgba col = Mix(top, side, SmoothStep(rim + 0.02f, rim + 0.16f, y));
    // The sine is constant along rays that fan out from a point 0.05 above the rim, so the ridges
    // spread as they descend: the phase 3.6 found at x = 0.52 on the rim has moved to x = 0.58 at
    // 0.15 below it. The lower limit of 0.05 keeps the divisor away from zero near the top of the
    // box.
    float ridge = 0.5f + 0.5f * std::sin((x - 0.5f) / std::max(0.05f, y - rim + 0.05f) * 9.0f);
    return Shade(col, -0.08f * ridge);
  });
  // Covers the small dip that the outline has at x = 0.5. Its half width of 0.075 stays within the
  // rim, which runs from 0.42 to 0.58.
  c.Shape(Ellipse(0.5f, rim + 0.006f, 0.075f, 0.012f), Around(0.5f, rim, 0.08f), erupting ? Hex("#ffb02a") : Lit("#5a4a3a", t));
  if (erupting) {
    // Lava running down from the crater.
    for (int i = 0; i < 4; ++i) {
      // Four streams leave the crater at x = 0.44, 0.48, 0.52 and 0.56, with sways of -0.21,
      // -0.07, 0.07 and 0.21, so they part evenly to both sides.
      float x0 = 0.44f + 0.04f * static_cast<float>(i), sway = (static_cast<float>(i) - 1.5f) * 0.14f;
      float px = x0, py = rim;
      for (int s = 1; s <= 12; ++s) {
        float f = static_cast<float>(s) / 12.0f;
        // Both the drift and the fall grow with f, while the sine adds a wobble that differs by
        // stream through i. At f = 1 the stream ends 0.36 below the rim, thinned from about 0.012
        // to 0.006 and turned from yellow to red.
        float nx = x0 + sway * f + 0.02f * std::sin(f * 9.0f + static_cast<float>(i)), ny = rim + 0.36f * f;
        c.Shape(Capsule(px, py, nx, ny, 0.012f * (1.0f - 0.5f * f)), Around((px + nx) / 2, (py + ny) / 2, 0.05f), Mix(Hex("#ffd23a"), Hex("#ff4a1a"), f));
        // The end of this piece becomes the start of the next, which keeps the stream unbroken;
        // the round capsule ends hide the bends.
        px = nx;
        py = ny;
      }
    }
    for (int i = 0; i < 14; ++i) {
      // With y growing downward, -pi/2 points straight up. Subtracting 6.5 centres the 14 sparks,
      // which fan out 0.845 radians (about 48 degrees) to each side, at distances 0.12, 0.17 and
      // 0.22 in turn.
      float a = -kPi / 2 + (static_cast<float>(i) - 6.5f) * 0.13f, r = 0.12f + 0.05f * static_cast<float>(i % 3);
      float x = 0.5f + std::cos(a) * r, y = rim - 0.02f + std::sin(a) * r;
      c.Shape(Circle(x, y, 0.011f), Around(x, y, 0.02f), Hex("#ffb02a"));
      c.Glow(x, y, 0.04f, Hex("#ff6a1a"), 0.5f);
    }
  }
}

// Built in layers from the bottom: shadow, crust, sauce, cheese, toppings, cuts. The radii of
// sauce (0.86r) and cheese (0.84r) leave a thin red ring inside the crust. Colours are raw, since
// the pie has no Time to be lit by.
void PizzaPie(Canvas& c, float x, float y, float r) {
  c.ShapeShadow(Circle(x, y, r), Around(x, y, r), 0.0f, 0.01f, 0.012f, 0.3f);
  c.Shape(Circle(x, y, r), Around(x, y, r), [=](float px, float py) {
    return Mix(Hex("#f2c27a"), Hex("#c9823a"), SmoothStep(r * 0.8f, r, std::hypot(px - x, py - y)));
  });
  c.Shape(Circle(x, y, r * 0.86f), Around(x, y, r), Hex("#d8462c"));
  c.Shape(Circle(x, y, r * 0.84f), Around(x, y, r), [=](float px, float py) {
    // One noise value sets both the tint and the opacity of the cheese. Below 0.36 it is fully
    // clear and the sauce shows through, from 0.46 it is solid, and between them the edge is soft.
    float n = Fbm(px * 28.0f, py * 28.0f, 3, 5u);
    Rgba cheese = Mix(Hex("#ffe27a"), Hex("#ffc844"), n);
    return WithAlpha(cheese, SmoothStep(0.36f, 0.46f, n));
  });
  Rng rnd(17);
  for (int i = 0; i < 11; ++i) {
    // A step of 2.4 radians is close to the golden angle, so neighbours in the sequence land far
    // apart. Slice 0 sits in the centre, 1 to 4 at 0.38r and 5 to 10 at 0.66r; with their own
    // radius of 0.12r the outer ones end at 0.78r, still on the cheese. No random draws are used
    // here, so the seed affects just the leaves below.
    float a = static_cast<float>(i) * 2.4f, d = r * (i == 0 ? 0.0f : (i < 5 ? 0.38f : 0.66f));
    float px = x + std::cos(a) * d, py = y + std::sin(a) * d, pr = r * 0.12f;
    c.Shape(Circle(px, py, pr), Around(px, py, pr), Vertical(Hex("#d0453a"), Hex("#a02a26"), py - pr, py + pr));
    c.Shape(Circle(px - pr * 0.3f, py - pr * 0.3f, pr * 0.25f), Around(px, py, pr), Hex("#e8786a"), 0.7f);
  }
  for (int i = 0; i < 7; ++i) {
    float a = rnd.Range(0, 2 * kPi), d = rnd.Range(0.2f, 0.75f) * r;
    float px = x + std::cos(a) * d, py = y + std::sin(a) * d;
    c.Shape(Ellipse(px, py, r * 0.06f, r * 0.035f), Around(px, py, r * 0.07f), Hex("#3f9a3a"));
  }
  // Four lines through the centre, 45 degrees apart, make eight slices. They stop at 0.95r, within
  // the crust, and come last so that they cut across the toppings.
  for (int k = 0; k < 4; ++k) {
    float a = static_cast<float>(k) * kPi / 4.0f;
    c.Shape(Capsule(x - std::cos(a) * r * 0.95f, y - std::sin(a) * r * 0.95f, x + std::cos(a) * r * 0.95f, y + std::sin(a) * r * 0.95f, 0.0025f),
            Around(x, y, r), Hex("#fff2d0"), 0.75f);
  }
}

// The part above the water, with w as half the width: w = 0.2 gives a berg 0.4 wide whose peak is
// 0.18 high. The bottom edge is flat on waterY, so the sea has to be there first, or, as in
// IcyTropic, be painted from that line down afterwards.
void Iceberg(Canvas& c, float x, float waterY, float w, Time t) {
  Sdf top = Polygon({{x - w, waterY}, {x - w * 0.6f, waterY - w * 0.5f}, {x - w * 0.2f, waterY - w * 0.62f}, {x + w * 0.25f, waterY - w * 0.9f},
                     {x + w * 0.6f, waterY - w * 0.4f}, {x + w, waterY}});
  Box b{x - w, waterY - w, x + w, waterY + 0.01f};
  Rgba l = Lit("#ffffff", t), d = Lit("#bcdcf2", t);
  // A hard switch at x + 0.2w, close to the peak at x + 0.25w, makes a lit left face and a shaded
  // right one without a second polygon.
  c.Shape(top, b, [=](float px, float) { return px < x + w * 0.2f ? l : d; });
}

// The seed fixes the layout, so two pictures that pass the same seed, count and range get the same
// rocks. Every rock takes three draws, for x, y and radius; changing that order or number moves
// the rocks. The x range is the full width, so a rock near an edge can be cut off.
void Rocks(Canvas& c, uint32_t seed, int count, float y0, float y1, Time t) {
  Rng rnd(seed);
  for (int i = 0; i < count; ++i) {
    float x = rnd.Uniform(), y = rnd.Range(y0, y1), r = rnd.Range(0.03f, 0.06f);
    c.Shape(Ellipse(x, y, r, r * 0.6f), Around(x, y, r), Vertical(Lit("#9aa3b0", t), Lit("#6b7380", t), y - r, y + r));
  }
}

void MoonSurface(Canvas& c, float top) {
  // The two waves together move the horizon by at most 0.03 either way. Craters start 0.06 below
  // top, so they stay under the skyline.
  c.Terrain([=](float x) { return top + 0.02f * std::sin(x * 7.0f) + 0.01f * std::sin(x * 19.0f); },
            Vertical(Hex("#c9c7d6"), Hex("#8d8aa3"), top, c.H()));
  Rng rnd(77);
  for (int i = 0; i < 14; ++i) {
    // Radii are scaled from a little over 0.5 at the horizon to almost 1.5 at the bottom, which
    // gives depth. The y range needs top to be more than 0.08 above c.H(); closer than that, its
    // two ends would swap.
    float x = rnd.Uniform(), y = rnd.Range(top + 0.06f, c.H() - 0.02f), r = rnd.Range(0.02f, 0.06f) * (0.5f + (y - top) / (c.H() - top));
    c.Shape(Ellipse(x, y, r, r * 0.35f), Around(x, y, r), Hex("#7d7a93"), 0.8f);
    // The lighter floor is smaller and sits 0.08r lower than the crater, so the dark rim is 0.18r
    // thick at the top and 0.02r at the bottom, as if the far wall were in view.
    c.Shape(Ellipse(x, y + r * 0.08f, r * 0.8f, r * 0.25f), Around(x, y, r), Hex("#a9a6bd"), 0.7f);
  }
}

// Two noise fields, with their own seeds and scales, place the purple and the blue clouds
// independently over a dark gradient. The mixes stop at 0.6 and 0.45, so the base colour shows
// through even in the thickest parts. It is painted without a shape or box, and its callers put it
// before the stars and planets.
void Nebula(Canvas& c, uint32_t seed) {
  c.Paint([=](float x, float y) {
    float n = Fbm(x * 2.5f, y * 2.5f, 5, seed);
    float m = Fbm(x * 3.1f + 4.0f, y * 3.1f, 4, seed + 5u);
    Rgba base = Mix(Hex("#0b0826"), Hex("#1b1050"), SmoothStep(0.0f, 1.8f, y));
    base = Mix(base, Hex("#6a2c8e"), SmoothStep(0.5f, 0.8f, n) * 0.6f);
    return Mix(base, Hex("#1f6fa8"), SmoothStep(0.55f, 0.85f, m) * 0.45f);
  });
}

// The road is 0.1 high and the pavement adds 0.025, so everything ends at y + 0.125. The city
// scenes begin their lawns at 1.505, which is 1.38 + 0.125; moving the road means moving the lawn
// as well.
void Road(Canvas& c, float y, Time t) {
  c.Shape(RoundRect(-0.1f, y, 1.1f, y + 0.1f, 0), {0, y, 1, y + 0.1f}, Lit("#5b6070", t));
  // Dashes 0.07 long with gaps of the same length, on the middle line of the road at y + 0.05.
  for (float x = 0.02f; x < 1.0f; x += 0.14f)
    c.Shape(RoundRect(x, y + 0.046f, x + 0.07f, y + 0.054f, 0.003f), {x, y + 0.04f, x + 0.08f, y + 0.06f}, Lit("#f3f3f3", t));
  c.Shape(RoundRect(-0.1f, y + 0.1f, 1.1f, y + 0.125f, 0), {0, y + 0.1f, 1, y + 0.13f}, Lit("#d9d4cc", t));
}

// ---- the pairs ----

void Farm(Canvas& c, EmojiFont& f, int side) {
  // Most outdoor pairs follow this order: sky, far, middle and near hills, then props. Things that
  // stand on a hill are drawn after that hill and before the next nearer one. The seeds do not
  // depend on side, so both pictures share one landscape and differ in light and in what lives
  // there.
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 11, 1.0f, 0.8f, 0.26f, 3);
  Hills h{3, 0.98f, 1.12f, 1.38f};
  GroundLook g = GroundColors(Ground::Farm, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  // The foot goes a little below the hill line at the same x. Without that sink, the trunk would
  // seem to hover where the ground slopes.
  RoundTree(c, 0.84f, h.Mid(0.84f) + 0.015f, 0.06f, TreeColors(Ground::Farm, t), 1);
  Barn(c, 0.38f, h.Mid(0.38f) + 0.02f, 0.36f, t);
  h.DrawNear(c, g);
  Fence(c, 1.45f, t);
  if (side == 0) {
    MeadowFlowers(c, h, 5, 30, t);
    // A prop lists code point, x, y, size, turn and flip; the last two may be left out. Positions
    // are nearly the same in the two lists, and the one at (0.26, 1.62) is the same in both, so
    // the eye compares like with like.
    Props(c, f, {{0x1F404, 0.7f, 1.56f, 0.24f}, {0x1F411, 0.26f, 1.62f, 0.2f}, {0x1F416, 0.52f, 1.7f, 0.15f}, {0x1F413, 0.12f, 1.42f, 0.13f}}, t);
  } else {
    Fireflies(c, 5, 30, 1.42f, 1.78f);
    Props(c, f, {{0x1F98A, 0.7f, 1.58f, 0.2f}, {0x1F411, 0.26f, 1.62f, 0.2f}, {0x1F994, 0.52f, 1.7f, 0.14f}, {0x1F989, 0.12f, 1.40f, 0.13f}}, t);
    // Drawn in its own call with Time::Day, although the scene is at night, because the time
    // applies to a whole Props call and this one is meant to look as it does by day.
    Props(c, f, {{0x1F4A4, 0.36f, 1.5f, 0.09f}}, Time::Day);
  }
}

void Seasons(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Winter);
  // The season is carried by three values: the light t, the ground palette and the tree look made
  // from both. Hill numbers and tree seeds stay fixed, so the land keeps its shape under the snow.
  Ground gr = side == 0 ? Ground::Meadow : Ground::Snow;
  Heavens(c, t, 21, 1.0f, 0.78f, 0.22f, 3);
  Hills h{7, 1.0f, 1.15f, 1.4f};
  GroundLook g = GroundColors(gr, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  TreeLook tl = TreeColors(gr, t);
  RoundTree(c, 0.14f, h.Mid(0.14f) + 0.02f, 0.07f, tl, 2);
  Cottage(c, 0.55f, h.Mid(0.55f) + 0.02f, 0.26f, t, side == 1);
  RoundTree(c, 0.9f, h.Mid(0.9f) + 0.02f, 0.055f, tl, 3);
  h.DrawNear(c, g);
  if (side == 0) {
    MeadowFlowers(c, h, 8, 40, t);
    Props(c, f, {{0x1F33B, 0.2f, 1.56f, 0.17f}, {0x1F33B, 0.8f, 1.62f, 0.2f}, {0x1F98B, 0.58f, 0.72f, 0.1f, -12.0f}, {0x1F41D, 0.4f, 1.66f, 0.09f}}, t);
  } else {
    // Snow comes before the props here, so flakes lie behind them. WinterEve does the reverse and
    // lets the flakes fall in front.
    Snowfall(c, 8, 160, 0.0f, c.H());
    Props(c, f, {{0x1F332, 0.2f, 1.54f, 0.17f}, {0x26C4, 0.8f, 1.58f, 0.24f}, {0x2744, 0.58f, 0.72f, 0.1f}, {0x1F426, 0.4f, 1.66f, 0.09f}}, t);
  }
}

void SpringAutumn(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Dawn, Time::Sunset);
  Ground gr = side == 0 ? Ground::Spring : Ground::Autumn;
  Heavens(c, t, 31, 1.02f, 0.7f, 0.3f, 3);
  Hills h{13, 1.0f, 1.16f, 1.42f};
  GroundLook g = GroundColors(gr, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  TreeLook tl = TreeColors(gr, t);
  // Blossom is set for spring alone; in autumn the trees keep what TreeColors gave them. The
  // change must come before the two RoundTree calls, which share this look.
  if (side == 0) tl.blossom = Lit("#ffb6d2", t);
  RoundTree(c, 0.28f, h.Mid(0.28f) + 0.03f, 0.12f, tl, 4);
  RoundTree(c, 0.78f, h.Mid(0.78f) + 0.03f, 0.09f, tl, 5);
  h.DrawNear(c, g);
  if (side == 0) {
    MeadowFlowers(c, h, 9, 40, t);
    Props(c, f, {{0x1F337, 0.15f, 1.6f, 0.12f}, {0x1F337, 0.62f, 1.68f, 0.13f}, {0x1F425, 0.42f, 1.55f, 0.13f}, {0x1F338, 0.3f, 0.85f, 0.07f, 20.0f},
                 {0x1F338, 0.86f, 0.95f, 0.06f}, {0x1F338, 0.55f, 1.1f, 0.05f}}, t);
  } else {
    GrassTufts(c, h, 9, 60, Lit("#b36d22", t));
    Props(c, f, {{0x1F344, 0.15f, 1.6f, 0.12f}, {0x1F344, 0.62f, 1.68f, 0.13f}, {0x1F994, 0.42f, 1.56f, 0.14f}, {0x1F342, 0.3f, 0.85f, 0.08f, 20.0f},
                 {0x1F341, 0.86f, 0.95f, 0.07f, -30.0f}, {0x1F341, 0.55f, 1.1f, 0.06f, 50.0f}}, t);
  }
}

void Caterpillars(Canvas& c, EmojiFont& f, int side) {
  Time t = Time::Day;
  Heavens(c, t, 41, 0.95f, 0.8f, 0.2f, 2);
  Hills h{17, 0.92f, 1.05f, 1.25f};
  GroundLook g = GroundColors(Ground::Spring, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  // Tall stems with broad leaves, drawn the same on both sides.
  const float stems[][3] = {{0.16f, 0.62f, 1.0f}, {0.4f, 0.8f, -1.0f}, {0.63f, 0.58f, 1.0f}, {0.86f, 0.86f, -1.0f}};
  // Each row holds x, the height of the tip and a direction of 1 or -1. The direction sets both
  // the slight lean of the stem and the side of its first leaf, so neighbouring stems mirror each
  // other.
  for (auto& s : stems) {
    float x = s[0], top = s[1], dir = s[2];
    c.Shape(Capsule(x, c.H(), x + 0.02f * dir, top, 0.008f), {x - 0.05f, top, x + 0.05f, c.H()}, Lit("#4f9e3a", t));
    for (int k = 0; k < 3; ++k) {
      // Leaves hang 0.12, 0.36 and 0.60 below the tip and change sides each time. For the first
      // stem that puts them at y = 0.74, 0.98 and 1.22, on its right, left and right.
      float ly = top + 0.12f + 0.24f * static_cast<float>(k), sgn = (k % 2 ? -1.0f : 1.0f) * dir;
      float lx = x + sgn * 0.09f;
      // The overlap of two equal circles forms a pointed leaf. Their centres are 0.126 apart, so
      // with a radius of 0.1 the leaf is about 0.155 long and 0.074 wide, and tilted, since the
      // centres are offset both ways. The sign flips the tilt along with the side of the stem.
      Sdf leaf = Intersect(Circle(lx - sgn * 0.02f, ly - 0.06f, 0.1f), Circle(lx + sgn * 0.02f, ly + 0.06f, 0.1f));
      c.Shape(leaf, Around(lx, ly, 0.12f), Vertical(Lit("#8fdc5a", t), Lit("#4f9e3a", t), ly - 0.06f, ly + 0.06f));
      c.Shape(Capsule(x, ly + 0.03f, lx + sgn * 0.06f, ly - 0.02f, 0.0025f), Around(lx, ly, 0.12f), Lit("#3d8a2e", t), 0.7f);
    }
  }
  // The code points start at 0 and are filled in by the loop below, which therefore has to run
  // before Props. Keeping one list of places for both sides is what puts the new creatures exactly
  // where the old ones were.
  std::vector<Prop> spots = {{0, 0.25f, 0.72f, 0.15f}, {0, 0.31f, 1.2f, 0.14f}, {0, 0.72f, 0.94f, 0.15f}, {0, 0.78f, 1.44f, 0.14f}, {0, 0.5f, 1.62f, 0.16f}};
  for (size_t i = 0; i < spots.size(); ++i) {
    spots[i].cp = side == 0 ? 0x1F41B : (i % 2 ? 0x1F98B : 0x1F98B);
    // Odd entries are turned against even ones and also mirrored, which breaks up the repetition.
    // The signs swap between the sides, so nothing keeps its tilt: entry 0 goes from 10 to -10
    // degrees.
    spots[i].turn = side == 0 ? (i % 2 ? -15.0f : 10.0f) : (i % 2 ? 15.0f : -10.0f);
    spots[i].flip = i % 2 == 1;
  }
  if (side == 1) {
    MeadowFlowers(c, h, 4, 30, t);
    Sparkles(c, 4, 14, {0.05f, 0.2f, 0.95f, 1.7f}, Hex("#fff6c0"), 0.012f);
  }
  Props(c, f, spots, t);
}

void Hatching(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Dawn, Time::Day);
  Heavens(c, t, 51, 1.0f, 0.25f, 0.3f, 2);
  Hills h{19, 0.96f, 1.08f, 1.3f};
  GroundLook g = GroundColors(Ground::Farm, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  Barn(c, 0.7f, h.Mid(0.7f) + 0.02f, 0.3f, t);
  h.DrawNear(c, g);
  Fence(c, 1.34f, t);
  // The nest has to come before the props lying in it. Their centres, between 1.43 and 1.50, are
  // above its centre at 1.56, so they rest in the bowl instead of on its front.
  Nest(c, 0.46f, 1.56f, 0.56f, t);
  if (side == 0) {
    // Three places across the nest, x = 0.32, 0.47 and 0.62, are used again on the other side with
    // a slightly higher y and larger size. The prop at (0.18, 1.25) does not change.
    Props(c, f, {{0x1F95A, 0.32f, 1.49f, 0.15f, -8.0f}, {0x1F95A, 0.47f, 1.47f, 0.16f}, {0x1F95A, 0.62f, 1.5f, 0.15f, 10.0f}}, t);
    Props(c, f, {{0x1F414, 0.18f, 1.25f, 0.22f}}, t);
  } else {
    Props(c, f, {{0x1F423, 0.32f, 1.47f, 0.16f, -8.0f}, {0x1F425, 0.47f, 1.43f, 0.17f}, {0x1F423, 0.62f, 1.48f, 0.16f, 10.0f, true}}, t);
    Props(c, f, {{0x1F414, 0.18f, 1.25f, 0.22f}}, t);
    Sparkles(c, 6, 10, {0.2f, 1.25f, 0.8f, 1.45f}, Hex("#fff6a0"), 0.012f);
  }
}

void FlowerBed(Canvas& c, EmojiFont& f, int side) {
  Time t = Time::Day;
  Heavens(c, t, 61, 0.9f, 0.2f, 0.22f, 3);
  Hills h{23, 0.86f, 0.96f, 1.08f};
  GroundLook g = GroundColors(side == 0 ? Ground::Spring : Ground::Meadow, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  Cottage(c, 0.72f, h.Mid(0.72f) + 0.02f, 0.22f, t);
  h.DrawNear(c, g);
  Fence(c, 1.12f, t);
  SoilRows(c, 1.16f, 1.78f, 4, t);
  const char32_t blooms[] = {0x1F337, 0x1F339, 0x1F33B, 0x1F33C, 0x1F338, 0x1F33A};
  std::vector<Prop> props;
  for (int r = 0; r < 4; ++r) {
    // Repeats the row centres of SoilRows for 1.16..1.78 and four rows, then lifts them by 0.03 so
    // that plants stand on the ridge: row 0 gives 1.2375 - 0.03 = 1.2075. The numbers have to
    // match the SoilRows call above.
    float y = 1.16f + 0.62f * (static_cast<float>(r) + 0.5f) / 4.0f - 0.03f;
    // Three plants in the two far rows and four in the two near ones, 14 in all.
    int n = 3 + (r > 1 ? 1 : 0);
    for (int k = 0; k < n; ++k) {
      // Plants sit in the middle of equal columns, and odd rows shift right while even rows shift
      // left, so they do not line up from row to row. Row 0 starts at 0.167 - 0.04 = 0.127; the
      // last plant of row 3 is at 0.875 + 0.04 = 0.915.
      float x = (static_cast<float>(k) + 0.5f) / static_cast<float>(n) + (r % 2 ? 0.04f : -0.04f);
      float size = 0.1f + 0.025f * static_cast<float>(r);
      // The bloom index wraps at 6, the length of the list: row 1 takes 3, 4, 5 and row 3 takes 3,
      // 4, 5, 0. Sprouts are three quarters of the flower's size at the same point, so the nearest
      // row grows from 0.131 to 0.175.
      props.push_back({side == 0 ? char32_t{0x1F331} : blooms[(r * 3 + k) % 6], x, y, side == 0 ? size * 0.75f : size});
    }
  }
  Props(c, f, props, t);
  if (side == 1) Props(c, f, {{0x1F98B, 0.3f, 0.62f, 0.09f, -15.0f}, {0x1F41D, 0.15f, 1.0f, 0.07f}}, t);
  else Props(c, f, {{0x1F426, 0.3f, 0.62f, 0.08f}, {0x1FAB1, 0.15f, 1.02f, 0.07f}}, t);
}

void RainRainbow(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Overcast, Time::Day);
  // Sky is called directly instead of Heavens, because the two sides need different things in it.
  // All of them go in before the hills, which then hide the lower ends of the rainbow.
  Sky(c, t, 1.0f);
  if (side == 1) {
    Rainbow(c, 0.5f, 1.05f, 0.62f, 0.16f);
    Sun(c, 0.82f, 0.22f, 0.06f);
    Clouds(c, 71, 2, 0.2f, 0.5f, t);
  } else {
    // Same cloud seed as the bright side, but five clouds in place of two and a final argument of
    // 1.4, for a heavier sky.
    Clouds(c, 71, 5, 0.1f, 0.55f, t, 1.4f);
  }
  Hills h{29, 0.98f, 1.1f, 1.34f};
  GroundLook g = GroundColors(Ground::Spring, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  RoundTree(c, 0.18f, h.Mid(0.18f) + 0.02f, 0.07f, TreeColors(Ground::Spring, t), 7);
  h.DrawNear(c, g);
  Pond(c, 0.62f, 1.6f, 0.2f, 0.05f, t);
  Pond(c, 0.2f, 1.7f, 0.12f, 0.03f, t);
  if (side == 0) {
    // Rain is drawn after the land and ponds but before the props, so the streaks do not run over
    // the animals.
    RainStreaks(c, 71, 260, 0.0f, c.H());
    Props(c, f, {{0x2614, 0.72f, 1.3f, 0.24f}, {0x1F40C, 0.3f, 1.5f, 0.14f}, {0x1F40C, 0.86f, 1.72f, 0.11f, 0.0f, true}, {0x1F327, 0.36f, 0.48f, 0.14f}}, t);
  } else {
    MeadowFlowers(c, h, 3, 30, t);
    Props(c, f, {{0x1F33B, 0.72f, 1.3f, 0.22f}, {0x1F98B, 0.3f, 1.48f, 0.12f}, {0x1F98B, 0.86f, 1.7f, 0.1f, 0.0f, true}, {0x1F426, 0.36f, 0.48f, 0.1f}}, t);
  }
}

void Desert(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 81, 1.05f, 0.74f, 0.28f, side == 0 ? 1 : 0);
  Hills h{31, 1.02f, 1.16f, 1.42f, 0.04f, 0.06f, 0.05f};
  GroundLook g = GroundColors(Ground::Sand, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  // These three props belong to both pictures and are drawn by one shared call, which keeps them
  // from drifting apart when one side is edited.
  Props(c, f, {{0x1F335, 0.16f, 1.18f, 0.22f}, {0x1F335, 0.86f, 1.36f, 0.17f, 0.0f, true}, {0x1F335, 0.42f, 1.08f, 0.1f}}, t);
  if (side == 0) {
    Props(c, f, {{0x1F42A, 0.55f, 1.42f, 0.34f}, {0x1F98E, 0.25f, 1.68f, 0.1f}}, t);
  } else {
    Props(c, f, {{0x26FA, 0.55f, 1.42f, 0.3f}}, t);
    // The glow lies on the sand under the flame, so it must be drawn before it. The Props call
    // after it adds a second glow, of strength 0.5, round the emoji itself.
    c.Glow(0.3f, 1.66f, 0.2f, Hex("#ff8a2a"), 0.5f);
    Props(c, f, {{0x1F525, 0.25f, 1.65f, 0.11f}}, t, 0.5f, Hex("#ff9a3a"));
  }
}

void ForestNight(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 91, 0.95f, 0.5f, 0.25f, 2);
  Hills h{37, 0.92f, 1.1f, 1.45f};
  GroundLook g = GroundColors(Ground::Meadow, t);
  h.DrawFar(c, g);
  TreeLook tl = TreeColors(Ground::Meadow, t);
  // Seven small pines from x = 0.07 to 0.94, rooted 0.04 below the far ridge. The middle hill is
  // drawn next and covers what lies below its own line.
  for (int i = 0; i < 7; ++i) {
    float x = 0.07f + 0.145f * static_cast<float>(i);
    PineTree(c, x, h.Far(x) + 0.04f, 0.22f, {Lit("#3f8a5a", t), Lit("#2a6a46", t), Lit("#6b4a2e", t)});
  }
  h.DrawMid(c, g);
  // Four larger pines, 0.34 against 0.22 for the far row, stand on the middle hill. The step in
  // size and the near hill drawn over their feet give the wood its depth.
  for (float x : {0.1f, 0.35f, 0.7f, 0.92f}) PineTree(c, x, h.Mid(x) + 0.05f, 0.34f, {Lit("#357a4e", t), Lit("#225c3c", t), Lit("#6b4a2e", t)});
  h.DrawNear(c, g);
  (void)tl;
  if (side == 0) {
    MeadowFlowers(c, h, 11, 25, t);
    Props(c, f, {{0x1F98C, 0.5f, 1.5f, 0.26f}, {0x1F43F, 0.2f, 1.62f, 0.13f}, {0x1F426, 0.7f, 0.9f, 0.08f}, {0x1F344, 0.8f, 1.68f, 0.09f}}, t);
  } else {
    Fireflies(c, 11, 40, 1.1f, 1.78f);
    Props(c, f, {{0x1F98A, 0.5f, 1.52f, 0.22f}, {0x1F994, 0.2f, 1.63f, 0.12f}, {0x1F989, 0.7f, 0.9f, 0.12f}, {0x1F344, 0.8f, 1.68f, 0.09f}}, t);
  }
}

void CarrotPatch(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Dawn);
  Heavens(c, t, 101, 0.92f, 0.3f, 0.25f, 3);
  Hills h{41, 0.9f, 1.0f, 1.1f};
  GroundLook g = GroundColors(Ground::Farm, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  RoundTree(c, 0.86f, h.Mid(0.86f) + 0.02f, 0.07f, TreeColors(Ground::Farm, t), 8);
  h.DrawNear(c, g);
  SoilRows(c, 1.14f, 1.8f, 3, t);
  std::vector<Prop> p;
  for (int r = 0; r < 3; ++r) {
    // The same row centres as SoilRows for 1.14..1.8 and three rows, lifted by 0.04: 1.21, 1.43
    // and 1.65. A change to the SoilRows call has to be repeated here.
    float y = 1.14f + 0.66f * (static_cast<float>(r) + 0.5f) / 3.0f - 0.04f;
    for (int k = 0; k < 3; ++k) {
      float x = 0.2f + 0.3f * static_cast<float>(k) + (r % 2 ? 0.06f : -0.04f);
      float s = 0.13f + 0.03f * static_cast<float>(r);
      // On side 1, (r + k) % 3 == 1 picks one place per row to stay as it was: column 1, then 0,
      // then 2. The other six change. In row 0, where s = 0.13, the unchanged one shrinks to 0.104
      // and the newcomers are 0.143. The last column is mirrored.
      if (side == 0) p.push_back({0x1F955, x, y, s, -40.0f});
      else p.push_back({(r + k) % 3 == 1 ? char32_t{0x1F955} : char32_t{0x1F407}, x, y, (r + k) % 3 == 1 ? s * 0.8f : s * 1.1f, 0.0f, k == 2});
    }
  }
  Props(c, f, p, t);
}

void BeeMeadow(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Dawn, Time::Day);
  Heavens(c, t, 111, 1.0f, 0.7f, 0.28f, 2);
  Hills h{43, 0.98f, 1.12f, 1.3f};
  GroundLook g = GroundColors(Ground::Meadow, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  RoundTree(c, 0.2f, h.Mid(0.2f) + 0.02f, 0.1f, TreeColors(Ground::Meadow, t), 9);
  h.DrawNear(c, g);
  MeadowFlowers(c, h, 12, 50, t);
  const float spots[][3] = {{0.2f, 1.42f, 0.16f}, {0.5f, 1.5f, 0.18f}, {0.8f, 1.42f, 0.16f}, {0.34f, 1.68f, 0.18f}, {0.68f, 1.7f, 0.18f}};
  std::vector<Prop> flowers, extra;
  // One list of places serves both sides; just the code point changes, so each flower opens on the
  // spot of its sprout.
  for (auto& s : spots) flowers.push_back({side == 0 ? char32_t{0x1F331} : char32_t{0x1F33C}, s[0], s[1], s[2]});
  Props(c, f, flowers, t);
  if (side == 1) {
    // One extra prop hovers 0.05 right of and 0.1 above each flower: for the first, (0.25, 1.32).
    // The bound of 5 is the length of spots and must follow it if places are added. The extras go
    // in a later call than the flowers, so they lie on top.
    for (int i = 0; i < 5; ++i) extra.push_back({0x1F41D, spots[i][0] + 0.05f, spots[i][1] - 0.1f, 0.08f, i % 2 ? 10.0f : -10.0f, i % 2 == 1});
    extra.push_back({0x1F36F, 0.2f, 1.14f, 0.1f});
    Props(c, f, extra, t);
  } else {
    Props(c, f, {{0x1F41E, 0.55f, 1.26f, 0.06f}}, t);
  }
}

void Halloween(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Sky(c, t, 1.0f);
  if (side == 0) {
    Sun(c, 0.75f, 0.3f, 0.07f);
    Clouds(c, 121, 3, 0.15f, 0.6f, t);
  } else {
    Stars(c, 121, 200, 1.0f);
    Moon(c, 0.75f, 0.3f, 0.1f, false);
  }
  Hills h{47, 1.0f, 1.12f, 1.34f};
  GroundLook g = GroundColors(Ground::Autumn, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  TreeLook tl = TreeColors(Ground::Autumn, t);
  // Set before RoundTree so that the same tree, with seed 10, loses its leaves on the night side.
  tl.bare = side == 1;
  RoundTree(c, 0.16f, h.Mid(0.16f) + 0.03f, 0.1f, tl, 10);
  Barn(c, 0.6f, h.Mid(0.6f) + 0.02f, 0.26f, t);
  h.DrawNear(c, g);
  const float spots[][3] = {{0.2f, 1.46f, 0.07f}, {0.52f, 1.52f, 0.08f}, {0.82f, 1.46f, 0.065f}, {0.36f, 1.68f, 0.08f}, {0.72f, 1.7f, 0.075f}};
  if (side == 0) {
    GrassTufts(c, h, 12, 50, Lit("#b36d22", t));
    for (auto& s : spots) Pumpkin(c, s[0], s[1], s[2], t);
    Props(c, f, {{0x1F33D, 0.9f, 1.2f, 0.1f, 15.0f}, {0x1F426, 0.32f, 0.42f, 0.08f}, {0x1F426, 0.45f, 0.52f, 0.06f, 0.0f, true}}, t);
  } else {
    std::vector<Prop> lanterns;
    // Matches the drawn pumpkin of the day side. That one is 2.34 radii wide and the emoji is 2.5
    // radii in size, moved up by 0.15 of a radius: a radius of 0.07 at y = 1.46 becomes 0.175 at y
    // = 1.4495.
    for (auto& s : spots) lanterns.push_back({0x1F383, s[0], s[1] - s[2] * 0.15f, s[2] * 2.5f});
    Props(c, f, lanterns, t, 0.45f, Hex("#ff9a2a"));
    // Uses Time::Dusk instead of the scene's Night, so these props get a different light from the
    // landscape behind them.
    Props(c, f, {{0x1F987, 0.32f, 0.42f, 0.1f}, {0x1F987, 0.45f, 0.55f, 0.08f, 0.0f, true}, {0x1F47B, 0.22f, 0.9f, 0.14f}}, Time::Dusk);
  }
}

void Camping(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 131, 0.95f, 0.24f, 0.25f, 2);
  // Mountains take the place of the far hills, which is why DrawFar is not called in this scene.
  // LakeSeasons and Balloons are built the same way.
  Mountains(c, 1.0f, t, 3);
  Hills h{53, 1.0f, 1.02f, 1.35f};
  GroundLook g = GroundColors(Ground::Meadow, t);
  h.DrawMid(c, g);
  // The pond goes between the middle and the near hill, so the near hill overlaps its front edge
  // and forms the shore.
  Pond(c, 0.5f, 1.16f, 0.52f, 0.09f, t);
  h.DrawNear(c, g);
  for (float x : {0.08f, 0.92f}) PineTree(c, x, h.Near(x) + 0.03f, 0.36f, {Lit("#357a4e", t), Lit("#225c3c", t), Lit("#6b4a2e", t)});
  // One call for both sides: the place stays the same and the glow strength goes from 0 by day to
  // 0.35 at night.
  Props(c, f, {{0x26FA, 0.38f, 1.46f, 0.32f}}, t, side == 1 ? 0.35f : 0.0f, Hex("#ffb050"));
  if (side == 0) {
    Props(c, f, {{0x1F6F6, 0.62f, 1.15f, 0.2f}, {0x1F986, 0.3f, 1.15f, 0.08f}, {0x1FAB5, 0.7f, 1.62f, 0.14f}}, t);
  } else {
    Props(c, f, {{0x1F989, 0.9f, 1.1f, 0.1f}}, t);
    c.Glow(0.7f, 1.6f, 0.25f, Hex("#ff8a2a"), 0.55f);
    Props(c, f, {{0x1F525, 0.7f, 1.58f, 0.14f}}, t, 0.6f, Hex("#ff9a3a"));
    Fireflies(c, 13, 20, 1.3f, 1.75f);
  }
}

void LakeSeasons(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Winter);
  Heavens(c, t, 141, 0.95f, 0.3f, 0.25f, 2);
  Mountains(c, 1.0f, t, 5, true);
  Hills h{59, 1.0f, 1.02f, 1.44f};
  GroundLook g = GroundColors(side == 0 ? Ground::Meadow : Ground::Snow, t);
  h.DrawMid(c, g);
  // The last flag is set for winter alone, as with the ground and trees; centre and size are the
  // same, so the lake keeps its outline.
  Pond(c, 0.5f, 1.22f, 0.56f, 0.14f, t, side == 1);
  h.DrawNear(c, g);
  // Both looks have the same three colours. The winter one also fills the fields after them: a
  // fully transparent fourth colour and a final true, the form that WinterEve and Snowman use for
  // their pines too.
  TreeLook tl = side == 0 ? TreeLook{Lit("#357a4e", t), Lit("#225c3c", t), Lit("#6b4a2e", t)} : TreeLook{Lit("#357a4e", t), Lit("#225c3c", t), Lit("#6b4a2e", t), {0, 0, 0, 0}, true};
  for (float x : {0.1f, 0.88f}) PineTree(c, x, h.Near(x) + 0.02f, 0.3f, tl);
  if (side == 0) {
    MeadowFlowers(c, h, 14, 30, t);
    Props(c, f, {{0x26F5, 0.62f, 1.16f, 0.18f}, {0x1F986, 0.34f, 1.26f, 0.1f}, {0x1F986, 0.42f, 1.29f, 0.07f}, {0x1F3A3, 0.5f, 1.62f, 0.16f}}, t);
  } else {
    Snowfall(c, 14, 120, 0.0f, c.H());
    // The first three props stay within 0.02 of their summer places while the code points change,
    // so what floats on the lake in summer is replaced on the same spots in winter.
    Props(c, f, {{0x26F8, 0.62f, 1.18f, 0.14f, 20.0f}, {0x1F427, 0.34f, 1.24f, 0.1f}, {0x1F427, 0.42f, 1.27f, 0.07f}, {0x26C4, 0.5f, 1.6f, 0.2f}}, t);
  }
}

void WinterEve(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Winter, Time::Night);
  Heavens(c, t, 151, 1.0f, 0.8f, 0.2f, 2);
  Hills h{61, 1.0f, 1.14f, 1.5f};
  GroundLook g = GroundColors(Ground::Snow, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  Cottage(c, 0.2f, h.Mid(0.2f) + 0.02f, 0.2f, t, true);
  h.DrawNear(c, g);
  // Foot, height and middle of the tree, shared by the tree itself and by the lights and star
  // below. Moving the tree through these three values moves its decorations with it.
  float tx = 0.56f, ty = 1.56f, th = 0.78f;
  PineTree(c, tx, ty, th, {Lit("#357a4e", t), Lit("#225c3c", t), Lit("#6b4a2e", t), {0, 0, 0, 0}, true});
  if (side == 1) {
    // Garlands of lights over the same tree, a star on top, gifts below.
    const char* bulbs[] = {"#ff5a5a", "#ffd23a", "#5ad1ff", "#8aff6a", "#ff8aff"};
    Rng rnd(5);
    for (int k = 0; k < 3; ++k) {
      float f0 = static_cast<float>(k);
      // Three garlands going up the tree, at 0.12, 0.37 and 0.62 of its height. With th = 0.78
      // their base lines are 1.466, 1.271 and 1.076, and the half widths shrink with the cone:
      // 0.328, 0.256 and 0.183.
      float base = ty - th * (0.12f + 0.25f * f0), hw = th * 0.42f * (1.0f - 0.22f * f0);
      for (int i = 0; i < 9; ++i) {
        float u = (static_cast<float>(i) + 0.5f) / 9.0f;
        // Nine bulbs spread over 85 percent of the garland's width, which keeps the end ones on
        // the branches. The sine lifts the middle by up to 0.04, so the string arches upward.
        float x = tx - hw * 0.85f + 2.0f * hw * 0.85f * u, y = base - th * 0.08f - 0.04f * std::sin(u * kPi);
        // Below(5) matches the length of the colour list and must change with it. With the fixed
        // seed the colours come out the same each time the picture is drawn.
        Rgba col = Hex(bulbs[rnd.Below(5)]);
        c.Glow(x, y, 0.035f, col, 0.5f);
        c.Shape(Circle(x, y, 0.008f), Around(x, y, 0.01f), Shade(col, 0.4f));
      }
    }
    // Two percent of the height below the top, y = 0.796, so the star overlaps the tip instead of
    // floating above it.
    float sy = ty - th * 0.98f;
    c.Glow(tx, sy, 0.12f, Hex("#ffe27a"), 0.6f);
    c.Shape(Star(tx, sy, 0.05f), Around(tx, sy, 0.06f), Vertical(Hex("#fff6b0"), Hex("#ffc02a"), sy - 0.05f, sy + 0.05f));
    Props(c, f, {{0x1F381, 0.45f, 1.6f, 0.12f}, {0x1F381, 0.68f, 1.62f, 0.1f}, {0x1F385, 0.86f, 1.56f, 0.17f}, {0x1F98C, 0.16f, 1.62f, 0.17f}}, Time::Dusk);
    // Snow falls over the tree and the props because it is drawn last. Both sides use seed 15,
    // with 90 flakes here against 60 on the other side.
    Snowfall(c, 15, 90, 0.0f, c.H());
  } else {
    Props(c, f, {{0x26C4, 0.86f, 1.56f, 0.2f}, {0x1F426, 0.16f, 1.62f, 0.11f}}, t);
    Snowfall(c, 15, 60, 0.0f, c.H());
  }
}

void Orchard(Canvas& c, EmojiFont& f, int side) {
  Time t = Time::Day;
  Heavens(c, t, 161, 1.0f, 0.2f, 0.2f, 3);
  Hills h{67, 1.0f, 1.12f, 1.4f};
  GroundLook g = GroundColors(side == 0 ? Ground::Spring : Ground::Meadow, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  TreeLook tl = TreeColors(side == 0 ? Ground::Spring : Ground::Meadow, t);
  // The blossom colour does two jobs: pink for spring flowers on side 0 and red for apples on side
  // 1. Since the tree is otherwise called with the same place, size and seed, the fruit belongs to
  // the very tree that bloomed.
  tl.blossom = side == 0 ? Hex("#ffc2da") : Hex("#e8322e");
  RoundTree(c, 0.5f, 1.46f, 0.22f, tl, 12);
  if (side == 0) {
    MeadowFlowers(c, h, 15, 35, t);
    Props(c, f, {{0x1F41D, 0.22f, 0.7f, 0.08f}, {0x1F41D, 0.8f, 0.95f, 0.07f, 0.0f, true}, {0x1F337, 0.2f, 1.62f, 0.12f}, {0x1F337, 0.82f, 1.66f, 0.12f}}, t);
  } else {
    Props(c, f, {{0x1F426, 0.22f, 0.7f, 0.09f}, {0x1F98B, 0.8f, 0.95f, 0.08f}, {0x1F9FA, 0.2f, 1.62f, 0.16f}, {0x1F34E, 0.82f, 1.66f, 0.1f}}, t);
    Props(c, f, {{0x1F34E, 0.16f, 1.54f, 0.07f}, {0x1F34E, 0.23f, 1.55f, 0.07f}}, t);
  }
}

void AutumnWinterTree(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Sunset, Time::Winter);
  Ground gr = side == 0 ? Ground::Autumn : Ground::Snow;
  Heavens(c, t, 171, 1.0f, 0.75f, 0.3f, 2);
  Hills h{71, 1.0f, 1.14f, 1.42f};
  GroundLook g = GroundColors(gr, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  TreeLook tl = TreeColors(gr, t);
  // Leaves are dropped for winter before the shared RoundTree call. Seed 13 is the same on both
  // sides, so it remains one tree in two seasons.
  tl.bare = side == 1;
  RoundTree(c, 0.5f, 1.48f, 0.22f, tl, 13);
  if (side == 0) {
    Props(c, f, {{0x1F342, 0.2f, 0.6f, 0.08f, 30.0f}, {0x1F341, 0.82f, 0.9f, 0.08f, -20.0f}, {0x1F342, 0.3f, 1.1f, 0.07f, 80.0f},
                 {0x1F341, 0.75f, 1.3f, 0.07f, 40.0f}, {0x1F994, 0.22f, 1.6f, 0.14f}, {0x1F344, 0.8f, 1.64f, 0.1f}}, t);
  } else {
    Snowfall(c, 17, 140, 0.0f, c.H());
    // The first, third and last places are the same as in autumn. The second and fourth move
    // closer to the trunk at x = 0.5, from 0.82 to 0.36 and from 0.75 to 0.7.
    Props(c, f, {{0x2744, 0.2f, 0.6f, 0.07f}, {0x1F426, 0.36f, 0.86f, 0.08f}, {0x2744, 0.3f, 1.1f, 0.06f},
                 {0x1F426, 0.7f, 0.98f, 0.08f, 0.0f, true}, {0x26C4, 0.22f, 1.58f, 0.2f}, {0x1F430, 0.8f, 1.64f, 0.1f}}, t);
  }
}

void Sapling(Canvas& c, EmojiFont& f, int side) {
  Time t = Time::Day;
  Heavens(c, t, 181, 1.0f, 0.8f, 0.22f, 3);
  Hills h{73, 1.02f, 1.18f, 1.42f};
  GroundLook g = GroundColors(Ground::Meadow, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  if (side == 0) {
    // The first prop stands at x = 0.5, y = 1.44, where the other side plants its tree at (0.5,
    // 1.5). The prop at (0.16, 1.6) is common to both pictures and gives a sense of scale.
    Props(c, f, {{0x1F331, 0.5f, 1.44f, 0.16f}, {0x1F330, 0.3f, 1.56f, 0.07f}, {0x1F41B, 0.7f, 1.6f, 0.1f}, {0x1F43F, 0.16f, 1.6f, 0.14f}}, t);
    MeadowFlowers(c, h, 16, 20, t);
  } else {
    RoundTree(c, 0.5f, 1.5f, 0.24f, TreeColors(Ground::Meadow, t), 14);
    Props(c, f, {{0x1F426, 0.36f, 0.9f, 0.08f}, {0x1F98B, 0.7f, 1.58f, 0.1f}, {0x1F43F, 0.16f, 1.6f, 0.14f}, {0x1FAB9, 0.58f, 0.84f, 0.09f}}, t);
    // Same seed as on the other side, with 40 flowers in place of 20.
    MeadowFlowers(c, h, 16, 40, t);
  }
}

void VolcanoIsland(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 191, 1.15f, 0.82f, 0.22f, side == 0 ? 3 : 0);
  // The volcano stands where the far hills would be, so DrawFar is left out. The middle hill comes
  // next and covers its foot, which ends in a straight line at 1.2.
  Volcano(c, 1.2f, t, side == 1);
  Hills h{79, 1.16f, 1.26f, 1.5f};
  GroundLook g = GroundColors(Ground::Jungle, t);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  if (side == 0) {
    Props(c, f, {{0x1F995, 0.3f, 1.42f, 0.28f}, {0x1F996, 0.76f, 1.56f, 0.22f, 0.0f, true}, {0x1F334, 0.1f, 1.5f, 0.2f}, {0x1F334, 0.92f, 1.36f, 0.16f}}, t);
  } else {
    // The same four props as by day, at the same places, lit as Dusk against a Night landscape.
    // The two lists must be edited together to keep the pair matched.
    Props(c, f, {{0x1F995, 0.3f, 1.42f, 0.28f}, {0x1F996, 0.76f, 1.56f, 0.22f, 0.0f, true}, {0x1F334, 0.1f, 1.5f, 0.2f}, {0x1F334, 0.92f, 1.36f, 0.16f}}, Time::Dusk);
    Fireflies(c, 19, 16, 1.3f, 1.75f);
  }
}

void DinoNest(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Dawn, Time::Day);
  Heavens(c, t, 201, 1.0f, 0.3f, 0.28f, 2);
  Hills h{83, 0.98f, 1.12f, 1.32f};
  GroundLook g = GroundColors(Ground::Jungle, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  Props(c, f, {{0x1F334, 0.12f, 1.12f, 0.26f}, {0x1F334, 0.88f, 1.16f, 0.22f, 0.0f, true}, {0x1F33F, 0.2f, 1.72f, 0.14f}, {0x1F33F, 0.82f, 1.74f, 0.14f}}, t);
  Nest(c, 0.5f, 1.58f, 0.6f, t);
  if (side == 0) {
    Props(c, f, {{0x1F95A, 0.36f, 1.5f, 0.14f, -10.0f}, {0x1F95A, 0.5f, 1.48f, 0.15f}, {0x1F95A, 0.64f, 1.51f, 0.14f, 12.0f}}, t);
    // The large figure behind the nest is in both pictures at the same place and size. Here it is
    // lit as Dusk, although the scene is at Dawn, and so stands out less than on the other side,
    // where it gets the scene's own time.
    Props(c, f, {{0x1F995, 0.5f, 0.9f, 0.36f}}, Time::Dusk);
  } else {
    Props(c, f, {{0x1F995, 0.34f, 1.44f, 0.17f}, {0x1F996, 0.5f, 1.42f, 0.17f}, {0x1F995, 0.66f, 1.45f, 0.16f, 0.0f, true}}, t);
    Props(c, f, {{0x1F995, 0.5f, 0.9f, 0.36f}}, t);
    Sparkles(c, 21, 8, {0.25f, 1.3f, 0.75f, 1.5f}, Hex("#fff6a0"), 0.012f);
  }
}

void FrogPond(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Dusk);
  Heavens(c, t, 211, 0.9f, 0.75f, 0.22f, 2);
  Hills h{89, 0.88f, 0.98f, 1.05f};
  GroundLook g = GroundColors(Ground::Spring, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  Pond(c, 0.5f, 1.42f, 0.5f, 0.3f, t);
  const float pads[][3] = {{0.28f, 1.28f, 0.07f}, {0.62f, 1.22f, 0.06f}, {0.72f, 1.48f, 0.08f}, {0.34f, 1.56f, 0.075f}, {0.52f, 1.38f, 0.05f}};
  for (auto& p : pads) {
    // A flat ellipse with a wedge cut out to the right. The wedge starts at the centre and runs to
    // 1.5 times the pad's size, past the ellipse's edge at 1.3, so the notch is open. A pad of
    // size 0.07 is 0.182 wide and 0.077 high.
    Sdf pad = Subtract(Ellipse(p[0], p[1], p[2] * 1.3f, p[2] * 0.55f), Triangle(p[0], p[1], p[0] + p[2] * 1.5f, p[1] - p[2] * 0.3f, p[0] + p[2] * 1.5f, p[1] + p[2] * 0.3f));
    c.Shape(pad, Around(p[0], p[1], p[2] * 1.4f), Vertical(Lit("#6fcf4a", t), Lit("#3f9a35", t), p[1] - p[2] * 0.5f, p[1] + p[2] * 0.5f));
  }
  Props(c, f, {{0x1F33F, 0.06f, 1.12f, 0.14f}, {0x1F33F, 0.94f, 1.2f, 0.14f, 0.0f, true}}, t);
  if (side == 0) {
    // Props on pads sit 0.03 to 0.04 above the pad's centre: the pad at (0.28, 1.28) carries one
    // at (0.28, 1.24). The fifth pad, at (0.52, 1.38), stays empty on both sides. Moving a pad
    // means moving its prop in both lists.
    Props(c, f, {{0x1F438, 0.28f, 1.24f, 0.11f}, {0x1F438, 0.72f, 1.44f, 0.12f}, {0x1F438, 0.34f, 1.52f, 0.1f}, {0x1F41F, 0.55f, 1.65f, 0.08f}, {0x1F41E, 0.62f, 1.19f, 0.05f}}, t);
  } else {
    Props(c, f, {{0x1FAB7, 0.28f, 1.24f, 0.12f}, {0x1FAB7, 0.72f, 1.44f, 0.13f}, {0x1FAB7, 0.34f, 1.52f, 0.11f}, {0x1F438, 0.55f, 1.66f, 0.08f}, {0x1FAB7, 0.62f, 1.19f, 0.08f}}, t);
    Fireflies(c, 23, 30, 0.8f, 1.75f);
  }
}

void Swans(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Sunset);
  Heavens(c, t, 221, 0.95f, 0.5f, 0.3f, 3);
  Hills h{97, 0.92f, 1.0f, 1.08f};
  GroundLook g = GroundColors(Ground::Meadow, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  RoundTree(c, 0.12f, h.Mid(0.12f) + 0.02f, 0.08f, TreeColors(Ground::Meadow, t), 15);
  h.DrawNear(c, g);
  // Here the pond comes after the near hill and lies on top of it; drawn any earlier, the hill
  // would cover it.
  Pond(c, 0.5f, 1.44f, 0.56f, 0.3f, t);
  if (side == 0) {
    Props(c, f, {{0x1F986, 0.3f, 1.3f, 0.16f}, {0x1F425, 0.44f, 1.36f, 0.08f}, {0x1F425, 0.52f, 1.38f, 0.07f}, {0x1F986, 0.66f, 1.55f, 0.18f, 0.0f, true}}, t);
  } else {
    Props(c, f, {{0x1F9A2, 0.3f, 1.28f, 0.2f}, {0x1F9A2, 0.45f, 1.36f, 0.09f}, {0x1F9A2, 0.53f, 1.38f, 0.08f}, {0x1F9A2, 0.66f, 1.54f, 0.22f, 0.0f, true}}, t);
  }
  // Shared by both sides and drawn last, so these plants stand in front of the birds and the
  // water.
  Props(c, f, {{0x1F33F, 0.08f, 1.36f, 0.14f}, {0x1F33F, 0.92f, 1.7f, 0.14f, 0.0f, true}}, t);
}

// No emoji are drawn here, so the font has no name, but the parameter must stay: the table in
// HardPairs needs all scenes to have the same signature.
void Balloons(Canvas& c, EmojiFont&, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 231, 1.1f, 0.85f, 0.16f, side == 0 ? 2 : 0);
  Mountains(c, 1.22f, t, 9, false);
  Hills h{101, 1.22f, 1.3f, 1.52f};
  GroundLook g = GroundColors(Ground::Farm, t);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  const float spots[][3] = {{0.24f, 0.36f, 0.09f}, {0.66f, 0.56f, 0.11f}, {0.38f, 0.86f, 0.075f}, {0.82f, 1.0f, 0.06f}, {0.16f, 1.08f, 0.05f}, {0.55f, 1.18f, 0.04f}};
  const char* cols[][2] = {{"#ff5a5a", "#ffd23a"}, {"#3ecfcf", "#ffffff"}, {"#8f6bff", "#ff9f43"}, {"#6fdc6f", "#ffe14d"}, {"#ff7ab6", "#ffffff"}, {"#4da6ff", "#ff5a5a"}};
  for (int i = 0; i < 6; ++i) {
    // Each lantern takes the place of a balloon, at 0.55 of its radius and half a radius lower:
    // the first goes from radius 0.09 at y = 0.36 to 0.0495 at y = 0.405. The bound of 6 is the
    // length of both spots and cols.
    if (side == 0) HotAirBalloon(c, spots[i][0], spots[i][1], spots[i][2], Hex(cols[i][0]), Hex(cols[i][1]), t);
    else SkyLantern(c, spots[i][0], spots[i][1] + spots[i][2] * 0.5f, spots[i][2] * 0.55f);
  }
  if (side == 0) MeadowFlowers(c, h, 17, 30, t);
  else Fireflies(c, 17, 20, 1.45f, 1.78f);
}

void Beach(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Sunset);
  Sky(c, t, 0.9f);
  if (side == 0) {
    Sun(c, 0.76f, 0.26f, 0.07f);
    Clouds(c, 241, 3, 0.15f, 0.55f, t);
  } else {
    // Drawn before the sea, so that the water covers whatever part of the sun falls below the
    // horizon at 0.9.
    SettingSun(c, 0.5f, 0.84f, 0.13f);
    Clouds(c, 241, 3, 0.15f, 0.55f, t);
  }
  Sea(c, 0.9f, 1.3f, t);
  c.Terrain([](float x) { return 1.28f + 0.03f * std::sin(x * 4.0f + 1.0f); }, Vertical(Lit("#ffe7b0", t), Lit("#e8bd78", t), 1.26f, 1.8f));
  // Foam along the water's edge: a band reaching 0.006 above and below the line where the sand
  // begins. It repeats the sand formula, which moves between 1.25 and 1.31, so a change to one
  // must be made in the other, and the box of 1.22..1.34 must still hold it.
  c.Shape([](float x, float y) { return std::fabs(y - (1.28f + 0.03f * std::sin(x * 4.0f + 1.0f))) - 0.006f; }, {0, 1.22f, 1, 1.34f}, Lit("#ffffff", t), 0.8f);
  Props(c, f, {{0x1F334, 0.12f, 1.2f, 0.32f}}, t);
  if (side == 0) {
    Props(c, f, {{0x26F1, 0.62f, 1.4f, 0.28f}, {0x1F980, 0.3f, 1.6f, 0.12f}, {0x1F41A, 0.8f, 1.66f, 0.1f}, {0x1F3D0, 0.45f, 1.7f, 0.08f}, {0x26F5, 0.8f, 1.0f, 0.12f}}, t);
  } else {
    Props(c, f, {{0x1F422, 0.62f, 1.44f, 0.16f}, {0x1F422, 0.3f, 1.6f, 0.12f, 0.0f, true}, {0x1F41A, 0.8f, 1.66f, 0.1f}, {0x1F422, 0.45f, 1.7f, 0.09f}, {0x1F42C, 0.8f, 1.0f, 0.12f}}, t);
  }
}

void Jungle(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 251, 0.85f, 0.7f, 0.2f, 2);
  Hills h{103, 0.82f, 1.0f, 1.36f};
  GroundLook g = GroundColors(Ground::Jungle, t);
  h.DrawFar(c, g);
  // The seed comes from x, for example 30 for x = 0.3, so the trees differ from each other but are
  // the same by day and by night.
  for (float x : {0.05f, 0.3f, 0.62f, 0.95f}) RoundTree(c, x, h.Far(x) + 0.1f, 0.09f, TreeColors(Ground::Jungle, t), static_cast<uint32_t>(x * 100));
  h.DrawMid(c, g);
  Props(c, f, {{0x1F334, 0.1f, 1.02f, 0.34f}, {0x1F334, 0.9f, 1.08f, 0.3f, 0.0f, true}, {0x1F33F, 0.5f, 1.72f, 0.2f}}, t);
  h.DrawNear(c, g);
  if (side == 0) {
    Props(c, f, {{0x1F99C, 0.22f, 0.86f, 0.13f}, {0x1F412, 0.52f, 1.32f, 0.22f}, {0x1F98B, 0.76f, 0.8f, 0.09f}, {0x1F34C, 0.7f, 1.6f, 0.12f}, {0x1F40D, 0.3f, 1.62f, 0.14f}}, t);
  } else {
    Props(c, f, {{0x1F989, 0.22f, 0.86f, 0.12f}, {0x1F406, 0.52f, 1.36f, 0.3f}, {0x1F987, 0.76f, 0.8f, 0.1f}, {0x1F34C, 0.7f, 1.6f, 0.12f}, {0x1F438, 0.3f, 1.62f, 0.12f}}, t);
    Fireflies(c, 25, 40, 0.9f, 1.78f);
  }
}

void Safari(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Sunset);
  Sky(c, t, 1.15f);
  if (side == 0) {
    Sun(c, 0.5f, 0.5f, 0.08f);
    Clouds(c, 261, 3, 0.15f, 0.7f, t);
  } else {
    SettingSun(c, 0.5f, 0.98f, 0.3f);
  }
  Hills h{107, 1.12f, 1.22f, 1.48f, 0.03f, 0.03f, 0.03f};
  GroundLook g = GroundColors(Ground::Savanna, t);
  Rgba sil = Hex("#2a1630");
  // At sunset the palette is replaced by fixed dark colours, and the near hill, the trees and the
  // animals can then read as shapes against the sky. It has to happen before the hills are drawn,
  // because each Draw call takes g.
  if (side == 1) g = {Hex("#b5476a"), Hex("#5a2a48"), Hex("#3a1a38"), sil, Hex("#1e0d22")};
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  // Flat-topped acacias.
  for (auto [x, s] : {std::pair{0.16f, 1.0f}, std::pair{0.84f, 0.75f}}) {
    // The foot is sunk 0.02 into the middle hill. All lengths above it scale with s, but the boxes
    // do not: they are sized for s up to 1, where the crown is 0.16 wide on each side in a box of
    // 0.2. A larger tree would need larger boxes.
    float gy = h.Mid(x) + 0.02f;
    Rgba trunk = side == 1 ? sil : Lit("#6b4a2e", t), crown = side == 1 ? sil : Lit("#7aa54a", t);
    c.Shape(Capsule(x, gy, x + 0.01f, gy - 0.2f * s, 0.01f * s), Around(x, gy - 0.1f, 0.25f), trunk);
    c.Shape(Capsule(x + 0.01f, gy - 0.16f * s, x - 0.06f * s, gy - 0.24f * s, 0.006f * s), Around(x, gy - 0.1f, 0.25f), trunk);
    c.Shape(Union(Ellipse(x, gy - 0.26f * s, 0.16f * s, 0.035f * s), Ellipse(x - 0.05f * s, gy - 0.285f * s, 0.08f * s, 0.025f * s)), Around(x, gy - 0.26f, 0.2f), crown);
  }
  h.DrawNear(c, g);
  std::vector<Prop> animals = {{0x1F992, 0.68f, 1.14f, 0.36f}, {0x1F418, 0.3f, 1.4f, 0.3f}, {0x1F993, 0.74f, 1.52f, 0.22f, 0.0f, true}, {0x1F981, 0.24f, 1.66f, 0.18f}};
  if (side == 0) {
    Props(c, f, animals, t);
  } else {
    // DrawEmoji is called directly because the tint is part of the style, which Props does not
    // take. Of the prop's optional fields just the flip is copied, which is enough for this list;
    // an animal given a turn would show it by day and lose it here.
    for (const Prop& p : animals) {
      EmojiStyle st;
      st.tint = {0.1f, 0.05f, 0.12f, 1};
      // No shadow at sunset, unlike the default style: the figures are flat dark shapes against
      // the light.
      st.shadow = 0.0f;
      st.flip = p.flip;
      DrawEmoji(c, f, p.cp, p.x, p.y, p.size, st);
    }
    Props(c, f, {{0x1F426, 0.3f, 0.5f, 0.06f}, {0x1F426, 0.38f, 0.56f, 0.05f, 0.0f, true}}, Time::Dusk);
  }
}

void Arctic(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Winter, Time::Night);
  Sky(c, t, 1.05f);
  if (side == 0) {
    Sun(c, 0.78f, 0.4f, 0.06f, false);
    Clouds(c, 271, 3, 0.15f, 0.6f, t);
  } else {
    Stars(c, 271, 200, 1.05f);
    // The lights go over the stars and before the sea, so the water closes off their lower edge.
    Aurora(c, 5, 0.62f);
    Moon(c, 0.78f, 0.2f, 0.05f);
  }
  Sea(c, 1.05f, 1.3f, t);
  // Both waterlines, 1.08 and 1.1, are a little below the horizon at 1.05, which places the bergs
  // out on the water and not on its far edge. The snow field follows and forms the foreground from
  // about 1.3 down.
  Iceberg(c, 0.24f, 1.08f, 0.2f, t);
  Iceberg(c, 0.8f, 1.1f, 0.13f, t);
  c.Terrain([](float x) { return 1.3f + 0.02f * std::sin(x * 5.0f); }, Vertical(Lit("#ffffff", t), Lit("#cfe0f2", t), 1.3f, 1.8f));
  Props(c, f, {{0x1F427, 0.32f, 1.42f, 0.2f}, {0x1F427, 0.48f, 1.5f, 0.16f, 0.0f, true}, {0x1F9AD, 0.72f, 1.6f, 0.24f}, {0x1F427, 0.2f, 1.64f, 0.12f}}, t);
  if (side == 0) Sparkles(c, 27, 12, {0.0f, 1.32f, 1.0f, 1.78f}, Hex("#ffffff"), 0.01f);
  else Props(c, f, {{0x1F4A4, 0.84f, 1.48f, 0.07f}}, Time::Day);
}

void MushroomGlow(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 281, 0.9f, 0.5f, 0.2f, 2);
  Hills h{109, 0.9f, 1.06f, 1.38f};
  GroundLook g = GroundColors(Ground::Meadow, t);
  h.DrawFar(c, g);
  // Seeds come from x, cut to whole numbers: 6, 26, 50 and 70. The trees are rooted 0.15 below the
  // far line, deeper than in other scenes, and the middle hill then covers their feet.
  for (float x : {0.08f, 0.34f, 0.66f, 0.92f}) RoundTree(c, x, h.Far(x) + 0.15f, 0.1f, TreeColors(Ground::Meadow, t), static_cast<uint32_t>(x * 77));
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  // One list for both sides, so the mushrooms cannot differ in place or size; the night call adds
  // a glow of strength 0.55.
  std::vector<Prop> shrooms = {{0x1F344, 0.25f, 1.44f, 0.18f}, {0x1F344, 0.62f, 1.52f, 0.22f}, {0x1F344, 0.4f, 1.68f, 0.12f}, {0x1F344, 0.84f, 1.68f, 0.14f, 0.0f, true}};
  if (side == 0) {
    MeadowFlowers(c, h, 29, 30, t);
    Props(c, f, shrooms, t);
    Props(c, f, {{0x1F40C, 0.12f, 1.62f, 0.12f}, {0x1F98B, 0.5f, 1.1f, 0.09f}, {0x1F41E, 0.7f, 1.36f, 0.05f}}, t);
  } else {
    Props(c, f, shrooms, t, 0.55f, Hex("#7affd8"));
    Props(c, f, {{0x1F9DA, 0.5f, 1.1f, 0.16f}}, t, 0.5f, Hex("#ffe87a"));
    Fireflies(c, 29, 45, 0.9f, 1.78f);
  }
}

void SeaDayNight(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  // The waterline, shared by the sky, the water and the boat. Change it here and all three move
  // together; the creatures below have fixed places and would have to be checked against it.
  const float wl = 0.62f;
  Heavens(c, t, 291, wl, 0.8f, 0.2f, 2);
  Underwater(c, wl, t, 3);
  Props(c, f, {{0x26F5, 0.42f, wl - 0.09f, 0.24f}}, t);
  if (side == 0) {
    Props(c, f, {{0x1F420, 0.22f, 0.9f, 0.15f}, {0x1F41F, 0.7f, 0.98f, 0.12f, 0.0f, true}, {0x1F421, 0.5f, 1.2f, 0.15f}, {0x1F420, 0.82f, 1.3f, 0.11f, 0.0f, true},
                 {0x1F419, 0.28f, 1.58f, 0.2f}, {0x1FAB8, 0.72f, 1.62f, 0.2f}, {0x1F980, 0.52f, 1.72f, 0.1f}}, t);
    Bubbles(c, 31, 18, {0.1f, 0.7f, 0.9f, 1.5f});
  } else {
    Props(c, f, {{0x1FABC, 0.22f, 0.9f, 0.16f}, {0x1FABC, 0.7f, 0.98f, 0.12f}, {0x1FABC, 0.5f, 1.2f, 0.18f}, {0x1FABC, 0.82f, 1.3f, 0.1f}}, t, 0.6f, Hex("#ff8ae0"));
    // The same three bottom dwellers as by day. They need their own call, because the glow
    // arguments apply to a whole Props call and would light these up as well.
    Props(c, f, {{0x1F419, 0.28f, 1.58f, 0.2f}, {0x1FAB8, 0.72f, 1.62f, 0.2f}, {0x1F980, 0.52f, 1.72f, 0.1f}}, t);
    Bubbles(c, 31, 18, {0.1f, 0.7f, 0.9f, 1.5f}, 0.3f);
  }
}

void Reef(Canvas& c, EmojiFont& f, int side) {
  Time t = Time::Day;
  // A waterline of 0 puts the whole picture under water, so there is no sky to draw first.
  Underwater(c, 0.0f, t, 7);
  Rocks(c, 33, 6, 1.6f, 1.75f, t);
  // Rocks and corals are drawn before the branch and are the same on both sides; just the animals
  // and the bubbles tell the two pictures apart.
  Props(c, f, {{0x1FAB8, 0.15f, 1.55f, 0.22f}, {0x1FAB8, 0.86f, 1.5f, 0.2f, 0.0f, true}, {0x1FAB8, 0.55f, 1.62f, 0.16f}}, t);
  if (side == 0) {
    Props(c, f, {{0x1F41A, 0.35f, 1.7f, 0.1f}, {0x1F41A, 0.72f, 1.72f, 0.08f, 0.0f, true}}, t);
    Bubbles(c, 35, 40, {0.05f, 0.1f, 0.95f, 1.5f});
    Sparkles(c, 35, 10, {0.1f, 0.2f, 0.9f, 1.3f}, Hex("#e8fbff"), 0.01f);
  } else {
    Props(c, f, {{0x1F420, 0.25f, 0.35f, 0.16f}, {0x1F421, 0.7f, 0.52f, 0.17f, 0.0f, true}, {0x1F422, 0.4f, 0.8f, 0.26f}, {0x1F420, 0.8f, 1.0f, 0.13f, 0.0f, true},
                 {0x1F41F, 0.18f, 1.1f, 0.12f}, {0x1F42C, 0.6f, 1.22f, 0.2f}, {0x1F980, 0.35f, 1.68f, 0.12f}, {0x1F419, 0.72f, 1.68f, 0.14f}}, t);
    Bubbles(c, 35, 20, {0.05f, 0.1f, 0.95f, 1.5f});
  }
}

void IcyTropic(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Winter, Time::Day);
  const float wl = 0.74f;
  Heavens(c, t, 301, wl, 0.78f, 0.2f, 2);
  if (side == 0) {
    Iceberg(c, 0.3f, wl, 0.26f, t);
    Iceberg(c, 0.86f, wl, 0.12f, t);
  } else {
    // An ellipse centred on the waterline. The water is painted afterwards and covers its lower
    // half, leaving a low island.
    c.Shape(Ellipse(0.3f, wl, 0.26f, 0.05f), Around(0.3f, wl, 0.3f), Lit("#f5d99a", t));
    Props(c, f, {{0x1F334, 0.26f, wl - 0.15f, 0.28f}, {0x1F334, 0.38f, wl - 0.1f, 0.18f, 0.0f, true}}, t);
  }
  // The time is Winter or Day here, and Winter is swapped for Day, so the water is lit as by day
  // in both pictures even though the skies differ.
  Underwater(c, wl, t == Time::Winter ? Time::Day : t, 11);
  if (side == 0) {
    // The hidden part of the larger berg. It starts at the waterline, within the width of the part
    // above, and must come after Underwater, which would otherwise paint over it. An opacity of
    // 0.8 lets the water show through.
    c.Shape(Polygon({{0.1f, wl}, {0.5f, wl}, {0.42f, wl + 0.22f}, {0.3f, wl + 0.3f}, {0.18f, wl + 0.2f}}), {0.1f, wl, 0.5f, wl + 0.3f}, Hex("#bfe6ff"), 0.8f);
    Props(c, f, {{0x1F427, 0.22f, wl - 0.17f, 0.12f}, {0x1F427, 0.34f, wl - 0.2f, 0.1f, 0.0f, true}, {0x1F9AD, 0.72f, 1.1f, 0.22f}, {0x1F41F, 0.3f, 1.3f, 0.1f}, {0x1F41F, 0.5f, 1.4f, 0.08f}}, t);
  } else {
    Props(c, f, {{0x1F42C, 0.72f, wl - 0.1f, 0.2f, -15.0f}, {0x1F422, 0.72f, 1.1f, 0.22f}, {0x1F420, 0.3f, 1.3f, 0.12f}, {0x1F420, 0.5f, 1.4f, 0.09f, 0.0f, true}, {0x1FAB8, 0.2f, 1.62f, 0.16f}}, t);
  }
  // The box starts 0.05 below the waterline so that no bubble begins in the air.
  Bubbles(c, 37, 14, {0.1f, wl + 0.05f, 0.9f, 1.5f});
}

void LighthouseCoast(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 311, 1.0f, 0.25f, 0.22f, 2);
  Sea(c, 1.0f, 1.8f, t);
  // The outline runs on to x = 1.1 so that its right edge falls outside the picture; the box stops
  // at 1.0.
  c.Shape(Polygon({{0.45f, 1.8f}, {0.52f, 1.25f}, {0.62f, 1.08f}, {0.8f, 1.02f}, {1.1f, 1.0f}, {1.1f, 1.8f}}), {0.45f, 1.0f, 1.0f, 1.8f},
          Vertical(Lit("#8a7a6a", t), Lit("#5a4c42", t), 1.0f, 1.8f));
  // A strip of grass along the top of the cliff. It shares the points (0.8, 1.02) and (1.1, 1.0)
  // with the rock outline, so reshaping the cliff means changing both polygons.
  c.Shape(Polygon({{0.6f, 1.1f}, {0.8f, 1.02f}, {1.1f, 1.0f}, {1.1f, 1.06f}, {0.8f, 1.08f}, {0.62f, 1.14f}}), {0.6f, 1.0f, 1.0f, 1.15f}, Lit("#6fb84a", t));
  if (side == 1) {
    // The beam sweeping out over the sea.
    c.Shape(Polygon({{0.78f, 0.76f}, {-0.1f, 0.5f}, {-0.1f, 0.8f}}), {0, 0.4f, 0.8f, 0.9f}, [](float x, float) { return WithAlpha(Hex("#fff6c0"), 0.1f + 0.3f * x); }, 0.8f);
  }
  // The base at 1.04 lies within the grass, which spans 1.02 to 1.08 at x = 0.8. The tower comes
  // after the beam and covers the beam's narrow end.
  Lighthouse(c, 0.8f, 1.04f, 0.36f, t);
  if (side == 0) {
    Props(c, f, {{0x1F433, 0.24f, 1.36f, 0.22f}, {0x26F5, 0.12f, 1.08f, 0.12f}, {0x1F54A, 0.4f, 0.4f, 0.1f}, {0x1F54A, 0.55f, 0.5f, 0.07f, 0.0f, true}}, t);
  } else {
    Props(c, f, {{0x1F433, 0.24f, 1.36f, 0.22f}, {0x26F5, 0.12f, 1.08f, 0.12f}}, t);
  }
}

void Stargazing(Canvas& c, EmojiFont& f, int side) {
  // The two sides share no landscape. What ties them together is the layout: the props near (0.4,
  // 1.4) and (0.7, 1.6) have a counterpart in about the same place on the other side.
  if (side == 0) {
    Time t = Time::Night;
    Heavens(c, t, 321, 1.2f, 0.76f, 0.3f, 0);
    Hills h{113, 1.18f, 1.3f, 1.46f};
    GroundLook g = GroundColors(Ground::Meadow, t);
    h.DrawFar(c, g);
    h.DrawMid(c, g);
    h.DrawNear(c, g);
    Props(c, f, {{0x1F52D, 0.4f, 1.42f, 0.28f}, {0x1F431, 0.7f, 1.6f, 0.14f}}, t);
    Fireflies(c, 31, 12, 1.35f, 1.75f);
  } else {
    Nebula(c, 7);
    Stars(c, 321, 220, 1.2f);
    Props(c, f, {{0x1FA90, 0.76f, 0.3f, 0.26f}, {0x1F30D, 0.24f, 0.6f, 0.18f}, {0x1F680, 0.55f, 0.9f, 0.16f}, {0x2604, 0.2f, 0.2f, 0.12f, -20.0f}}, Time::Day);
    // The ground goes over the planets and stars but under the two props that stand on it.
    MoonSurface(c, 1.3f);
    Props(c, f, {{0x1F6F8, 0.4f, 1.38f, 0.3f}, {0x1F47D, 0.7f, 1.58f, 0.14f}}, Time::Day);
  }
}

void Rocket(Canvas& c, EmojiFont& f, int side) {
  if (side == 0) {
    Time t = Time::Day;
    Heavens(c, t, 331, 1.3f, 0.8f, 0.22f, 3);
    Hills h{127, 1.28f, 1.38f, 1.56f};
    GroundLook g = GroundColors(Ground::Meadow, t);
    h.DrawFar(c, g);
    h.DrawMid(c, g);
    h.DrawNear(c, g);
    // The pad goes down first, then two towers that end at 1.45, just below its top at 1.44, so no
    // gap shows, and then the rocket in front of them.
    c.Shape(RoundRect(0.3f, 1.44f, 0.7f, 1.5f, 0.006f), {0.3f, 1.4f, 0.7f, 1.52f}, Hex("#9aa3b0"));
    for (float x : {0.34f, 0.64f}) c.Shape(RoundRect(x, 0.95f, x + 0.02f, 1.45f, 0.004f), {x, 0.9f, x + 0.03f, 1.46f}, Hex("#e0524a"));
    // The rocket is drawn through DrawEmoji with its own style on both sides. The turn goes from
    // -45 degrees on the pad to -20 in space, where a glow is added as well.
    EmojiStyle st;
    st.turn = -45.0f;
    DrawEmoji(c, f, 0x1F680, 0.5f, 1.18f, 0.44f, st);
    Props(c, f, {{0x1F3C1, 0.82f, 1.52f, 0.12f}}, t);
  } else {
    Nebula(c, 11);
    Stars(c, 331, 240, 1.8f);
    Props(c, f, {{0x1F30D, 0.24f, 1.56f, 0.4f}, {0x1F315, 0.8f, 0.34f, 0.16f}, {0x1FA90, 0.22f, 0.4f, 0.22f}}, Time::Day);
    EmojiStyle st;
    st.turn = -20.0f;
    st.glow = 0.35f;
    st.glowColor = Hex("#ffb060");
    DrawEmoji(c, f, 0x1F680, 0.5f, 0.98f, 0.36f, st);
    Props(c, f, {{0x1F6F8, 0.82f, 1.28f, 0.14f}, {0x2B50, 0.68f, 0.62f, 0.06f}}, Time::Day);
  }
}

void CityDayNight(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Night);
  Heavens(c, t, 341, 1.3f, 0.76f, 0.22f, 3);
  Skyline(c, 3, 1.38f, t);
  Road(c, 1.38f, t);
  c.Shape(RoundRect(-0.1f, 1.505f, 1.1f, 1.9f, 0), {0, 1.5f, 1, 1.8f}, Vertical(Lit("#8fd16a", t), Lit("#5a9e47", t), 1.5f, 1.8f));
  // Seeds from x again: 4, 15 and 26. The trees stand on the lawn at a fixed 1.72, since this
  // scene has no hills to follow.
  for (float x : {0.15f, 0.5f, 0.85f}) RoundTree(c, x, 1.72f, 0.06f, TreeColors(Ground::Meadow, t), static_cast<uint32_t>(x * 31));
  if (side == 0) {
    Props(c, f, {{0x1F697, 0.28f, 1.41f, 0.14f}, {0x1F68C, 0.7f, 1.4f, 0.2f, 0.0f, true}, {0x1F6B2, 0.32f, 1.7f, 0.1f}, {0x1F54A, 0.5f, 0.6f, 0.08f}}, t);
  } else {
    // Headlights, placed 0.06 outside the centre of each vehicle, in the direction it faces. They
    // are drawn before the vehicles, which then cover part of the glow.
    c.Glow(0.22f, 1.43f, 0.08f, Hex("#fff0a0"), 0.5f);
    c.Glow(0.76f, 1.43f, 0.08f, Hex("#fff0a0"), 0.5f);
    Props(c, f, {{0x1F697, 0.28f, 1.41f, 0.14f}, {0x1F68C, 0.7f, 1.4f, 0.2f, 0.0f, true}}, t);
    Props(c, f, {{0x1F989, 0.5f, 1.62f, 0.09f}}, t);
    Fireflies(c, 37, 20, 1.55f, 1.78f);
  }
}

void CityFireworks(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Dusk, Time::Night);
  Sky(c, t, 1.2f);
  if (side == 0) {
    Stars(c, 351, 80, 1.0f, 0.6f);
    Moon(c, 0.2f, 0.2f, 0.05f);
  } else {
    Stars(c, 351, 140, 1.0f);
    Moon(c, 0.2f, 0.2f, 0.05f);
    const char* cols[] = {"#ff5a8a", "#ffd23a", "#5ad1ff", "#8aff6a", "#c08aff", "#ff9a3a"};
    const float bursts[][3] = {{0.3f, 0.45f, 0.17f}, {0.72f, 0.35f, 0.2f}, {0.55f, 0.75f, 0.14f}, {0.16f, 0.82f, 0.1f}, {0.86f, 0.78f, 0.11f}, {0.45f, 0.2f, 0.09f}};
    // Each burst gets its own seed, 100 to 105, so no two share a pattern by seed. The bound of 6
    // has to match both cols and bursts.
    for (int i = 0; i < 6; ++i) Firework(c, bursts[i][0], bursts[i][1], bursts[i][2], Hex(cols[i]), 100u + static_cast<uint32_t>(i));
  }
  // The skyline is drawn as at night on both sides, even when the sky is at dusk, so the buildings
  // do not change within the pair. It comes after the fireworks, so low bursts go off behind the
  // roofs.
  Skyline(c, 5, 1.36f, Time::Night);
  // A river front that mirrors the sky.
  c.Shape(RoundRect(-0.1f, 1.36f, 1.1f, 1.9f, 0), {0, 1.36f, 1, 1.8f}, Vertical(Lit("#2b3a7a", t), Lit("#0d1436", t), 1.36f, 1.8f));
  Rng rnd(9);
  for (int i = 0; i < 50; ++i) {
    float x = rnd.Uniform(), y = rnd.Range(1.38f, 1.76f), len = rnd.Range(0.02f, 0.06f);
    // The burning side takes one more random number per streak, for the colour. From the second
    // streak on, the two pictures therefore have their reflections in different places.
    Rgba col = side == 1 ? Mix(Hex("#ffd23a"), Hex("#ff5a8a"), rnd.Uniform()) : Hex("#ffd466");
    c.Shape(Capsule(x, y, x + len, y, 0.002f), {x - 0.01f, y - 0.01f, x + len + 0.01f, y + 0.01f}, col, 0.5f);
  }
  if (side == 1) Props(c, f, {{0x1F389, 0.16f, 1.62f, 0.14f}, {0x1F38A, 0.84f, 1.64f, 0.14f}}, Time::Day);
  else Props(c, f, {{0x1F6A4, 0.3f, 1.56f, 0.16f}}, t);
}

void CitySeasons(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Winter);
  Heavens(c, t, 361, 1.3f, 0.2f, 0.2f, 3);
  Skyline(c, 7, 1.38f, t, side == 1);
  Road(c, 1.38f, t);
  Ground gr = side == 0 ? Ground::Meadow : Ground::Snow;
  GroundLook g = GroundColors(gr, t);
  // The lawn borrows the near hill's two colours from the ground palette, which turns it white in
  // winter without a separate case.
  c.Shape(RoundRect(-0.1f, 1.505f, 1.1f, 1.9f, 0), {0, 1.5f, 1, 1.8f}, Vertical(g.nearTop, g.nearBottom, 1.5f, 1.8f));
  TreeLook tl = TreeColors(gr, t);
  tl.bare = side == 1;
  for (float x : {0.14f, 0.86f}) RoundTree(c, x, 1.72f, 0.07f, tl, static_cast<uint32_t>(x * 31));
  if (side == 0) {
    Props(c, f, {{0x1F6B2, 0.5f, 1.66f, 0.16f}, {0x1F366, 0.32f, 1.72f, 0.09f}, {0x1F697, 0.7f, 1.41f, 0.14f}, {0x1F33B, 0.66f, 1.72f, 0.1f}}, t);
  } else {
    Snowfall(c, 39, 160, 0.0f, c.H());
    Props(c, f, {{0x26C4, 0.5f, 1.64f, 0.2f}, {0x1F9E3, 0.32f, 1.72f, 0.09f}, {0x1F697, 0.7f, 1.41f, 0.14f}, {0x1F384, 0.66f, 1.68f, 0.14f}}, t);
  }
}

// Covers the background, so it has to come first in a table scene; plates and food are laid on
// top.
void TableScene(Canvas& c, const char* a, const char* b) {
  Tablecloth(c, Hex(a), Hex(b), 0.09f);
}

void Pizza(Canvas& c, EmojiFont& f, int side) {
  TableScene(c, "#e8545a", "#f6b0b0");
  Plate(c, 0.5f, 0.9f, 0.42f);
  if (side == 0) {
    // All five ingredients lie within 0.22 of the plate's centre, well inside its radius of 0.42.
    // The second call puts the rest round the plate, at the same five places that the other side
    // uses.
    Props(c, f, {{0x1F345, 0.36f, 0.74f, 0.225f}, {0x1F9C0, 0.64f, 0.76f, 0.225f}, {0x1F344, 0.38f, 1.04f, 0.2f}, {0x1FAD1, 0.62f, 1.06f, 0.213f}, {0x1F9C5, 0.5f, 0.9f, 0.15f}}, Time::Day);
    Props(c, f, {{0x1F33F, 0.2f, 1.53f, 0.203f}, {0x1F9C4, 0.8f, 1.55f, 0.174f}, {0x1FAD2, 0.5f, 1.62f, 0.174f}, {0x1F345, 0.22f, 0.28f, 0.174f}, {0x1F33E, 0.8f, 0.26f, 0.203f}}, Time::Day);
  } else {
    // A radius of 0.33 leaves a rim of 0.09 of the plate in view round the pie.
    PizzaPie(c, 0.5f, 0.9f, 0.33f);
    Props(c, f, {{0x1F33F, 0.2f, 1.53f, 0.203f}, {0x1F964, 0.8f, 1.55f, 0.203f}, {0x1F355, 0.5f, 1.62f, 0.174f, 180.0f}, {0x1F345, 0.22f, 0.28f, 0.174f}, {0x1F33E, 0.8f, 0.26f, 0.203f}}, Time::Day);
  }
}

void BirthdayCake(Canvas& c, EmojiFont& f, int side) {
  // The background itself changes here, from a tablecloth to a poster. The plate and the four
  // corner places stay, which keeps the two pictures recognisable as a pair.
  if (side == 0) TableScene(c, "#f2a6c8", "#fbd6e6");
  else Poster(c, Backdrop::Confetti, Hex("#ffe6f0"), Hex("#ffffff"), 5);
  Plate(c, 0.5f, 1.0f, 0.36f);
  if (side == 0) {
    Props(c, f, {{0x1F95A, 0.38f, 0.9f, 0.175f}, {0x1F95B, 0.6f, 0.88f, 0.225f}, {0x1F9C8, 0.42f, 1.12f, 0.2f}, {0x1F353, 0.64f, 1.12f, 0.175f}}, Time::Day);
    Props(c, f, {{0x1F33E, 0.2f, 0.4f, 0.232f}, {0x1F36B, 0.8f, 0.42f, 0.203f}, {0x1F944, 0.24f, 1.62f, 0.203f}, {0x1F95A, 0.78f, 1.62f, 0.174f}}, Time::Day);
  } else {
    Props(c, f, {{0x1F382, 0.5f, 0.98f, 0.5f}}, Time::Day);
    Props(c, f, {{0x1F388, 0.2f, 0.4f, 0.2f}, {0x1F388, 0.8f, 0.42f, 0.261f, 10.0f, true}, {0x1F381, 0.24f, 1.62f, 0.261f}, {0x1F389, 0.78f, 1.62f, 0.261f}}, Time::Day);
  }
}

void Popcorn(Canvas& c, EmojiFont& f, int side) {
  if (side == 0) TableScene(c, "#f2c14e", "#f8e0a0");
  else Poster(c, Backdrop::Stripes, Hex("#e84a4a"), Hex("#fff4e6"), 3);
  if (side == 0) {
    Plate(c, 0.5f, 0.92f, 0.4f);
    Props(c, f, {{0x1F33D, 0.38f, 0.86f, 0.26f, -20.0f}, {0x1F33D, 0.62f, 0.98f, 0.26f, 20.0f, true}}, Time::Day);
    Props(c, f, {{0x1F9C2, 0.2f, 1.59f, 0.203f}, {0x1F9C8, 0.8f, 1.59f, 0.203f}, {0x1F33D, 0.5f, 1.62f, 0.174f, 90.0f}}, Time::Day);
  } else {
    // Takes the place of the plate, at the same centre (0.5, 0.92), and has to be under the emoji
    // that follows.
    Spotlight(c, 0.5f, 0.92f, 0.42f, Hex("#ffffff"), 0.55f);
    Props(c, f, {{0x1F37F, 0.5f, 0.92f, 0.5f}}, Time::Day);
    Props(c, f, {{0x1F3AC, 0.2f, 1.59f, 0.203f}, {0x1F964, 0.8f, 1.59f, 0.203f}, {0x1F37F, 0.5f, 1.62f, 0.174f}}, Time::Day);
  }
}

void Breakfast(Canvas& c, EmojiFont& f, int side) {
  TableScene(c, "#5aa9e6", "#b8dcf5");
  Plate(c, 0.5f, 0.9f, 0.38f);
  if (side == 0) {
    // Four ingredients on the plate become two dishes on the other side, while the three props
    // below the plate keep their places and sizes.
    Props(c, f, {{0x1F95A, 0.38f, 0.82f, 0.175f}, {0x1F95A, 0.56f, 0.78f, 0.175f, 15.0f}, {0x1F95B, 0.62f, 1.0f, 0.2f}, {0x1F33E, 0.38f, 1.02f, 0.2f}}, Time::Day);
    Props(c, f, {{0x1F353, 0.2f, 1.59f, 0.174f}, {0x1FAD6, 0.8f, 1.53f, 0.261f}, {0x1F34C, 0.5f, 1.62f, 0.203f}}, Time::Day);
  } else {
    Props(c, f, {{0x1F95E, 0.44f, 0.84f, 0.3f}, {0x1F373, 0.62f, 1.02f, 0.22f}}, Time::Day);
    Props(c, f, {{0x1F353, 0.2f, 1.59f, 0.174f}, {0x2615, 0.8f, 1.53f, 0.261f}, {0x1F950, 0.5f, 1.62f, 0.203f}}, Time::Day);
  }
}

void FruitSundae(Canvas& c, EmojiFont& f, int side) {
  TableScene(c, "#7fd18b", "#c6efcb");
  Plate(c, 0.5f, 0.92f, 0.4f);
  if (side == 0) {
    // Five fruits share the plate here; the other side has one large dessert at its centre. The
    // four outer places and sizes are the same in both lists.
    Props(c, f, {{0x1F353, 0.36f, 0.78f, 0.175f}, {0x1F34C, 0.62f, 0.8f, 0.225f}, {0x1F34D, 0.5f, 0.96f, 0.2f}, {0x1F352, 0.36f, 1.08f, 0.163f}, {0x1F95D, 0.64f, 1.08f, 0.163f}}, Time::Day);
    Props(c, f, {{0x1F34A, 0.2f, 1.59f, 0.174f}, {0x1F349, 0.8f, 1.59f, 0.203f}, {0x1F34B, 0.22f, 0.3f, 0.174f}, {0x1F347, 0.78f, 0.3f, 0.174f}}, Time::Day);
  } else {
    Props(c, f, {{0x1F368, 0.5f, 0.92f, 0.44f}}, Time::Day);
    Props(c, f, {{0x1F366, 0.2f, 1.59f, 0.174f}, {0x1F367, 0.8f, 1.59f, 0.203f}, {0x1F370, 0.22f, 0.3f, 0.174f}, {0x1F9C1, 0.78f, 0.3f, 0.174f}}, Time::Day);
  }
}

void Snowman(Canvas& c, EmojiFont& f, int side) {
  Time t = Time::Winter;
  Heavens(c, t, 371, 1.05f, 0.75f, 0.25f, 2);
  Hills h{131, 1.02f, 1.16f, 1.42f};
  GroundLook g = GroundColors(Ground::Snow, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  for (float x : {0.1f, 0.9f}) PineTree(c, x, h.Mid(x) + 0.03f, 0.3f, {Lit("#357a4e", t), Lit("#225c3c", t), Lit("#6b4a2e", t), {0, 0, 0, 0}, true});
  h.DrawNear(c, g);
  Rgba snow = Hex("#ffffff"), shade = Hex("#d2e0f0");
  // Draws one snowball with its shadow. The shading follows the diagonal, so light comes from the
  // upper left: the centre is just 7 percent of the way to the shade colour, and the lower right
  // edge reaches it in full.
  auto ball = [&](float x, float y, float r) {
    c.ShapeShadow(Circle(x, y, r), Around(x, y, r), 0.0f, r * 0.2f, r * 0.2f, 0.2f);
    c.Shape(Circle(x, y, r), Around(x, y, r), [=](float px, float py) { return Mix(snow, shade, SmoothStep(-0.2f, 1.0f, ((px - x) + (py - y)) / r)); });
  };
  if (side == 0) {
    ball(0.24f, 1.6f, 0.12f);
    ball(0.55f, 1.64f, 0.09f);
    ball(0.78f, 1.54f, 0.06f);
    Props(c, f, {{0x1F955, 0.4f, 1.72f, 0.08f, 30.0f}, {0x1F3A9, 0.85f, 1.7f, 0.1f}, {0x1F9E3, 0.14f, 1.68f, 0.1f}, {0x1F430, 0.66f, 1.44f, 0.1f}}, t);
    Snowfall(c, 41, 60, 0.0f, c.H());
  } else {
    // Largest first, so each ball overlaps the one below. The centres are 0.24 and 0.18 apart
    // while the radii add up to 0.26 and 0.19, so the balls press into each other by 0.02 and 0.01
    // and no gap shows.
    ball(0.5f, 1.56f, 0.15f);
    ball(0.5f, 1.32f, 0.11f);
    ball(0.5f, 1.14f, 0.08f);
    // The face, buttons and arms are placed by hand for the three balls above: eyes 0.03 to each
    // side of the head's centre line, buttons within the middle ball. They do not follow if a ball
    // is moved.
    c.Shape(Circle(0.47f, 1.12f, 0.009f), Around(0.47f, 1.12f, 0.01f), Hex("#2a2a35"));
    c.Shape(Circle(0.53f, 1.12f, 0.009f), Around(0.53f, 1.12f, 0.01f), Hex("#2a2a35"));
    for (float y : {1.28f, 1.34f, 1.4f}) c.Shape(Circle(0.5f, y, 0.01f), Around(0.5f, y, 0.012f), Hex("#2a2a35"));
    c.Shape(Triangle(0.5f, 1.14f, 0.5f, 1.17f, 0.58f, 1.16f), {0.49f, 1.13f, 0.59f, 1.18f}, Hex("#ff8a2a"));
    // The arms mirror each other about x = 0.5 and start at the sides of the middle ball, whose
    // radius is 0.11. The right one ends at (0.74, 1.2), where the last prop of the list below is
    // perched.
    c.Shape(Capsule(0.39f, 1.3f, 0.26f, 1.2f, 0.006f), {0.25f, 1.18f, 0.4f, 1.32f}, Hex("#7a5034"));
    c.Shape(Capsule(0.61f, 1.3f, 0.74f, 1.2f, 0.006f), {0.6f, 1.18f, 0.75f, 1.32f}, Hex("#7a5034"));
    Props(c, f, {{0x1F3A9, 0.5f, 1.02f, 0.13f}, {0x1F9E3, 0.5f, 1.255f, 0.12f}, {0x1F430, 0.22f, 1.62f, 0.11f}, {0x1F426, 0.74f, 1.18f, 0.08f}}, t);
    Sparkles(c, 41, 12, {0.05f, 0.9f, 0.95f, 1.7f}, Hex("#ffffff"), 0.012f);
    Snowfall(c, 41, 40, 0.0f, c.H());
  }
}

void Kites(Canvas& c, EmojiFont& f, int side) {
  Time t = Pick(side, Time::Day, Time::Dusk);
  Heavens(c, t, 381, 1.25f, 0.2f, 0.2f, 3);
  Hills h{137, 1.22f, 1.32f, 1.5f};
  GroundLook g = GroundColors(Ground::Spring, t);
  h.DrawFar(c, g);
  h.DrawMid(c, g);
  h.DrawNear(c, g);
  const float spots[][3] = {{0.26f, 0.45f, 0.16f}, {0.7f, 0.62f, 0.18f}, {0.44f, 0.9f, 0.12f}, {0.82f, 1.0f, 0.1f}};
  for (int i = 0; i < 4; ++i) {
    float x = spots[i][0], y = spots[i][1];
    // Strings run down to the children on the hill.
    float gx = 0.2f + 0.2f * static_cast<float>(i), gy = 1.46f + 0.03f * static_cast<float>(i % 2);
    // The string starts 0.3 of the kite's size below its centre and is drawn before the kites,
    // which cover its upper end. It can lean either way, so the box takes the smaller and the
    // larger x: the second goes from 0.7 left to 0.4, the third from 0.44 right to 0.6.
    c.Shape(Capsule(x, y + spots[i][2] * 0.3f, gx, gy, 0.0012f), {std::min(x, gx) - 0.01f, y, std::max(x, gx) + 0.01f, gy}, t == Time::Dusk ? Hex("#e8d8ff") : Hex("#ffffff"), 0.7f);
  }
  std::vector<Prop> sky;
  // Kites and lanterns share places and sizes; kites lean by 10 degrees and lanterns hang
  // straight. The lanterns then get a glow through the longer Props call.
  for (int i = 0; i < 4; ++i) sky.push_back({side == 0 ? char32_t{0x1FA81} : char32_t{0x1F3EE}, spots[i][0], spots[i][1], spots[i][2], side == 0 ? -10.0f : 0.0f});
  if (side == 0) Props(c, f, sky, t);
  else Props(c, f, sky, t, 0.5f, Hex("#ff8a3a"));
  Props(c, f, {{0x1F415, 0.3f, 1.6f, 0.14f}, {0x1F33C, 0.7f, 1.66f, 0.1f}}, t);
  if (side == 1) Fireflies(c, 43, 24, 1.4f, 1.78f);
}

}  // namespace

// The way out for all the scenes above, which have internal linkage and cannot be named elsewhere.
// A row holds a key equal to the function's name, the English title, the Russian title and the
// function. A new scene needs the same signature (canvas, font, side) and a row here; without the
// row it is not drawn.
std::vector<PairDef> HardPairs() {
  return {
      {"Farm", "Farm by day and night", "Ферма днём и ночью", Farm},
      {"Seasons", "Summer and winter", "Лето и зима", Seasons},
      {"SpringAutumn", "Spring and autumn", "Весна и осень", SpringAutumn},
      {"Caterpillars", "Caterpillars and butterflies", "Гусеницы и бабочки", Caterpillars},
      {"Hatching", "Eggs and chicks", "Яйца и цыплята", Hatching},
      {"FlowerBed", "Sprouts and flowers", "Ростки и цветы", FlowerBed},
      {"RainRainbow", "Rain and rainbow", "Дождь и радуга", RainRainbow},
      {"Desert", "Desert by day and night", "Пустыня днём и ночью", Desert},
      {"ForestNight", "Forest by day and night", "Лес днём и ночью", ForestNight},
      {"CarrotPatch", "Carrots and bunnies", "Морковь и кролики", CarrotPatch},
      {"BeeMeadow", "Bees in the meadow", "Пчёлы на лугу", BeeMeadow},
      {"Halloween", "Pumpkins and lanterns", "Тыквы и фонари", Halloween},
      {"Camping", "A camp by the lake", "Лагерь у озера", Camping},
      {"LakeSeasons", "A lake in summer and winter", "Озеро летом и зимой", LakeSeasons},
      {"WinterEve", "Christmas Eve", "Рождественский вечер", WinterEve},
      {"Orchard", "Blossom and apples", "Цветы и яблоки", Orchard},
      {"AutumnWinterTree", "Autumn leaves and snow", "Листопад и снег", AutumnWinterTree},
      {"Sapling", "A sprout and a tree", "Росток и дерево", Sapling},
      {"VolcanoIsland", "The sleeping volcano wakes", "Вулкан просыпается", VolcanoIsland},
      {"DinoNest", "Dinosaur eggs", "Яйца динозавров", DinoNest},
      {"FrogPond", "Frogs and lotuses", "Лягушки и лотосы", FrogPond},
      {"Swans", "Ducklings and swans", "Утята и лебеди", Swans},
      {"Balloons", "Balloons and lanterns", "Шары и фонарики", Balloons},
      {"Beach", "A beach at noon and sunset", "Пляж в полдень и на закате", Beach},
      {"Jungle", "Jungle by day and night", "Джунгли днём и ночью", Jungle},
      {"Safari", "Savanna sunset", "Закат в саванне", Safari},
      {"Arctic", "Northern lights", "Северное сияние", Arctic},
      {"MushroomGlow", "Magic mushrooms", "Волшебные грибы", MushroomGlow},
      {"SeaDayNight", "The sea by day and night", "Море днём и ночью", SeaDayNight},
      {"Reef", "The reef comes alive", "Риф оживает", Reef},
      {"IcyTropic", "Icy and tropical seas", "Холодное и тёплое море", IcyTropic},
      {"LighthouseCoast", "The lighthouse", "Маяк", LighthouseCoast},
      {"Stargazing", "Stargazing", "Звездочёт", Stargazing},
      {"Rocket", "Rocket launch", "Запуск ракеты", Rocket},
      {"CityDayNight", "A city by day and night", "Город днём и ночью", CityDayNight},
      {"CityFireworks", "Fireworks over the city", "Салют над городом", CityFireworks},
      {"CitySeasons", "A city in summer and winter", "Город летом и зимой", CitySeasons},
      {"Pizza", "Making pizza", "Готовим пиццу", Pizza},
      {"BirthdayCake", "A birthday cake", "Праздничный торт", BirthdayCake},
      {"Popcorn", "Corn and popcorn", "Кукуруза и попкорн", Popcorn},
      {"Breakfast", "Breakfast", "Завтрак", Breakfast},
      {"FruitSundae", "Fruit and ice cream", "Фрукты и мороженое", FruitSundae},
      {"Snowman", "Building a snowman", "Лепим снеговика", Snowman},
      {"Kites", "Kites and lanterns", "Воздушные змеи и фонарики", Kites},
  };
}

}  // namespace pics
