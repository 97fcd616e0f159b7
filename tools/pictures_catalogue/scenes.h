#pragma once
// The building blocks the picture pairs are drawn from: skies at every time of day, rolling
// hills, trees, water, buildings, tablecloths and bold poster backgrounds. A pair draws both of
// its pictures from the same layout and seed, so the shapes stay in place and only their look
// changes when the sequins turn.
#include <functional>
#include <string>
#include <vector>

#include "paint.h"

namespace pics {

constexpr int kPictureWidth = 512;
constexpr int kPictureHeight = 920;

// One entry of a picture list: the two pictures of a pair and its names.
struct PairDef {
  std::string id;         // resource names are id + "_1" and id + "_2"
  std::string en, ru;     // display names
  std::function<void(Canvas&, EmojiFont&, int side)> draw;  // side 0 = first picture
};

std::vector<PairDef> HardPairs();
std::vector<PairDef> EasyPairs();

// A fill that runs from top to bottom colour between y0 and y1.
Shader Vertical(Rgba top, Rgba bottom, float y0, float y1);

// ---- light ----

enum class Time { Day, Dawn, Sunset, Dusk, Night, Overcast, Winter };

// How a time of day changes a colour drawn for full daylight.
Rgba Lit(const Rgba& day, Time t);
Rgba Lit(const char* dayHex, Time t);
// The tint that sets an emoji into that light (milder than Lit, so it stays readable).
Rgba EmojiTint(Time t);

// ---- sky ----

void Sky(Canvas& c, Time t, float horizon);
void Stars(Canvas& c, uint32_t seed, int count, float yMax, float brightness = 1.0f);
void Sun(Canvas& c, float x, float y, float r, bool rays = true);
void SettingSun(Canvas& c, float x, float y, float r);
void Moon(Canvas& c, float x, float y, float r, bool crescent = true);
// Fluffy clouds in the band y0..y1.
void Clouds(Canvas& c, uint32_t seed, int count, float y0, float y1, Time t, float scale = 1.0f);
void Cloud(Canvas& c, float x, float y, float s, Time t, float alpha = 0.95f);
void Aurora(Canvas& c, uint32_t seed, float y);
void Rainbow(Canvas& c, float cx, float cy, float r, float width, float alpha = 0.85f);
void Snowfall(Canvas& c, uint32_t seed, int count, float y0, float y1);
void RainStreaks(Canvas& c, uint32_t seed, int count, float y0, float y1);
void Fireflies(Canvas& c, uint32_t seed, int count, float y0, float y1);
void Firework(Canvas& c, float x, float y, float r, const Rgba& color, uint32_t seed);
void Sparkles(Canvas& c, uint32_t seed, int count, Box area, const Rgba& color, float size = 0.012f);

// ---- land ----

enum class Ground { Meadow, Spring, Autumn, Snow, Sand, Savanna, Jungle, Farm };

struct GroundLook {
  Rgba far, midTop, midBottom, nearTop, nearBottom;
};
GroundLook GroundColors(Ground g, Time t);

// Three rolling layers of land; heights are y (picture units from the top) at x.
struct Hills {
  uint32_t seed = 1;
  float farY = 0.98f, midY = 1.14f, nearY = 1.42f;
  float farAmp = 0.06f, midAmp = 0.05f, nearAmp = 0.045f;
  float Far(float x) const;
  float Mid(float x) const;
  float Near(float x) const;
  void DrawFar(Canvas& c, const GroundLook& g) const;
  void DrawMid(Canvas& c, const GroundLook& g) const;
  void DrawNear(Canvas& c, const GroundLook& g) const;
};

struct TreeLook {
  Rgba light, dark, trunk;
  Rgba blossom{0, 0, 0, 0};  // alpha > 0: dots of blossom or fruit over the crown
  bool snow = false;         // a white cap on the crown
  bool bare = false;         // branches only
};
TreeLook TreeColors(Ground g, Time t);
void RoundTree(Canvas& c, float x, float groundY, float r, const TreeLook& look, uint32_t seed);
void PineTree(Canvas& c, float x, float groundY, float h, const TreeLook& look);
// Little flowers (day) in the grass, scattered below the near hill line.
void MeadowFlowers(Canvas& c, const Hills& hills, uint32_t seed, int count, Time t);
void GrassTufts(Canvas& c, const Hills& hills, uint32_t seed, int count, const Rgba& color);

// ---- water ----

// A sea from the horizon down to `bottom` with sun or moon glitter.
void Sea(Canvas& c, float horizon, float bottom, Time t, bool frozen = false);
// An oval pond with a bank.
void Pond(Canvas& c, float cx, float cy, float rx, float ry, Time t, bool frozen = false);
// The inside of the sea below the waterline: light from above, sand and weed.
void Underwater(Canvas& c, float waterline, Time t, uint32_t seed);
void Bubbles(Canvas& c, uint32_t seed, int count, Box area, float alpha = 0.6f);

// ---- town ----

// A skyline of simple towers standing on y = base; lit windows at night.
void Skyline(Canvas& c, uint32_t seed, float base, Time t, bool snow = false);
void Barn(Canvas& c, float x, float base, float w, Time t, bool snow = false);
void Cottage(Canvas& c, float x, float base, float w, Time t, bool snow = false);
void Fence(Canvas& c, float y, Time t);
// Snow-capped peaks standing on y = base.
void Mountains(Canvas& c, float base, Time t, uint32_t seed, bool snowy = true);
// Sun, moon, stars and clouds as the time of day asks.
void Heavens(Canvas& c, Time t, uint32_t seed, float horizon, float sunX = 0.76f, float sunY = 0.3f, int clouds = 3);

// ---- table ----

void Tablecloth(Canvas& c, const Rgba& a, const Rgba& b, float cell);
void Plate(Canvas& c, float x, float y, float r);

// ---- posters (the easy list) ----

enum class Backdrop { Burst, Rings, Dots, Stripes, Bokeh, Waves, Checks, Confetti, Hearts, StarsField };
void Poster(Canvas& c, Backdrop kind, const Rgba& a, const Rgba& b, uint32_t seed);
// A soft light disc behind the hero of a poster.
void Spotlight(Canvas& c, float x, float y, float r, const Rgba& color, float strength);

// ---- emoji props ----

struct Prop {
  char32_t cp;
  float x, y, size;
  float turn = 0.0f;
  bool flip = false;
};
// Draws each prop lit for the time of day; glow > 0 gives each a halo.
void Props(Canvas& c, EmojiFont& f, const std::vector<Prop>& props, Time t, float glow = 0.0f,
           const Rgba& glowColor = {1.0f, 0.85f, 0.45f, 1.0f});
void Emoji(Canvas& c, EmojiFont& f, char32_t cp, float x, float y, float size, Time t, float turn = 0.0f,
           bool flip = false);

}  // namespace pics
