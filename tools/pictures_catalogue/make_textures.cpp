/*
 * Paints the fabric textures and builds the small button images made from textures and masks. Many
 * patterns are distance functions: Pattern turns a distance into a soft-edged mix of two tones,
 * and Wrap or Staggered repeats one motif over the canvas. Others compute a colour for each point,
 * or scatter shapes using a generator with a fixed seed. MakeTextures ties the drawing functions
 * to their ids and names, and callers reach them through that table. Swatch works on a finished
 * texture, while MaskButton needs only the mask images.
 */
#include "make_textures.h"

#include <algorithm>
#include <cmath>

#include "scenes.h"

namespace pics {

namespace {

constexpr float kPi = 3.14159265358979f;

// The two tones of the tintable patterns: the board multiplies them by the chosen colour, so
// white stays the colour itself and the grey becomes its darker shade.
const Rgba kPaper = Hex("#fbfbfb");
// These colours are set before main runs. Hex uses no global variable, so the initialisation order
// between source files does not matter.
const Rgba kInk = Hex("#b9bcc4");
const Rgba kInkDeep = Hex("#9ea2ad");

// Turns a signed distance, negative inside, into coverage across one pixel of width px: 1 from
// half a pixel inside, 0.5 on the edge, 0 from half a pixel outside. With px = 0.002 and d =
// 0.0005 the result is 0.25.
float Edge(float d, float px) { return Clamp01(0.5f - d / px); }

// Ink appears where sdf is negative and paper where it is positive.
void Pattern(Canvas& c, const std::function<float(float, float)>& sdf) {
  float px = c.Px();
  c.Paint([&](float x, float y) { return Mix(kPaper, kInk, Edge(sdf(x, y), px)); });
}

// Uses floor so negative input also lands inside the period: Wrap(-0.03, 0.1) is 0.07, where fmod
// would give -0.03.
float Wrap(float v, float period) { return v - period * std::floor(v / period); }

// Distance to the nearest of a staggered grid of points.
float Staggered(float x, float y, float sx, float sy, const std::function<float(float, float)>& cell) {
  // Odd rows shift by half a column, and cell receives coordinates measured from the middle of its
  // own cell. Only the cell containing the point is evaluated, so a motif reaching beyond sx / 2
  // or sy / 2 would be cut off. The dots fit: radius 0.026 in cells with half-size 0.05.
  float row = std::floor(y / sy);
  float off = Wrap(row, 2.0f) * sx * 0.5f;
  float u = Wrap(x + off, sx) - sx * 0.5f, v = Wrap(y, sy) - sy * 0.5f;
  return cell(u, v);
}

void Dots(Canvas& c) {
  Pattern(c, [](float x, float y) { return Staggered(x, y, 0.1f, 0.1f, [](float u, float v) { return std::hypot(u, v) - 0.026f; }); });
}

void Stripes(Canvas& c) {
  // Constant x + y gives diagonal bands. The subtraction measures from the middle of each 0.11
  // repeat, and 0.024 is half the ink width along x + y, so ink takes 0.048 of every 0.11.
  Pattern(c, [](float x, float y) { return std::fabs(Wrap(x + y, 0.11f) - 0.055f) - 0.024f; });
}

void Hearts(Canvas& c) {
  Sdf heart = Heart(0.0f, 0.0f, 0.032f);
  Pattern(c, [&](float x, float y) { return Staggered(x, y, 0.12f, 0.11f, [&](float u, float v) { return heart(u, v); }); });
}

void StarsPattern(Canvas& c) {
  Sdf star = Star(0.0f, 0.0f, 0.034f, 0.45f);
  Pattern(c, [&](float x, float y) { return Staggered(x, y, 0.12f, 0.11f, [&](float u, float v) { return star(u, v); }); });
}

void Gingham(Canvas& c) {
  c.Paint([](float x, float y) {
    // Each axis is inked for half of its 0.1 repeat. Where both overlap the square is darkest,
    // where one applies it is a 60 % mix, and elsewhere it stays paper.
    bool a = Wrap(x, 0.1f) < 0.05f, b = Wrap(y, 0.1f) < 0.05f;
    if (a && b) return kInkDeep;
    if (a || b) return Mix(kPaper, kInk, 0.6f);
    return kPaper;
  });
}

void Waves(Canvas& c) {
  // The sine shifts the lines by up to 0.025 and repeats every 0.2 in x. Lines are 0.08 apart and
  // 0.028 thick, measured along y.
  Pattern(c, [](float x, float y) { return std::fabs(Wrap(y + 0.025f * std::sin(x * 2.0f * kPi / 0.2f), 0.08f) - 0.04f) - 0.014f; });
}

void Zigzag(Canvas& c) {
  Pattern(c, [](float x, float y) {
    // Falls from 0.05 to 0 and rises again within each 0.1 of x; adding it to y bends level lines
    // into 45-degree zigzags.
    float tri = std::fabs(Wrap(x, 0.1f) - 0.05f);
    return std::fabs(Wrap(y + tri, 0.09f) - 0.045f) - 0.016f;
  });
}

void Scales(Canvas& c) {
  // Rows of overlapping discs, each shaded from its rim to its crest, like sequins themselves.
  float px = c.Px();
  // Column spacing. Rows lie s / 2 = 0.04 apart and the discs have radius 0.55 s = 0.044, a little
  // over half a column, so neighbours overlap.
  const float s = 0.08f;
  c.Paint([=](float x, float y) {
    Rgba out = kPaper;
    // Rows with larger y are painted first, so each row is covered by the one with smaller y;
    // reversing the loop would flip the overlap.
    for (int k = 1; k >= -1; --k) {
      float row = std::floor(y / (s * 0.5f)) + static_cast<float>(k);
      float cy = row * s * 0.5f;
      float off = Wrap(row, 2.0f) * s * 0.5f;
      // Finds the column in the shifted row, then takes the shift out again. For x = 0.05 in an
      // odd row, off is 0.04, the column is 1 and the centre lies at 0.08.
      float cx = std::floor((x + off) / s) * s + s * 0.5f - off;
      for (float dx : {-s, 0.0f, s}) {
        float d = std::hypot(x - cx - dx, y - cy) - s * 0.55f;
        if (d < px) {
          // Runs from 0 at the disc's smallest y to 1 at its largest. Squaring it below keeps more
          // of the disc pale, with the ink share going from 0.15 to 0.90.
          float t = Clamp01((y - cy + s * 0.55f) / (s * 1.1f));
          Rgba disc = Mix(kPaper, kInk, 0.15f + 0.75f * t * t);
          out = Mix(out, disc, Edge(d, px));
          Rgba rim = kInkDeep;
          // The rim line is centred 0.003 inside the disc's edge and is 0.0032 wide.
          out = Mix(out, rim, Edge(std::fabs(d + 0.003f) - 0.0016f, px) * 0.8f);
        }
      }
    }
    return out;
  });
}

void Marble(Canvas& c) {
  c.Paint([](float x, float y) {
    float n = Fbm(x * 3.0f, y * 3.0f, 5, 41u);
    // Noise inside the sine bends what would be straight diagonal bands. The veins sit where the
    // sine crosses zero, and the sixth power thins them: a value of 0.1 still gives about 0.53,
    // while 0.5 gives under 0.02.
    float vein = std::fabs(std::sin((x * 3.0f + y * 2.0f + n * 4.0f) * kPi));
    float v = std::pow(1.0f - vein, 6.0f);
    return Mix(kPaper, kInkDeep, v * 0.85f + 0.08f * n);
  });
}

void Plaid(Canvas& c) {
  c.Paint([](float x, float y) {
    auto band = [](float v) {
      float u = Wrap(v, 0.16f);
      if (u < 0.05f) return 0.55f;
      if (u > 0.08f && u < 0.09f) return 0.85f;
      if (u > 0.11f && u < 0.125f) return 0.35f;
      return 0.0f;
    };
    // The darker thread counts for 0.8 and the lighter for 0.2, so crossings never exceed the
    // darker thread. A 0.55 band over blank cloth gives 0.44, and over another 0.55 band gives
    // 0.55.
    float t = std::max(band(x), band(y)) * 0.8f + std::min(band(x), band(y)) * 0.2f;
    return Mix(kPaper, kInkDeep, t);
  });
}

void Flowers(Canvas& c) {
  float px = c.Px();
  c.Paint([=](float x, float y) {
    float best = 1.0f, centre = 1.0f;
    // Staggered serves only to supply the cell coordinates. It calls the lambda once, the results
    // leave through best and centre, and the returned 0 is ignored.
    Staggered(x, y, 0.14f, 0.13f, [&](float u, float v) {
      float r = std::hypot(u, v), a = std::atan2(v, u);
      // The absolute cosine peaks five times in a turn, giving five petals that reach 0.040 with
      // notches at 0.024.
      float petal = r - (0.024f + 0.016f * std::fabs(std::cos(a * 2.5f)));
      best = petal;
      centre = r - 0.011f;
      return 0.0f;
    });
    Rgba col = Mix(kPaper, kInk, Edge(best, px));
    // The middle is mixed in last so it lies over the petals.
    return Mix(col, kInkDeep, Edge(centre, px));
  });
}

void Honeycomb(Canvas& c) {
  // Distance to the nearest cell centre of a hexagonal lattice, then to that cell's rim.
  const float s = 0.075f, rx = s, ry = s * 1.7320508f;
  Pattern(c, [=](float x, float y) {
    // A hexagonal lattice is two rectangular grids, the second moved by half a period both ways. a
    // and b are offsets from the nearest centre in each grid; the shorter one names the cell.
    float ax = Wrap(x, rx) - rx * 0.5f, ay = Wrap(y, ry) - ry * 0.5f;
    float bx = Wrap(x - rx * 0.5f, rx) - rx * 0.5f, by = Wrap(y - ry * 0.5f, ry) - ry * 0.5f;
    float gx = ax, gy = ay;
    if (bx * bx + by * by < ax * ax + ay * ay) {
      gx = bx;
      gy = by;
    }
    gx = std::fabs(gx);
    gy = std::fabs(gy);
    float hex = std::max(gx * 0.5f + gy * 0.8660254f, gx);  // pointy-topped cell: reaches rx / 2 at the rim
    // Cell rims lie at rx / 2 = 0.0375; the absolute value inks 0.005 on either side of them.
    return std::fabs(hex - rx * 0.5f) - 0.005f;
  });
}

void Leopard(Canvas& c) {
  float px = c.Px();
  Rgba base = Hex("#f6d7a2"), ring = Hex("#3d2a1c"), inner = Hex("#c98a4a");
  c.Paint([=](float x, float y) {
    Rgba out = base;
    Staggered(x, y, 0.13f, 0.11f, [&](float u, float v) {
      float row = std::floor(y / 0.11f), col = std::floor(x / 0.13f);
      float jx = (ValueNoise(col * 3.1f, row * 1.7f, 5u) - 0.5f) * 0.03f, jy = (ValueNoise(col * 2.3f, row * 3.9f, 6u) - 0.5f) * 0.03f;
      float wob = 0.006f * std::sin(std::atan2(v, u) * 5.0f + col);
      // Dividing the horizontal offset by 1.25 widens the spot, and wob makes its outline uneven.
      float r = std::hypot((u - jx) / 1.25f, v - jy) + wob;
      out = Mix(out, ring, Edge(std::fabs(r - 0.03f) - 0.009f, px));
      // The ring covers radii 0.021 to 0.039, and the inner colour reaches 0.022. This small
      // overlap, painted after the ring, leaves no gap showing the base.
      out = Mix(out, inner, Edge(r - 0.022f, px));
      return 0.0f;
    });
    return out;
  });
}

void RainbowBands(Canvas& c) {
  const char* bands[] = {"#ff6b6b", "#ffa94d", "#ffe066", "#69db7c", "#4dabf7", "#9775fa"};
  c.Paint([&](float x, float y) {
    // Six bands of 0.06 fill the 0.36 repeat, so u counts bands from 0. The remainder below keeps
    // the index in the table should rounding bring u to 6.
    float u = Wrap(x * 0.6f + y + 0.04f * std::sin(x * 9.0f), 0.36f) / 0.06f;
    int i = static_cast<int>(u);
    float f = u - static_cast<float>(i);
    Rgba a = Hex(bands[i % 6]), b = Hex(bands[(i + 1) % 6]);
    // Blending takes up only the last tenth of a band, and the last band blends into the first, so
    // the repeat has no seam. At u = 5.95 the result is half of each.
    return Mix(a, b, SmoothStep(0.9f, 1.0f, f));
  });
}

void Galaxy(Canvas& c) {
  c.Paint([](float x, float y) {
    float n = Fbm(x * 2.2f, y * 2.2f, 5, 17u), m = Fbm(x * 3.0f + 5.0f, y * 3.0f, 4, 23u);
    Rgba base = Mix(Hex("#120a3a"), Hex("#2a1670"), SmoothStep(0.0f, 1.8f, y));
    base = Mix(base, Hex("#c04aa0"), SmoothStep(0.5f, 0.85f, n) * 0.7f);
    return Mix(base, Hex("#3ab0e0"), SmoothStep(0.55f, 0.85f, m) * 0.5f);
  });
  Rng rnd(88);
  for (int i = 0; i < 260; ++i) {
    // Cubing favours small stars: a draw of 0.5 adds only 0.0005 to the base radius of 0.0012. The
    // order of these draws fixes the whole sky, so an extra or moved call changes every later
    // star.
    float x = rnd.Uniform(), y = rnd.Uniform() * c.H(), r = 0.0012f + std::pow(rnd.Uniform(), 3.0f) * 0.004f;
    c.Shape(Circle(x, y, r), Around(x, y, r + 0.003f), Hex("#ffffff"), 0.6f + 0.4f * rnd.Uniform());
    if (r > 0.003f) c.Glow(x, y, r * 6.0f, Hex("#d8e0ff"), 0.3f);
  }
}

void ConfettiPattern(Canvas& c) {
  c.Fill(kPaper);
  Rng rnd(99);
  const char* cols[] = {"#ff5d8f", "#ffd23f", "#3ecfcf", "#8f6bff", "#6fdc6f", "#ff9f43"};
  for (int i = 0; i < 420; ++i) {
    float x = rnd.Uniform(), y = rnd.Uniform() * c.H(), ang = rnd.Range(0, kPi), len = rnd.Range(0.008f, 0.018f);
    float dx = std::cos(ang) * len, dy = std::sin(ang) * len;
    if (rnd.Below(3) == 0)
      c.Shape(Circle(x, y, len * 0.6f), Around(x, y, len), Hex(cols[rnd.Below(6)]));
    else
      c.Shape(Capsule(x - dx, y - dy, x + dx, y + dy, 0.005f), Around(x, y, len + 0.01f), Hex(cols[rnd.Below(6)]));
  }
}

void BubblesPattern(Canvas& c) {
  c.Fill(kPaper);
  Rng rnd(101);
  for (int i = 0; i < 140; ++i) {
    float x = rnd.Uniform(), y = rnd.Uniform() * c.H(), r = rnd.Range(0.012f, 0.05f);
    c.Shape(Subtract(Circle(x, y, r), Circle(x, y, r * 0.82f)), Around(x, y, r), kInkDeep, 0.9f);
    c.Shape(Circle(x, y, r * 0.82f), Around(x, y, r), kInk, 0.25f);
    // The highlight reaches about 0.70 r from the bubble's centre, so it stays within the inner
    // disc of 0.82 r.
    c.Shape(Circle(x - r * 0.38f, y - r * 0.38f, r * 0.16f), Around(x, y, r), Hex("#ffffff"));
  }
}

void Glitter(Canvas& c) {
  // Fine grains of three greys with bright glints: tinted, it reads as glitter fabric.
  c.Paint([](float x, float y) {
    // The finer noise supplies white glints and the coarser one dark grains, each only above its
    // threshold; the cloud varies the grey underneath.
    float n = ValueNoise(x * 300.0f, y * 300.0f, 7u);
    float m = ValueNoise(x * 150.0f + 3.0f, y * 150.0f, 8u);
    float cloud = Fbm(x * 5.0f, y * 5.0f, 3, 9u);
    Rgba base = Mix(kInkDeep, kPaper, 0.25f + 0.6f * cloud);
    base = Mix(base, kInkDeep, SmoothStep(0.62f, 0.8f, m) * 0.6f);
    return Mix(base, Hex("#ffffff"), SmoothStep(0.72f, 0.9f, n));
  });
  Sparkles(c, 5, 90, {0, 0, 1, c.H()}, Hex("#ffffff"), 0.016f);
}

void Tartan(Canvas& c) {
  c.Paint([](float x, float y) {
    // 0 on a diagonal line and 1 away from it, with a ramp of 0.01. The product below is 0 on
    // lines of either direction, where 35 % paper remains.
    float a = SmoothStep(0.0f, 0.01f, std::fabs(Wrap(x + y, 0.08f) - 0.04f) - 0.01f);
    float b = SmoothStep(0.0f, 0.01f, std::fabs(Wrap(x - y, 0.08f) - 0.04f) - 0.01f);
    return Mix(kInk, kPaper, 0.35f + 0.65f * a * b);
  });
}

}  // namespace

// Row 12 uses Tartan, whose crossing diagonals enclose the diamonds; the plaid cloth is row 9.
std::vector<TextureDef> MakeTextures() {
  return {
      {"0", "Polka dots", "Горошек", Dots},
      {"1", "Stripes", "Полоски", Stripes},
      {"2", "Hearts", "Сердечки", Hearts},
      {"3", "Stars", "Звёздочки", StarsPattern},
      {"4", "Gingham", "Клетка", Gingham},
      {"5", "Waves", "Волны", Waves},
      {"6", "Zigzag", "Зигзаг", Zigzag},
      {"7", "Scales", "Чешуйки", Scales},
      {"8", "Marble", "Мрамор", Marble},
      {"9", "Plaid", "Шотландка", Plaid},
      {"10", "Flowers", "Цветочки", Flowers},
      {"11", "Honeycomb", "Соты", Honeycomb},
      {"12", "Diamonds", "Ромбы", Tartan},
      {"13", "Bubbles", "Пузырьки", BubblesPattern},
      {"14", "Glitter", "Блёстки", Glitter},
      {"15", "Leopard", "Леопард", Leopard},
      {"16", "Rainbow", "Радуга", RainbowBands},
      {"17", "Galaxy", "Галактика", Galaxy},
      {"18", "Confetti", "Конфетти", ConfettiPattern},
  };
}

void DrawDefaultTexture(Canvas& c) {
  // Plain white with the faintest sheen: previews tint it with the design's colour.
  c.Paint([](float x, float y) {
    // Keeps the brightness between 0.92 and 1.
    float sheen = 0.04f * std::sin((x + y * 0.5f) * 5.0f);
    float v = Clamp01(0.96f + sheen);
    return Rgba{v, v, v, 1};
  });
}

Image Swatch(const Image& texture, int size) {
  // The middle square of the texture, shrunk, with round corners cut in alpha.
  float side = static_cast<float>(texture.Width()) * 0.5f;
  // Centres a square half as wide as the texture: for 200 by 400 the side is 100 and the corner
  // lies at (50, 150).
  float x0 = (static_cast<float>(texture.Width()) - side) * 0.5f, y0 = (static_cast<float>(texture.Height()) - side) * 0.5f;
  Image out = texture.Resampled(x0, y0, side, side, size, size);
  float r = static_cast<float>(size) * 0.18f, h = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Signed distance to a rounded square, in swatch pixels. qx and qy are measured from the
      // centre of the corner arc, so only points beyond it on both axes see the rounding.
      float qx = std::fabs(static_cast<float>(x) + 0.5f - h) - (h - r), qy = std::fabs(static_cast<float>(y) + 0.5f - h) - (h - r);
      float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
      float a = Clamp01(0.5f - d);
      float* p = out.At(x, y);
      // Pixels are premultiplied, so fading alpha means scaling all four components.
      for (int k = 0; k < 4; ++k) p[k] *= a;
    }
  return out;
}

// The numbers become part of the mask file names that main reads.
std::vector<MaskDef> Masks() {
  return {{0, "Round", "Круглые"}, {1, "Hexagons", "Шестиугольники"}, {2, "Squares", "Квадраты"}, {3, "Hearts", "Сердечки"}, {4, "Stars", "Звёздочки"}};
}

Image MaskButton(const Image& mask, const Image& shadow, int number, int size) {
  if (mask.Empty()) return {};
  Image out(size, size);
  const float s = static_cast<float>(size);
  // Seven sequins: one in the middle and six around it, each a different hue of the rainbow
  // with a light top-left and the mask's own rim.
  struct Spot { float x, y, hue; };
  // Hue 0 marks the middle sequin, which gets a fixed gold further down. The ring starts at 1/7,
  // so the exact comparison cannot match it.
  std::vector<Spot> spots = {{0.5f, 0.5f, 0.0f}};
  for (int k = 0; k < 6; ++k) {
    // Starts at 30 degrees and steps by 60.
    float a = static_cast<float>(k) * kPi / 3.0f + kPi / 6.0f;
    spots.push_back({0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.3f, static_cast<float>(k + 1) / 7.0f});
  }
  const float face = 0.29f * s;  // drawn size of one sequin
  auto hueColor = [](float h) {
    // Three clamped ramps give full-strength colour: hue 0 is red and 1/3 is green. Mixing in 25 %
    // white turns that green into (0.25, 1, 0.25).
    float r = Clamp01(std::fabs(h * 6.0f - 3.0f) - 1.0f), g = Clamp01(2.0f - std::fabs(h * 6.0f - 2.0f)),
          b = Clamp01(2.0f - std::fabs(h * 6.0f - 4.0f));
    return Mix(Rgba{r, g, b, 1}, Rgba{1, 1, 1, 1}, 0.25f);
  };
  // Turns the ring's hues by a different amount for each mask; fmod brings them back into range,
  // so 0.857 + 0.26 becomes 0.117.
  float shift = static_cast<float>(number) * 0.13f;
  for (const Spot& sp : spots) {
    float cx = sp.x * s, cy = sp.y * s;
    if (!shadow.Empty()) {
      float ss = face * 1.2f;  // the shadow texture covers 1.2 faces
      Image sh = shadow.Resampled(0, 0, static_cast<float>(shadow.Width()), static_cast<float>(shadow.Height()),
                                  static_cast<int>(ss), static_cast<int>(ss));
      // Centres the shadow on the sequin, then moves it right and, twice as far, down. It goes in
      // before the sequin so the face covers it.
      out.Composite(sh, static_cast<int>(cx - ss * 0.5f + face * 0.04f), static_cast<int>(cy - ss * 0.5f + face * 0.08f), 0.7f);
    }
    // Whole pixels: at size 160 a face of 46.4 becomes 46.
    int fs = static_cast<int>(face);
    Image m = mask.Resampled(0, 0, static_cast<float>(mask.Width()), static_cast<float>(mask.Height()), fs, fs);
    Rgba tone = sp.hue == 0.0f ? Hex("#ffd54a") : hueColor(std::fmod(sp.hue + shift, 1.0f));
    for (int y = 0; y < fs; ++y)
      for (int x = 0; x < fs; ++x) {
        float* p = m.At(x, y);
        float a = p[3];
        if (a <= 0.0f) continue;
        // Divides alpha out of the red channel alone, so the mask is read as grey.
        float lum = p[0] / a;  // the mask's rim shading
        float u = static_cast<float>(x) / static_cast<float>(fs), v = static_cast<float>(y) / static_cast<float>(fs);
        // Brightness falls from 1.15 at the top left to about 0.70 at the bottom right.
        float light = 1.15f - 0.45f * (u + v) * 0.5f;
        // A soft white spot, strongest at 0.6 and gone at a distance of 0.22 of the face.
        float hl = std::pow(Clamp01(1.0f - std::hypot(u - 0.32f, v - 0.3f) / 0.22f), 2.0f) * 0.6f;
        Rgba col = Mix(Rgba{tone.r * lum * light, tone.g * lum * light, tone.b * lum * light, 1}, Rgba{1, 1, 1, 1}, hl);
        // Light above 1 can overshoot, so the colour is clamped before it is premultiplied again.
        p[0] = Clamp01(col.r) * a;
        p[1] = Clamp01(col.g) * a;
        p[2] = Clamp01(col.b) * a;
      }
    out.Composite(m, static_cast<int>(cx - face * 0.5f), static_cast<int>(cy - face * 0.5f));
  }
  out.Clamp();
  return out;
}

}  // namespace pics
