// Draws the colours-by-numbers pictures into assets/ColorsByNumbers/Item<N>.png: small flat
// pictures whose colours sit exactly on the game's grid of one decimal per channel, so every
// colour the board samples keeps its number. Animals, fruit, vehicles and flowers come from the
// colour emoji font, quantised to a few clearly distinct colours; the scenes around them are
// drawn from plain shapes. Pictures run from easy (at most 5 colours) to rich (at most 12).
//
//   make_cbn_pictures [--assets DIR] [--font FILE]
//
// The same font and toolchain give the same bytes on every run (no clock, no random numbers).
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each board cell covers 8 by 8 pixels: 160 / 20 and 288 / 36.
constexpr int W = 160, H = 288;  // the board's shape: 20 columns, 36 rows

// Channels run from 0 to 1, and a default Rgb is white.
struct Rgb {
  float r = 1, g = 1, b = 1;
};

// Squared distance, without the root, since it is only compared. Limits set against it are squares
// too: 0.04 stands for a distance of 0.2.
float Dist2(const Rgb& a, const Rgb& b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// Rounds to the nearest tenth, then clamps: 0.47 becomes 0.5, and 1.08 becomes 1.
float Snap(float v) { return std::clamp(std::round(v * 10.0f) / 10.0f, 0.0f, 1.0f); }
Rgb Snap(Rgb c) { return {Snap(c.r), Snap(c.g), Snap(c.b)}; }
Rgb C(int r, int g, int b) { return {r / 10.0f, g / 10.0f, b / 10.0f}; }  // tenths
const Rgb kWhite = C(10, 10, 10);

// ---- canvas (y grows downward; row 0 is the top of the picture) ----

struct Canvas {
  // Starts all white, row by row, so pixel (x, y) is at y * W + x. At does no range check, so
  // callers keep within W and H.
  std::vector<Rgb> px = std::vector<Rgb>(W * H, kWhite);
  Rgb& At(int x, int y) { return px[static_cast<size_t>(y) * W + x]; }
  // Tests the centre of each pixel and overwrites without blending. Edges stay hard, no in-between
  // colours arise, later shapes cover earlier ones, and shapes may reach past the canvas.
  void Fill(const std::function<bool(float, float)>& inside, Rgb c) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (inside(x + 0.5f, y + 0.5f)) At(x, y) = c;
  }
  void Rect(float x0, float y0, float x1, float y1, Rgb c) {
    // Half-open on both axes, so rectangles that share an edge neither overlap nor leave a gap.
    // From 68 to 92 it paints columns 68 to 91.
    Fill([=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, c);
  }
  void Disc(float cx, float cy, float r, Rgb c) {
    Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
  }
  void Ellipse(float cx, float cy, float rx, float ry, Rgb c) {
    // Both radii are divisors and must not be zero.
    Fill([=](float x, float y) { return ((x - cx) * (x - cx)) / (rx * rx) + ((y - cy) * (y - cy)) / (ry * ry) <= 1; }, c);
  }
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgb c) {
    // The cross product's sign tells on which side of the line from p to q the point lies.
    auto edge = [](float px, float py, float qx, float qy, float x, float y) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    Fill([=](float x, float y) {
      float e0 = edge(ax, ay, bx, by, x, y), e1 = edge(bx, by, cx, cy, x, y), e2 = edge(cx, cy, ax, ay, x, y);
      // A point is inside when it is on the same side of all three edges. Accepting both signs
      // lets callers list the corners in either winding.
      return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
    }, c);
  }
  // A hill: everything below a sine-shaped ridge.
  void Hill(float base, float amp, float freq, float phase, Rgb c) {
    // freq counts whole waves across the width, and y grows downward. Base 200 with amp 8 puts the
    // ridge between rows 192 and 208.
    Fill([=](float x, float y) { return y >= base + amp * std::sin(x / W * 6.2831853f * freq + phase); }, c);
  }
};

// ---- emoji ----

struct Emoji {
  int w = 0, h = 0;
  // Four floats per pixel, row by row. Colour is left at zero where alpha is zero.
  std::vector<float> rgba;  // straight alpha
};

// Owns the FreeType library and one face, and turns code points into Emoji bitmaps. Open must
// succeed before Get is called.
class Font {
 public:
  bool Open(const std::string& path) {
    // The library is initialised first because the face is made from it. If only the face fails,
    // lib stays set and the destructor releases it.
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path.c_str(), 0, &face)) return false;
    // The glyphs are read as ready-made bitmaps, so the font must offer at least one fixed size.
    // The first is used, and Stamp does the scaling.
    return face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0;
  }
  bool Get(char32_t cp, Emoji& out) {
    FT_UInt i = FT_Get_Char_Index(face, cp);
    // Index 0 means the font has no such character. FT_LOAD_COLOR asks for the coloured bitmap,
    // and any other pixel format is refused below, before out is touched.
    if (!i || FT_Load_Glyph(face, i, FT_LOAD_COLOR)) return false;
    // This refers to the face's single glyph slot, which the next load overwrites, so the pixels
    // are copied into out.
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) return false;
    out.w = static_cast<int>(bm.width);
    out.h = static_cast<int>(bm.rows);
    out.rgba.assign(static_cast<size_t>(out.w) * out.h * 4, 0.0f);
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) {
        // Rows are pitch bytes apart, which may be more than width * 4.
        const unsigned char* s = bm.buffer + static_cast<long>(y) * bm.pitch + x * 4;
        float a = s[3] / 255.0f;
        float* d = &out.rgba[(static_cast<size_t>(y) * out.w + x) * 4];
        d[3] = a;
        // FreeType's BGRA is premultiplied, so each colour is divided by alpha and the byte order
        // is turned round. A red byte of 64 with alpha 128 gives 0.5. Zero alpha would divide by
        // zero.
        if (a > 0) {
          d[0] = s[2] / 255.0f / a;
          d[1] = s[1] / 255.0f / a;
          d[2] = s[0] / 255.0f / a;
        }
      }
    return true;
  }
  ~Font() {
    // The face goes before the library it was made from.
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }

 private:
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

// k colours for the opaque pixels of an emoji: k-means from farthest-point seeds, snapped to the
// grid, near neighbours merged so that the numbers stay clearly apart.
std::vector<Rgb> Palette(const Emoji& e, int k) {
  std::vector<Rgb> samples;
  // Keeps the pixels with alpha above one half, the same limit Stamp uses, so the palette is built
  // from exactly the pixels that can be drawn.
  for (int i = 0; i < e.w * e.h; ++i)
    if (e.rgba[i * 4 + 3] > 0.5f) samples.push_back({e.rgba[i * 4], e.rgba[i * 4 + 1], e.rgba[i * 4 + 2]});
  // An empty palette is fine for Stamp, since an emoji without such pixels never reaches its
  // palette lookup.
  if (samples.empty()) return {};
  // The first seed is the middle sample rather than a random one, which keeps the result
  // repeatable.
  std::vector<Rgb> centres{samples[samples.size() / 2]};
  while (static_cast<int>(centres.size()) < k) {
    size_t best = 0;
    // Starting below zero lets the first sample win even when all distances are 0. A one-colour
    // emoji then gets equal centres, which the merge at the end reduces to one.
    float far = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
      float d = 1e9f;
      // A sample's distance is the one to its nearest centre. The sample for which this is
      // greatest becomes the next seed.
      for (const Rgb& c : centres) d = std::min(d, Dist2(samples[i], c));
      if (d > far) {
        far = d;
        best = i;
      }
    }
    centres.push_back(samples[best]);
  }
  // A fixed number of rounds, with no test for convergence: each assigns the samples to centres
  // and then moves the centres to their means.
  for (int iter = 0; iter < 12; ++iter) {
    // Per centre: the sums of red, green and blue, then the number of samples.
    std::vector<std::array<double, 4>> sum(centres.size(), {0, 0, 0, 0});
    for (const Rgb& s : samples) {
      size_t best = 0;
      for (size_t c = 1; c < centres.size(); ++c)
        if (Dist2(s, centres[c]) < Dist2(s, centres[best])) best = c;
      sum[best][0] += s.r;
      sum[best][1] += s.g;
      sum[best][2] += s.b;
      sum[best][3] += 1;
    }
    // A centre that won no samples keeps its place, since its mean would divide by zero.
    for (size_t c = 0; c < centres.size(); ++c)
      if (sum[c][3] > 0)
        centres[c] = {static_cast<float>(sum[c][0] / sum[c][3]), static_cast<float>(sum[c][1] / sum[c][3]),
                      static_cast<float>(sum[c][2] / sum[c][3])};
  }
  std::vector<Rgb> out;
  for (Rgb c : centres) {
    c = Snap(c);
    // Near white would turn into background on the board: keep it a colour.
    if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) c = {0.9f, 0.9f, 0.9f};
    bool near = false;
    // Colours less than 0.2 apart count as one, and the earlier is kept. One step in all three
    // channels gives 0.03 and merges; three steps in one channel give 0.09 and stay apart. The
    // palette can therefore be shorter than k.
    for (const Rgb& o : out) near = near || Dist2(o, c) < 0.04f;
    if (!near) out.push_back(c);
  }
  return out;
}

// Draws an emoji quantised to `palette`, centred at (cx, cy), `size` pixels wide.
void Stamp(Canvas& cv, const Emoji& e, const std::vector<Rgb>& palette, float cx, float cy, float size) {
  // The scale comes from the width alone, and the height follows, so the emoji keeps its
  // proportions.
  const float s = size / static_cast<float>(e.w);
  const float h = e.h * s;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Works backwards from each canvas pixel to the emoji pixel under it, so enlarging leaves no
      // holes. With e.w 100, size 150 and cx 80, column 80 gives u = (80.5 - 5) / 1.5 = 50.3, so
      // emoji column 50.
      float u = (x + 0.5f - (cx - size / 2)) / s, v = (y + 0.5f - (cy - h / 2)) / s;
      // floor, not a plain cast: a cast would turn -0.4 into 0 and paint a strip outside the
      // emoji's left or top edge.
      int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
      if (iu < 0 || iv < 0 || iu >= e.w || iv >= e.h) continue;
      const float* p = &e.rgba[(static_cast<size_t>(iv) * e.w + iu) * 4];
      // Pixels at or below half alpha leave the background untouched. There is no blending, which
      // would bring in colours outside the palette.
      if (p[3] <= 0.5f) continue;
      Rgb c{p[0], p[1], p[2]};
      size_t best = 0;
      for (size_t i = 1; i < palette.size(); ++i)
        if (Dist2(c, palette[i]) < Dist2(c, palette[best])) best = i;
      cv.At(x, y) = palette[best];
    }
}

// One entry of the set. draw paints on the canvas and calls the function it is handed with a code
// point, a colour count, a centre x and y, and a width.
struct Picture {
  const char* name;
  int maxColours;
  std::function<void(Canvas&, const std::function<void(char32_t, int, float, float, float)>&)> draw;
};

// Counts the distinct colours, leaving out near white, which is the board's background.
int CountColours(const Canvas& cv) {
  std::vector<Rgb> seen;
  for (const Rgb& p : cv.px) {
    // The comparison is strict, so the 0.9 grey that Palette puts in place of near white still
    // counts as a colour.
    if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) continue;
    bool known = false;
    // The tolerance absorbs float rounding only. One step of the grid in one channel is already
    // 0.01.
    for (const Rgb& s : seen) known = known || Dist2(s, p) < 1e-6f;
    if (!known) seen.push_back(p);
  }
  return static_cast<int>(seen.size());
}

bool WritePng(const std::string& path, const Canvas& cv) {
  std::vector<unsigned char> bytes(W * H * 3);
  for (int i = 0; i < W * H; ++i) {
    // Bytes cannot hold every tenth exactly, but the error is far below half a step: 0.5 becomes
    // 128, which reads back as 0.502 and rounds to 0.5 again.
    bytes[i * 3] = static_cast<unsigned char>(std::lround(cv.px[i].r * 255));
    bytes[i * 3 + 1] = static_cast<unsigned char>(std::lround(cv.px[i].g * 255));
    bytes[i * 3 + 2] = static_cast<unsigned char>(std::lround(cv.px[i].b * 255));
  }
  return stbi_write_png(path.c_str(), W, H, 3, bytes.data(), W * 3) != 0;
}

// ---- the pictures ----

// Shared backdrops.
void Meadow(Canvas& c) {
  // Like most of the backdrops' first calls, this covers the whole canvas, so a backdrop has to
  // come before anything else in a picture.
  c.Rect(0, 0, W, H, C(6, 9, 10));
  c.Hill(200, 8, 1.0f, 0.3f, C(4, 8, 3));
}
void Sea(Canvas& c) {
  c.Rect(0, 0, W, H, C(7, 9, 10));
  // Flat water from row 180 down, then a darker swell around row 230 painted over its lower part.
  c.Rect(0, 180, W, H, C(1, 5, 8));
  c.Hill(230, 5, 2.0f, 0.0f, C(0, 3, 6));
}
void Night(Canvas& c) {
  c.Rect(0, 0, W, H, C(1, 1, 3));
  // Multiples taken modulo the area scatter the stars without random numbers: i = 1 lands at (53,
  // 105) and i = 2 at (106, 32).
  for (int i = 0; i < 14; ++i) c.Disc(static_cast<float>((i * 53) % W), static_cast<float>((i * 97) % 170 + 8), 3.5f, C(10, 9, 4));
  c.Disc(128, 40, 16, C(9, 9, 7));
}
void Desert(Canvas& c) {
  c.Rect(0, 0, W, H, C(10, 8, 5));
  c.Disc(40, 60, 22, C(10, 6, 1));
  c.Hill(205, 10, 0.8f, 1.0f, C(9, 6, 3));
}
void Snow(Canvas& c) {
  c.Rect(0, 0, W, H, C(5, 7, 10));
  c.Hill(210, 6, 1.3f, 0.5f, C(8, 9, 10));
}

// The position in this list becomes the N of Item<N>.png, so inserting or moving an entry
// renumbers those after it.
std::vector<Picture> Pictures() {
  using Put = std::function<void(char32_t, int, float, float, float)>;
  std::vector<Picture> p;
  // Easy: one friend on white, few colours.
  auto single = [](const char* name, char32_t cp, int k) {
    // The canvas is left untouched, so the background stays white. With k at most 4, the ceiling
    // of 5 is not reached.
    return Picture{name, 5, [cp, k](Canvas&, const Put& put) { put(cp, k, W / 2.0f, H / 2.0f, 150); }};
  };
  p.push_back(single("Apple", 0x1F34E, 3));
  p.push_back(single("Cat", 0x1F431, 4));
  p.push_back(single("Strawberry", 0x1F353, 3));
  p.push_back(single("Car", 0x1F697, 4));
  p.push_back(single("Frog", 0x1F438, 4));
  p.push_back(single("Sunflower", 0x1F33B, 4));
  p.push_back(single("Lemon", 0x1F34B, 3));
  p.push_back(single("Fish", 0x1F41F, 4));
  p.push_back(single("Tulip", 0x1F337, 4));
  p.push_back(single("Dog", 0x1F436, 4));
  // Two friends, one above the other.
  auto pair = [](const char* name, char32_t a, char32_t b, int k, int max) {
    // On white, two emoji give at most 2 * k colours: 6 of 7 for Cherries, 8 of 8 for Bus.
    return Picture{name, max, [a, b, k](Canvas&, const Put& put) {
                     put(a, k, W / 2.0f, 80, 120);
                     put(b, k, W / 2.0f, 210, 120);
                   }};
  };
  p.push_back(pair("Cherries", 0x1F352, 0x1F351, 3, 7));
  p.push_back(pair("Bus", 0x1F68C, 0x1F695, 4, 8));
  p.push_back(pair("Rose", 0x1F339, 0x1F33C, 3, 7));
  // Medium: a friend in its place.
  auto scene = [](const char* name, int max, std::function<void(Canvas&)> back, char32_t cp, int k, float cy,
                  float size) {
    // The captures are copies, because the returned Picture is drawn long after this call has
    // ended. The backdrop is painted first so that it does not cover the emoji.
    return Picture{name, max, [back, cp, k, cy, size](Canvas& c, const Put& put) {
                     back(c);
                     put(cp, k, W / 2.0f, cy, size);
                   }};
  };
  p.push_back(scene("Elephant", 8, Meadow, 0x1F418, 4, 170, 140));
  p.push_back(scene("Boat", 8, Sea, 0x26F5, 4, 150, 120));
  p.push_back(scene("Rocket", 9, Night, 0x1F680, 5, 170, 130));
  p.push_back(scene("Cactus", 8, Desert, 0x1F335, 4, 190, 120));
  p.push_back(scene("Penguin", 8, Snow, 0x1F427, 4, 180, 130));
  p.push_back(scene("Bicycle", 8, Meadow, 0x1F6B2, 4, 200, 140));
  p.push_back(scene("Turtle", 8, Sea, 0x1F422, 4, 230, 120));
  p.push_back(scene("Fox", 9, Snow, 0x1F98A, 5, 170, 140));
  p.push_back(scene("Butterfly", 9, Meadow, 0x1F98B, 5, 120, 130));
  p.push_back(scene("Train", 9, Meadow, 0x1F682, 5, 200, 150));
  p.push_back(scene("Mushroom", 8, Meadow, 0x1F344, 4, 200, 120));
  // Rich: whole scenes.
  p.push_back({"House", 11, [](Canvas& c, const Put& put) {
                 Meadow(c);
                 c.Disc(130, 36, 18, C(10, 8, 1));
                 c.Rect(30, 120, 130, 210, C(9, 5, 4));
                 // The roof's base at 122 reaches below the wall's top at 120, so no gap shows
                 // between them.
                 c.Triangle(20, 122, 140, 122, 80, 60, C(6, 2, 2));
                 c.Rect(68, 160, 92, 210, C(4, 2, 1));
                 c.Rect(40, 135, 60, 155, C(10, 9, 5));
                 c.Rect(100, 135, 120, 155, C(10, 9, 5));
                 // The scene has 7 colours of its own, so two emoji of 3 can bring it to 13, above
                 // the ceiling of 11. The retry in main then allows 2 each, which is at most 11.
                 put(0x1F337, 3, 30, 250, 40);
                 put(0x1F33C, 3, 130, 250, 40);
               }});
  p.push_back({"Lighthouse", 11, [](Canvas& c, const Put& put) {
                 Sea(c);
                 c.Triangle(0, 200, 60, 200, 0, 120, C(5, 5, 5));
                 c.Rect(20, 70, 44, 190, C(10, 3, 3));
                 // The bands are 0.9 grey rather than white, so they stay a colour on the board.
                 c.Rect(20, 100, 44, 115, C(9, 9, 9));
                 c.Rect(20, 140, 44, 155, C(9, 9, 9));
                 c.Rect(16, 55, 48, 70, C(2, 2, 2));
                 c.Disc(32, 48, 10, C(10, 9, 3));
                 put(0x26F5, 3, 115, 175, 60);
               }});
  p.push_back({"Castle", 12, [](Canvas& c, const Put& put) {
                 c.Rect(0, 0, W, H, C(8, 7, 10));
                 c.Hill(215, 6, 1.0f, 2.0f, C(3, 7, 3));
                 c.Rect(30, 110, 130, 220, C(6, 6, 7));
                 // Five blocks 12 wide, 22 apart, from x = 30. The last runs from 118 to 130,
                 // flush with the wall's right end.
                 for (int i = 0; i < 5; ++i) c.Rect(30 + i * 22.0f, 98, 42 + i * 22.0f, 110, C(6, 6, 7));
                 c.Rect(20, 70, 48, 220, C(5, 5, 6));
                 c.Rect(112, 70, 140, 220, C(5, 5, 6));
                 c.Triangle(16, 72, 52, 72, 34, 30, C(5, 2, 6));
                 c.Triangle(108, 72, 144, 72, 126, 30, C(5, 2, 6));
                 c.Rect(66, 160, 94, 220, C(3, 2, 1));
                 c.Rect(56, 220, 104, H, C(2, 4, 7));
                 put(0x1F98B, 3, 130, 255, 36);
               }});
  p.push_back({"Rainbow", 10, [](Canvas& c, const Put&) {
                 c.Rect(0, 0, W, H, C(6, 9, 10));
                 const Rgb bands[] = {C(9, 1, 1), C(10, 5, 0), C(10, 9, 1), C(2, 7, 2), C(1, 4, 9), C(5, 2, 8)};
                 // Discs shrink from radius 120 to 60, each leaving a 12-pixel band of the one
                 // before, so they must be drawn from the largest down.
                 for (int i = 0; i < 6; ++i) c.Disc(W / 2.0f, 200, 120.0f - i * 12, bands[i]);
                 // Sky colour again, to hollow out the arch. The hill drawn after it hides the
                 // lower half of the circles.
                 c.Disc(W / 2.0f, 200, 48, C(6, 9, 10));
                 c.Hill(200, 6, 1.5f, 0.0f, C(3, 6, 2));
               }});
  p.push_back({"Reef", 12, [](Canvas& c, const Put& put) {
                 c.Rect(0, 0, W, H, C(0, 5, 8));
                 c.Hill(240, 8, 1.2f, 0.4f, C(9, 8, 5));
                 c.Ellipse(40, 235, 14, 40, C(10, 4, 5));
                 c.Ellipse(120, 240, 10, 30, C(6, 3, 8));
                 put(0x1F420, 4, 60, 90, 80);
                 put(0x1F419, 4, 110, 170, 80);
               }});
  p.push_back({"Farm", 12, [](Canvas& c, const Put& put) {
                 Meadow(c);
                 c.Rect(96, 110, 150, 190, C(8, 1, 1));
                 c.Triangle(90, 112, 156, 112, 123, 80, C(4, 1, 1));
                 c.Rect(114, 150, 132, 190, C(9, 9, 9));
                 put(0x1F404, 4, 50, 225, 80);
                 put(0x1F414, 3, 120, 245, 44);
               }});
  p.push_back({"Garden", 12, [](Canvas& c, const Put& put) {
                 c.Rect(0, 0, W, H, C(8, 10, 10));
                 c.Rect(0, 200, W, H, C(4, 3, 1));
                 // Two ground colours and four emoji of 3 can reach 14. One retry at 2 each brings
                 // that to at most 10.
                 put(0x1F33B, 3, 30, 150, 56);
                 put(0x1F337, 3, 80, 160, 56);
                 put(0x1F338, 3, 130, 150, 56);
                 put(0x1F41D, 3, 80, 60, 50);
               }});
  p.push_back({"City", 12, [](Canvas& c, const Put& put) {
                 Night(c);
                 const float xs[] = {0, 34, 62, 100, 128};
                 const float tops[] = {120, 90, 140, 70, 110};
                 for (int i = 0; i < 5; ++i) {
                   // Some neighbours overlap, as 34 + 32 passes 62. The alternating shades keep
                   // the towers apart, and the last one ends at 160, the canvas edge.
                   c.Rect(xs[i], tops[i], xs[i] + 32, H, i % 2 ? C(3, 3, 5) : C(2, 2, 4));
                   // One column of windows, 8 high and 22 apart. The last starts above row 268, so
                   // it ends before 276.
                   for (float y = tops[i] + 10; y < H - 20; y += 22) c.Rect(xs[i] + 8, y, xs[i] + 14, y + 8, C(10, 8, 3));
                 }
                 put(0x1F681, 4, 70, 40, 60);
               }});
  p.push_back({"Savanna", 12, [](Canvas& c, const Put& put) {
                 c.Rect(0, 0, W, 100, C(10, 6, 3));
                 c.Rect(0, 100, W, 190, C(10, 8, 4));
                 // The disc spans rows 110 to 190 and so just touches the ground painted next.
                 c.Disc(W / 2.0f, 150, 40, C(10, 4, 1));
                 c.Rect(0, 190, W, H, C(7, 6, 2));
                 put(0x1F981, 4, 80, 225, 90);
               }});
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = CBN_PICTURES_DEFAULT_ASSETS;
  std::string fontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  // Arguments are read as flag and value pairs. A last flag without a value is ignored, and so is
  // an unknown pair.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--assets") assets = argv[i + 1];
    else if (a == "--font") fontPath = argv[i + 1];
  }
  Font font;
  // The font is opened before the output folder is cleared, so a wrong path leaves the existing
  // pictures in place.
  if (!font.Open(fontPath)) {
    std::fprintf(stderr, "cannot open the emoji font %s\n", fontPath.c_str());
    return 1;
  }
  const std::filesystem::path out = std::filesystem::path(assets) / "ColorsByNumbers";
  // Clears the whole folder, so no Item files remain from a longer list. Anything else kept there
  // is lost too.
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  int index = 0, failures = 0;
  for (const Picture& pic : Pictures()) {
    Canvas best;
    // Fewer colours per emoji until the picture fits its ceiling.
    for (int reduce = 0; reduce < 4; ++reduce) {
      // Each attempt starts on a fresh white canvas, so nothing from the richer attempt remains.
      Canvas cv;
      bool ok = true;
      auto put = [&](char32_t cp, int k, float cx, float cy, float size) {
        Emoji e;
        if (!font.Get(cp, e)) {
          std::fprintf(stderr, "the emoji font has no glyph U+%04X\n", static_cast<unsigned>(cp));
          // This leaves only the callback. The picture goes on drawing, and the flag is checked
          // once draw returns.
          ok = false;
          return;
        }
        // Each retry takes one colour from each emoji but stops at 2, so k = 4 goes 4, 3, 2, 2.
        Stamp(cv, e, Palette(e, std::max(2, k - reduce)), cx, cy, size);
      };
      pic.draw(cv, put);
      if (!ok) {
        // Fewer colours cannot supply a missing glyph, so there is no retry, and the picture
        // counts as one failure however many glyphs it lacks.
        ++failures;
        break;
      }
      best = cv;
      if (CountColours(cv) <= pic.maxColours) break;
    }
    const int colours = CountColours(best);
    // Going over the ceiling is reported only. The picture is still written and the exit code
    // stays the same.
    if (colours > pic.maxColours) std::fprintf(stderr, "%s has %d colours (ceiling %d)\n", pic.name, colours, pic.maxColours);
    const std::string base = (out / ("Item" + std::to_string(index))).string();
    if (!WritePng(base + ".png", best)) {
      std::fprintf(stderr, "cannot write %s.png\n", base.c_str());
      return 1;
    }
    // Point filtering without mipmaps keeps neighbouring colours from mixing when the texture is
    // sampled.
    std::ofstream meta(base + ".texture.json");
    meta << "{\"version\": 1, \"mipmaps\": false, \"wrapMode\": \"Clamp\", \"filterMode\": \"Point\"}\n";
    std::printf("Item%d: %s, %d colours\n", index, pic.name, colours);
    ++index;
  }
  std::printf("%d pictures in %s\n", index, out.string().c_str());
  return failures == 0 ? 0 : 1;
}
