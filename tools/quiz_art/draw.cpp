/*
 * Paints one quiz picture, or the lock, on a canvas. DrawPicture sends an entry to one of four
 * painters by its category's kind: emoji on a disc, flag, coin or invented badge. Each lays down a
 * backdrop, then shadows, then shapes from back to front, so the order of the calls is the
 * stacking order. Variety comes from the entry's index, which picks colours and outlines by
 * remainders, and from a random stream seeded by the answer, so the same input gives the same
 * choices. A missing glyph or flag recipe makes the painter return false.
 */
#include "draw.h"

#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quizart {

using pics::Box;
using pics::Canvas;
using pics::Hex;
using pics::Rgba;
using pics::Sdf;

namespace {

constexpr float kPi = 3.14159265358979f;

// Unpacks 0xRRGGBB into channels from 0 to 1 with full opacity. 0x5B8DEF gives 91, 141 and 239
// over 255, about 0.36, 0.55 and 0.94. Bits above the lowest 24 are ignored.
Rgba FromRgb(unsigned rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

// Hashes the text by XORing in each byte and multiplying, with unsigned arithmetic that wraps at
// 64 bits. Unlike std::hash, the result doesn't depend on the standard library, so a badge keeps
// its tilt on every platform. Reading unsigned char keeps bytes above 127 from being
// sign-extended.
uint64_t Seed(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The area passed to most Shape calls. It spans 0 to 1 both ways, in units of the picture's width,
// so the layouts here assume a square canvas.
const Box kAll{0.0f, 0.0f, 1.0f, 1.0f};

// A soft vignette backdrop in one hue, a little lighter at the top.
void Backdrop(Canvas& c, const Rgba& hue, float lightTop, float lightBottom) {
  c.Gradient({{0.0f, pics::Shade(hue, lightTop)}, {1.0f, pics::Shade(hue, lightBottom)}});
}

// ---- emoji pictures ----

bool EmojiPicture(Canvas& c, Fonts& f, const Category& cat, const Entry& e, int index) {
  // Tested before any painting, so a failed entry leaves the canvas as it was.
  if (!f.emoji.Has(e.emoji)) {
    std::fprintf(stderr, "%s: the emoji font has no U+%X for \"%s\"\n", cat.enumName.c_str(), unsigned(e.emoji),
                 e.answer.c_str());
    return false;
  }
  // Neighbouring levels get neighbouring shades of the category's hue.
  Rgba hue = FromRgb(cat.backdrop);
  // Cycles through five steps from 0 to 0.28. Index 7 gives 7 % 5 = 2, a shift of 0.14, so the
  // backdrop runs from 0.69 lighter at the top to 0.39 at the bottom.
  float shift = static_cast<float>(index % 5) * 0.07f;
  Backdrop(c, hue, 0.55f + shift, 0.25f + shift);
  // The pale disc shares its centre with the emoji and is only partly opaque, so the gradient
  // still shows through while the emoji stands clear of it.
  c.Shape(pics::Circle(0.5f, 0.52f, 0.42f), kAll, pics::WithAlpha(pics::Shade(hue, 0.85f), 1.0f), 0.55f);
  pics::EmojiStyle style;
  style.shadow = 0.25f;
  pics::DrawEmoji(c, f.emoji, e.emoji, 0.5f, 0.52f, 0.74f, style);
  return true;
}

// ---- flags ----

struct FlagArea {
  // The frame that all flags but the square Swiss one fill: 0.88 wide and 0.58 high, close to 3 by
  // 2. Recipes place their parts as fractions of it, so changing these numbers moves every flag
  // together.
  float x0 = 0.06f, y0 = 0.2f, x1 = 0.94f, y1 = 0.78f;
  float W() const { return x1 - x0; }
  float H() const { return y1 - y0; }
};

// The tiny corner radius keeps corners practically sharp, so neighbouring stripes meet without
// visible notches.
void Rect(Canvas& c, float x0, float y0, float x1, float y1, const Rgba& col) {
  c.Shape(pics::RoundRect(x0, y0, x1, y1, 0.0005f), kAll, col);
}

// Splits the flag in proportion to the weights, from left to right or from top to bottom.
// Colombia's 2, 1, 1 add up to 4, so the first stripe takes half the height, from y = 0.2 to 0.49.
// One stripe's end is computed like the next one's start, which leaves no gap. An empty list draws
// nothing and never reaches the division.
void Stripes(Canvas& c, const FlagArea& a, const std::vector<std::pair<float, Rgba>>& parts, bool vertical) {
  float total = 0.0f;
  for (auto& p : parts) total += p.first;
  float at = 0.0f;
  for (auto& [w, col] : parts) {
    float from = at / total, to = (at + w) / total;
    if (vertical)
      Rect(c, a.x0 + from * a.W(), a.y0, a.x0 + to * a.W(), a.y1, col);
    else
      Rect(c, a.x0, a.y0 + from * a.H(), a.x1, a.y0 + to * a.H(), col);
    at += w;
  }
}

// A Nordic cross: the upright at `at` (fraction of the width), thickness t of the height.
void NordicCross(Canvas& c, const FlagArea& a, const Rgba& bg, const Rgba& cross, const Rgba* inner, float at = 0.36f) {
  Rect(c, a.x0, a.y0, a.x1, a.y1, bg);
  // Draws both arms with one thickness, taken from the height even for the upright; otherwise the
  // upright of a wide flag would come out fatter than the crossbar.
  auto bar = [&](float t, const Rgba& col) {
    float cx = a.x0 + at * a.W(), cy = a.y0 + 0.5f * a.H();
    float h = t * a.H() * 0.5f;
    Rect(c, a.x0, cy - h, a.x1, cy + h, col);
    Rect(c, cx - h, a.y0, cx + h, a.y1, col);
  };
  // With an inner cross the outer one is widened to 0.25 of the height, and the 0.12 inner one
  // leaves a visible border. Both outer arms must be down before the inner ones, or the border
  // colour would cut through the inner cross where the arms meet.
  bar(inner ? 0.25f : 0.2f, cross);
  if (inner) bar(0.12f, *inner);
}

// Paints the backdrop and shadow first and then the recipe named by the entry's sign. Because the
// name is looked up last, an unknown one returns false with the canvas already partly painted, and
// the caller should discard it.
bool Flag(Canvas& c, Fonts& f, const Entry& e) {
  Backdrop(c, Hex("#BFD6F2"), 0.6f, 0.25f);
  FlagArea a;
  // The shadow has to match the flag's outline: a square as high as the frame here, from x = 0.21
  // to 0.79, and the full frame for the others.
  if (e.sign == "Switzerland") {
    const float s = a.H() / 2;
    c.ShapeShadow(pics::RoundRect(0.5f - s, a.y0, 0.5f + s, a.y1, 0.01f), kAll, 0.0f, 0.02f, 0.02f, 0.35f);
  } else {
    c.ShapeShadow(pics::RoundRect(a.x0, a.y0, a.x1, a.y1, 0.01f), kAll, 0.0f, 0.02f, 0.02f, 0.35f);
  }
  const Rgba red = Hex("#D52B1E"), white = Hex("#FFFFFF"), blue = Hex("#0B4EA2"), green = Hex("#169B62"),
             yellow = Hex("#FFD500"), black = Hex("#111111"), orange = Hex("#FF883E");
  const std::string& n = e.sign;
  // The numbers are weights, not sizes, so equal stripes are all 1. The final flag is true for
  // upright stripes and false for level ones.
  if (n == "France") Stripes(c, a, {{1, Hex("#0055A4")}, {1, white}, {1, Hex("#EF4135")}}, true);
  else if (n == "Italy") Stripes(c, a, {{1, Hex("#009246")}, {1, white}, {1, Hex("#CE2B37")}}, true);
  else if (n == "Germany") Stripes(c, a, {{1, black}, {1, Hex("#DD0000")}, {1, Hex("#FFCE00")}}, false);
  else if (n == "Russia") Stripes(c, a, {{1, white}, {1, Hex("#0039A6")}, {1, Hex("#D52B1E")}}, false);
  else if (n == "Ukraine") Stripes(c, a, {{1, Hex("#0057B7")}, {1, Hex("#FFD700")}}, false);
  else if (n == "Poland") Stripes(c, a, {{1, white}, {1, Hex("#DC143C")}}, false);
  else if (n == "Netherlands") Stripes(c, a, {{1, Hex("#AE1C28")}, {1, white}, {1, Hex("#21468B")}}, false);
  else if (n == "Belgium") Stripes(c, a, {{1, black}, {1, Hex("#FDDA24")}, {1, Hex("#EF3340")}}, true);
  else if (n == "Austria") Stripes(c, a, {{1, Hex("#ED2939")}, {1, white}, {1, Hex("#ED2939")}}, false);
  else if (n == "Ireland") Stripes(c, a, {{1, green}, {1, white}, {1, orange}}, true);
  else if (n == "Estonia") Stripes(c, a, {{1, Hex("#0072CE")}, {1, black}, {1, white}}, false);
  else if (n == "Hungary") Stripes(c, a, {{1, Hex("#CD2A3E")}, {1, white}, {1, Hex("#436F4D")}}, false);
  else if (n == "Nigeria") Stripes(c, a, {{1, Hex("#008751")}, {1, white}, {1, Hex("#008751")}}, true);
  else if (n == "Colombia") Stripes(c, a, {{2, Hex("#FCD116")}, {1, Hex("#003893")}, {1, Hex("#CE1126")}}, false);
  else if (n == "Thailand")
    Stripes(c, a, {{1, Hex("#A51931")}, {1, white}, {2, Hex("#2D2A4A")}, {1, white}, {1, Hex("#A51931")}}, false);
  else if (n == "Sweden") NordicCross(c, a, Hex("#006AA7"), Hex("#FECC00"), nullptr);
  else if (n == "Finland") NordicCross(c, a, white, Hex("#002F6C"), nullptr);
  else if (n == "Denmark") NordicCross(c, a, Hex("#C8102E"), white, nullptr);
  else if (n == "Norway") {
    // The inner colour is passed by pointer so that null can mean "no inner cross"; this local
    // lives long enough because NordicCross uses it only during the call.
    Rgba inner = Hex("#00205B");
    NordicCross(c, a, Hex("#BA0C2F"), white, &inner);
  } else if (n == "Japan") {
    Rect(c, a.x0, a.y0, a.x1, a.y1, white);
    // The radius of 0.3 of the height makes the disc three fifths as tall as the flag.
    c.Shape(pics::Circle(0.5f, a.y0 + a.H() / 2, a.H() * 0.3f), kAll, Hex("#BC002D"));
  } else if (n == "Bangladesh") {
    Rect(c, a.x0, a.y0, a.x1, a.y1, Hex("#006A4E"));
    // The disc sits at 0.45 of the width, x = 0.456, a little to the left of the middle.
    c.Shape(pics::Circle(a.x0 + a.W() * 0.45f, a.y0 + a.H() / 2, a.H() * 0.3f), kAll, Hex("#F42A41"));
  } else if (n == "Switzerland") {
    // The square flag inside the same frame height.
    float cx = 0.5f, cy = a.y0 + a.H() / 2, s = a.H() / 2;
    Rect(c, cx - s, a.y0, cx + s, a.y1, red);
    // Lengths are fractions of half the side. With s = 0.29 the arms reach 0.18 from the centre
    // and are 0.116 thick, so the cross stays clear of the edges.
    float arm = s * 0.62f, t = s * 0.2f;
    Rect(c, cx - arm, cy - t, cx + arm, cy + t, white);
    Rect(c, cx - t, cy - arm, cx + t, cy + arm, white);
  } else if (n == "Greece") {
    const Rgba gb = Hex("#0D5EAF");
    std::vector<std::pair<float, Rgba>> st;
    // Nine stripes starting with an even index make the first and the last one blue.
    for (int i = 0; i < 9; ++i) st.push_back({1, i % 2 == 0 ? gb : white});
    Stripes(c, a, st, false);
    // The corner square is five stripes high. A half thickness of one eighteenth of the height
    // makes the white cross exactly one stripe thick, and its level arm fills the third stripe's
    // band, since the middle of five stripes lies at 2.5. The square must cover the stripes before
    // the cross is drawn on it.
    float side = a.H() * 5.0f / 9.0f;
    Rect(c, a.x0, a.y0, a.x0 + side, a.y0 + side, gb);
    float t = a.H() / 18.0f, mid = a.y0 + side / 2, midx = a.x0 + side / 2;
    Rect(c, a.x0, mid - t, a.x0 + side, mid + t, white);
    Rect(c, midx - t, a.y0, midx + t, a.y0 + side, white);
  } else if (n == "Canada") {
    Stripes(c, a, {{1, red}, {2, white}, {1, red}}, true);
    // The leaf comes from the emoji font, tinted towards red and without a shadow so that it lies
    // flat on the white field. This check follows the stripes, so a failure leaves them on the
    // canvas.
    if (!f.emoji.Has(U'\U0001F341')) return false;
    pics::EmojiStyle s;
    s.shadow = 0.0f;
    s.tint = Rgba{1.0f, 0.55f, 0.55f, 1.0f};
    pics::DrawEmoji(c, f.emoji, U'\U0001F341', 0.5f, a.y0 + a.H() / 2, a.H() * 0.62f, s);
  } else {
    std::fprintf(stderr, "no flag recipe for \"%s\"\n", n.c_str());
    return false;
  }
  (void)blue;
  (void)yellow;
  return true;
}

// ---- currency coins ----

bool Coin(Canvas& c, Fonts& f, const Entry& e, int index) {
  // Every code point of the sign is checked before painting, since one missing glyph would spoil
  // the coin.
  for (char32_t cp : Utf32(e.sign))
    if (!f.text.Has(cp)) {
      std::fprintf(stderr, "the text font has no U+%X for \"%s\"\n", unsigned(cp), e.answer.c_str());
      return false;
    }
  // Gold, silver and copper coins in turn, each on its own backdrop colour.
  static const char* metals[][3] = {{"#F7C948", "#C9912A", "#FFF1B8"},
                                    {"#D9DEE6", "#98A2B3", "#FFFFFF"},
                                    {"#E59A62", "#A85E2E", "#FFD9BC"}};
  static const unsigned backs[] = {0x3F7F5F, 0x345D9D, 0x7A4F9B, 0x9B4F5A, 0x2F7E86};
  // Each row holds the face, rim and glint colours. Metals repeat every three entries and
  // backdrops every five, so a combination returns only after fifteen: index 7 is silver on the
  // third backdrop, and index 15 looks like index 0 apart from its sign.
  const auto& m = metals[index % 3];
  Backdrop(c, FromRgb(backs[index % 5]), 0.15f, -0.25f);
  const float cx = 0.5f, cy = 0.5f, r = 0.38f;
  c.ShapeShadow(pics::Circle(cx, cy, r), kAll, 0.0f, 0.025f, 0.025f, 0.45f);
  c.Shape(pics::Circle(cx, cy, r), kAll, Hex(m[1]));
  Rgba face = Hex(m[0]), glint = Hex(m[2]);
  // Blends from glint to face along the diagonal, as if lit from the upper left. The blend is 0
  // where x + y = 0.4 and 0.54 at the centre, and it would be complete at about x + y = 1.51. The
  // smaller radius leaves the darker rim visible.
  c.Shape(pics::Circle(cx, cy, r * 0.88f), kAll,
          [=](float x, float y) { return pics::Mix(glint, face, pics::Clamp01((x - 0.2f + y - 0.2f) * 0.9f)); });
  // A rim of small dents, as coins have.
  for (int k = 0; k < 36; ++k) {
    // One dent every 10 degrees, at 0.94 of the radius: midway across the rim, which runs from
    // 0.88 to 1.
    float ang = k * 2.0f * kPi / 36.0f;
    c.Shape(pics::Circle(cx + std::cos(ang) * r * 0.94f, cy + std::sin(ang) * r * 0.94f, 0.008f), kAll,
            pics::Shade(Hex(m[1]), -0.2f));
  }
  // Subtracting the smaller circle leaves a thin engraved ring just inside the face.
  c.Shape(pics::Subtract(pics::Circle(cx, cy, r * 0.8f), pics::Circle(cx, cy, r * 0.77f)), kAll,
          pics::Shade(Hex(m[1]), -0.1f), 0.8f);
  // A darker, half transparent copy shifted down and to the right goes under the sign to give it
  // depth, so it must be drawn first.
  f.text.Draw(c, e.sign, cx + 0.006f, cy + 0.008f, 0.36f, pics::WithAlpha(pics::Shade(Hex(m[1]), -0.5f), 0.5f), 0.44f);
  f.text.Draw(c, e.sign, cx, cy, 0.36f, pics::Shade(Hex(m[1]), -0.25f), 0.44f);
  return true;
}

// ---- invented badges ----

// Colour pairs (main, second) the badges take in turn; every pair is clearly apart from the
// next ones.
const char* kPalette[][2] = {
    {"#D62828", "#FFFFFF"}, {"#1D3557", "#F1C40F"}, {"#2A9D8F", "#FFFFFF"}, {"#6A0DAD", "#FFD166"},
    {"#F77F00", "#1B1B1B"}, {"#0077B6", "#FFFFFF"}, {"#2B9348", "#F1FAEE"}, {"#9D0208", "#FFBA08"},
    {"#3A0CA3", "#4CC9F0"}, {"#111111", "#E63946"}, {"#E9C46A", "#264653"}, {"#FF006E", "#FFFFFF"},
    {"#005F73", "#EE9B00"}, {"#FFBE0B", "#3A86FF"}, {"#38B000", "#0B090A"}, {"#C1121F", "#003049"},
    {"#4361EE", "#F72585"}, {"#8D5524", "#FFE8D6"}, {"#00A6A6", "#F4D35E"}, {"#495057", "#FF7B00"},
};
// Twenty pairs. Logo steps through them by 7, and because 7 and 20 share no factor, twenty
// successive entries get twenty different pairs. A size divisible by 7, such as 21, would leave
// just a few pairs in use for each category.
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);

// Takes the first letter of each word in upper case, up to `most` letters. Spaces and ampersands
// end a word, so "Kesh Valley Herons" with 2 gives KV. A one-word name gives one letter even when
// two are asked for, and a word that starts with something other than a letter adds nothing, so
// the result can be empty.
std::string Initials(const std::string& name, int most) {
  std::string out;
  bool start = true;
  for (char ch : name) {
    if (ch == ' ' || ch == '&') {
      start = true;
      continue;
    }
    // The casts to unsigned char are required: isalpha and toupper are undefined for negative
    // values, which bytes outside ASCII can be where char is signed.
    if (start && static_cast<int>(out.size()) < most && std::isalpha(static_cast<unsigned char>(ch)))
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    start = false;
  }
  return out;
}

// The badge outlines, all centred on the picture and about `r` in radius.
Sdf Outline(int kind, float r) {
  // Kinds wrap at nine, so any index that isn't negative is valid. Callers pick kinds by number,
  // which means that reordering the cases would reshape the badges of several families.
  const float cx = 0.5f, cy = 0.5f;
  switch (kind % 9) {
    case 0: return pics::Circle(cx, cy, r);
    case 1: return pics::Ellipse(cx, cy, r * 1.12f, r * 0.72f);
    case 2:  // shield
      // The plate ends at 0.2 r below the centre and the triangle begins at 0.1 r, so the two
      // overlap and no seam shows across the shield.
      return pics::Union(pics::RoundRect(cx - r * 0.9f, cy - r, cx + r * 0.9f, cy + r * 0.2f, r * 0.12f),
                         pics::Polygon({{cx - r * 0.9f, cy + r * 0.1f}, {cx + r * 0.9f, cy + r * 0.1f}, {cx, cy + r * 1.05f}}));
    case 3: {  // hexagon
      std::vector<std::pair<float, float>> p;
      // Corners start at 30 degrees and follow every 60, which puts one at the top and one at the
      // bottom, with upright sides left and right.
      for (int i = 0; i < 6; ++i) p.emplace_back(cx + r * std::cos(kPi / 6 + i * kPi / 3), cy + r * std::sin(kPi / 6 + i * kPi / 3));
      return pics::Polygon(p);
    }
    case 4: return pics::Polygon({{cx, cy - r * 1.05f}, {cx + r * 1.05f, cy}, {cx, cy + r * 1.05f}, {cx - r * 1.05f, cy}});
    case 5: return pics::RoundRect(cx - r, cy - r * 0.8f, cx + r, cy + r * 0.8f, r * 0.3f);
    case 6: {  // pentagon badge, point down
      std::vector<std::pair<float, float>> p;
      // Since y grows downwards, the starting angle of 90 degrees is the bottom corner.
      for (int i = 0; i < 5; ++i) p.emplace_back(cx + r * std::cos(kPi / 2 + i * 2 * kPi / 5), cy + r * std::sin(kPi / 2 + i * 2 * kPi / 5));
      return pics::Polygon(p);
    }
    case 7: return pics::Star(cx, cy, r * 1.1f, 0.78f, 12);  // a cap with teeth
    default: return pics::RoundRect(cx - r * 0.85f, cy - r * 0.85f, cx + r * 0.85f, cy + r * 0.85f, r * 0.45f);
  }
}

// Fills the outline with a pattern of the two colours.
void Pattern(Canvas& c, const Sdf& shape, int kind, const Rgba& a, const Rgba& b) {
  // Patterns are laid out in picture coordinates, not relative to the shape. They line up with a
  // badge only because every outline is centred at 0.5, 0.5.
  pics::Shader shader;
  switch (kind % 6) {
    case 0: shader = [=](float, float) { return a; }; break;
    // Nine columns across the picture. The middle one, index 4, is even and takes the first
    // colour, so the stripes are symmetric about the centre.
    case 1: shader = [=](float x, float) { return static_cast<int>(std::floor(x * 9.0f)) % 2 == 0 ? a : b; }; break;
    case 2: shader = [=](float, float y) { return static_cast<int>(std::floor(y * 8.0f)) % 2 == 0 ? a : b; }; break;
    case 3: shader = [=](float x, float y) { return std::fabs((x - y)) < 0.12f ? b : a; }; break;
    case 4: shader = [=](float x, float) { return x < 0.5f ? a : b; }; break;
    // The second colour fills the upper right and lower left quarters, where exactly one of the
    // two tests holds.
    default: shader = [=](float x, float y) { return ((x < 0.5f) != (y < 0.5f)) ? b : a; }; break;
  }
  c.Shape(shape, kAll, shader);
}

void Ball(Canvas& c, float cx, float cy, float r, const Rgba& skin, const Rgba& seam) {
  c.Shape(pics::Circle(cx, cy, r), kAll, skin);
  const float t = r * 0.07f;
  c.Shape(pics::Capsule(cx - r, cy, cx + r, cy, t), kAll, seam);
  c.Shape(pics::Capsule(cx, cy - r, cx, cy + r, t), kAll, seam);
  // Each side seam is the edge of a circle centred 1.25 r out with radius 0.95 r, so it bulges to
  // within 0.3 r of the middle. Cutting out a circle smaller by 2 t makes it as thick as the
  // straight seams, and the box limits it to the ball's bounding square.
  c.Shape(pics::Subtract(pics::Circle(cx - r * 1.25f, cy, r * 0.95f), pics::Circle(cx - r * 1.25f, cy, r * 0.95f - 2 * t)),
          {cx - r, cy - r, cx + r, cy + r}, seam);
  c.Shape(pics::Subtract(pics::Circle(cx + r * 1.25f, cy, r * 0.95f), pics::Circle(cx + r * 1.25f, cy, r * 0.95f - 2 * t)),
          {cx - r, cy - r, cx + r, cy + r}, seam);
}

// A football: a white ball with a black pentagon and the edges of its neighbours.
void FootballBall(Canvas& c, float cx, float cy, float r) {
  // A slightly larger dark disc under the white one becomes the outline.
  c.Shape(pics::Circle(cx, cy, r + 0.008f), kAll, Hex("#222222"));
  c.Shape(pics::Circle(cx, cy, r), kAll, Hex("#FFFFFF"));
  auto pentagon = [&](float px, float py, float pr, float turn) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < 5; ++i) {
      float a = turn - kPi / 2 + i * 2 * kPi / 5;
      p.emplace_back(px + pr * std::cos(a), py + pr * std::sin(a));
    }
    return pics::Polygon(p);
  };
  c.Shape(pentagon(cx, cy, r * 0.36f, 0.0f), kAll, Hex("#222222"));
  for (int i = 0; i < 5; ++i) {
    float a = -kPi / 2 + i * 2 * kPi / 5;
    // The outer pentagons are centred just beyond the rim and clipped to the ball, so only their
    // inner parts show. The turn of 36 degrees points a corner of each at the centre, facing a
    // corner of the middle pentagon.
    c.Shape(pics::Intersect(pentagon(cx + std::cos(a) * r * 1.02f, cy + std::sin(a) * r * 1.02f, r * 0.34f, kPi / 5),
                            pics::Circle(cx, cy, r)),
            kAll, Hex("#222222"));
  }
}

void CrossedSticks(Canvas& c, const Rgba& wood, const Rgba& tape) {
  for (int side = -1; side <= 1; side += 2) {
    // The side mirrors the stick: for 1 it runs from x = 0.23 at the top to 0.7 at the bottom, for
    // -1 from 0.77 to 0.3. The next capsule continues outwards from the lower end as the blade.
    float x0 = 0.5f - side * 0.27f, y0 = 0.22f, x1 = 0.5f + side * 0.2f, y1 = 0.72f;
    c.Shape(pics::Capsule(x0, y0, x1, y1, 0.028f), kAll, wood);
    c.Shape(pics::Capsule(x1, y1, x1 + side * 0.13f, y1 + 0.02f, 0.032f), kAll, wood);
    // The tape covers 8 to 20 percent of the way from the top end and is a little thicker than the
    // shaft, so it wraps round it.
    c.Shape(pics::Capsule(x0 + (x1 - x0) * 0.08f, y0 + (y1 - y0) * 0.08f, x0 + (x1 - x0) * 0.2f, y0 + (y1 - y0) * 0.2f, 0.032f),
            kAll, tape);
  }
  c.Shape(pics::Ellipse(0.5f, 0.8f, 0.1f, 0.04f), kAll, Hex("#111111"));
}

// An abstract maker's mark: chevrons, waves, triangles and the like, never a real one.
void Mark(Canvas& c, int kind, float cx, float cy, float s, const Rgba& col) {
  // All ten marks scale with s and are placed from cx, cy, so they fit any badge. The kind wraps
  // at ten.
  switch (kind % 10) {
    case 0:  // double chevron
      for (int k = 0; k < 2; ++k) {
        float y = cy - s * 0.3f + k * s * 0.5f;
        c.Shape(pics::Capsule(cx - s * 0.6f, y, cx, y + s * 0.35f, s * 0.1f), kAll, col);
        c.Shape(pics::Capsule(cx, y + s * 0.35f, cx + s * 0.6f, y, s * 0.1f), kAll, col);
      }
      break;
    case 1:  // two waves
      for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 12; ++i) {
          // A wave is twelve short capsules. Each ends at the sine value where the next begins, so
          // the rounded ends join into one line about 1.4 s wide.
          float x0 = cx - s * 0.7f + i * s * 0.117f, x1 = x0 + s * 0.117f;
          float y = cy - s * 0.15f + k * s * 0.35f;
          c.Shape(pics::Capsule(x0, y + std::sin(i * 0.9f) * s * 0.12f, x1, y + std::sin((i + 1) * 0.9f) * s * 0.12f, s * 0.07f),
                  kAll, col);
        }
      break;
    case 2:  // three triangles
      for (int i = 0; i < 3; ++i) {
        float x = cx - s * 0.5f + i * s * 0.5f;
        c.Shape(pics::Triangle(x - s * 0.24f, cy + s * 0.3f, x + s * 0.24f, cy + s * 0.3f, x, cy - s * 0.35f), kAll, col);
      }
      break;
    case 3:  // bolt
      c.Shape(pics::Polygon({{cx + s * 0.1f, cy - s * 0.7f}, {cx - s * 0.35f, cy + s * 0.08f}, {cx - s * 0.02f, cy + s * 0.08f},
                             {cx - s * 0.12f, cy + s * 0.7f}, {cx + s * 0.35f, cy - s * 0.1f}, {cx + s * 0.02f, cy - s * 0.1f}}),
              kAll, col);
      break;
    case 4:  // ring with a gap and a dot
      // The rectangle bites the upper right part out of the ring, and the dot then sits inside
      // that gap.
      c.Shape(pics::Subtract(pics::Subtract(pics::Circle(cx, cy, s * 0.55f), pics::Circle(cx, cy, s * 0.38f)),
                             pics::RoundRect(cx + s * 0.1f, cy - s * 0.7f, cx + s * 0.7f, cy - s * 0.05f, 0.001f)),
              kAll, col);
      c.Shape(pics::Circle(cx + s * 0.42f, cy - s * 0.42f, s * 0.12f), kAll, col);
      break;
    case 5:  // mountain peaks
      c.Shape(pics::Polygon({{cx - s * 0.75f, cy + s * 0.4f}, {cx - s * 0.25f, cy - s * 0.45f}, {cx, cy}, {cx + s * 0.3f, cy - s * 0.6f},
                             {cx + s * 0.75f, cy + s * 0.4f}}),
              kAll, col);
      break;
    case 6:  // three by three dots
      // Dots where i + j is odd are larger, 0.14 s against 0.10 s, which makes a chequered rhythm
      // with small dots at the corners and the centre.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          c.Shape(pics::Circle(cx + (i - 1) * s * 0.42f, cy + (j - 1) * s * 0.42f, s * (0.1f + 0.04f * ((i + j) % 2))), kAll, col);
      break;
    case 7:  // arrow up
      c.Shape(pics::Union(pics::Triangle(cx - s * 0.5f, cy, cx + s * 0.5f, cy, cx, cy - s * 0.65f),
                          pics::RoundRect(cx - s * 0.16f, cy - s * 0.05f, cx + s * 0.16f, cy + s * 0.6f, 0.01f)),
              kAll, col);
      break;
    case 8:  // hexagon outline
    {
      // Outline always centres its shapes at 0.5, 0.5, so the wrapper moves the sampling point
      // back by the wanted offset. It captures its values by copy because the returned function is
      // used after the lambda that made it has ended.
      Sdf outer = Outline(3, s * 0.6f), inner = Outline(3, s * 0.42f);
      auto shift = [cx, cy](Sdf d) { return Sdf([d, cx, cy](float x, float y) { return d(x - cx + 0.5f, y - cy + 0.5f); }); };
      c.Shape(pics::Subtract(shift(outer), shift(inner)), kAll, col);
      break;
    }
    default:  // two linked rings
      for (int k = -1; k <= 1; k += 2)
        c.Shape(pics::Subtract(pics::Circle(cx + k * s * 0.25f, cy, s * 0.42f), pics::Circle(cx + k * s * 0.25f, cy, s * 0.3f)), kAll,
                col);
      break;
  }
}

// Draws a badge in its family's style. The index decides colours and outline; the answer supplies
// the initials and the seed.
bool Logo(Canvas& c, Fonts& f, const Category& cat, const Entry& e, int index) {
  // The family's number shifts the start in the palette, so equal positions in different families
  // usually differ. Football is 1, so index 3 gives (21 + 3) % 20 = 4, the orange pair. Reordering
  // the Family enum would recolour the badges.
  const int familyShift = static_cast<int>(cat.family) * 3;
  const auto& pal = kPalette[(index * 7 + familyShift) % kPaletteSize];
  Rgba main = Hex(pal[0]), second = Hex(pal[1]);
  // Zero means the entry has no symbol, so only a real code point is looked up, and before
  // anything is painted.
  if (e.emoji && !f.emoji.Has(e.emoji)) {
    std::fprintf(stderr, "%s: the emoji font has no U+%X for \"%s\"\n", cat.enumName.c_str(), unsigned(e.emoji),
                 e.answer.c_str());
    return false;
  }
  pics::Rng rng(Seed(e.answer));
  const Rgba paper = pics::Shade(main, 0.88f);
  c.Gradient({{0.0f, pics::Shade(paper, 0.4f)}, {1.0f, paper}});
  const std::string two = Initials(e.answer, 2), one = Initials(e.answer, 1);
  // A small random tilt for the lettering, used by the car and clothes badges. It comes from the
  // answer alone, so renaming an entry can change its tilt but reordering can't.
  const float turn = rng.Range(-4.0f, 4.0f);
  pics::EmojiStyle plain;
  plain.shadow = 0.15f;
  // Every family has a case. There is no default, so a new family without one would give just the
  // background and still report success.
  switch (cat.family) {
    case Family::Cars: {
      // A chrome ring round a coloured badge, the initial inside; some with wings.
      const int shape = index % 9 == 2 ? 0 : index % 9;
      // Every fourth badge gets wings of three feathers a side. They are drawn before the ring,
      // which then covers their inner ends.
      if (index % 4 == 3) {
        for (int side = -1; side <= 1; side += 2)
          for (int k = 0; k < 3; ++k)
            c.Shape(pics::Capsule(0.5f + side * 0.22f, 0.44f + k * 0.06f, 0.5f + side * (0.47f - k * 0.05f), 0.4f + k * 0.07f, 0.02f),
                    kAll, Hex("#8D99AE"));
      }
      Sdf outer = Outline(shape, 0.34f), inner = Outline(shape, 0.29f);
      c.ShapeShadow(outer, kAll, 0, 0.015f, 0.02f, 0.35f);
      c.Shape(outer, kAll, [](float, float y) { return pics::Mix(Hex("#F8F9FA"), Hex("#8D99AE"), pics::Clamp01(y * 1.4f - 0.2f)); });
      // Outlines repeat after nine entries, so the fill changes with them: plain for 0 to 8, split
      // into halves for 9 to 17, then plain again. The inner outline is 0.05 smaller, and the
      // difference is the chrome ring.
      Pattern(c, inner, index / 9 % 2 == 0 ? 0 : 4, main, pics::Shade(main, -0.35f));
      f.text.Draw(c, index % 3 == 0 ? two : one, 0.5f, 0.5f, 0.2f, second, 0.42f, turn);
      break;
    }
    case Family::Football: {
      // Even entries are shields; odd ones alternate between a circle and a pentagon, so index 1
      // is a circle and index 3 a pentagon.
      Sdf shield = Outline(index % 2 == 0 ? 2 : (index % 4 == 1 ? 0 : 6), 0.37f);
      c.ShapeShadow(shield, kAll, 0, 0.015f, 0.02f, 0.35f);
      // A near-white second colour would vanish against the pale paper, so the border turns dark
      // in that case.
      c.Shape(pics::Grow(shield, 0.025f), kAll, (second.r > 0.95f && second.g > 0.95f && second.b > 0.95f) ? Hex("#1B1B1B") : second);
      // Adding 1 skips the plain fill, so club badges are always patterned. The white band drawn
      // next gives the initials a calm ground.
      Pattern(c, shield, 1 + index % 5, main, second);
      c.Shape(pics::RoundRect(0.24f, 0.2f, 0.76f, 0.34f, 0.03f), kAll, Hex("#FFFFFF"));
      f.text.Draw(c, two, 0.5f, 0.27f, 0.09f, main, 0.46f);
      if (index % 3 == 0)
        FootballBall(c, 0.5f, 0.57f, 0.12f);
      else
        c.Shape(pics::Star(0.5f, 0.57f, 0.13f, 0.45f, 5 + index % 2), kAll, Hex("#FFD23F"));
      break;
    }
    case Family::Basketball: {
      // The ball's place and size follow the same remainder: 0.44, 0.5 or 0.56 across with radius
      // 0.12, 0.14 or 0.16. The largest reaches down to y = 0.60 and so stays above the name band
      // at 0.62.
      const float bx = 0.5f + (index % 3 - 1) * 0.06f;
      const int shapes[] = {0, 3, 6, 8, 5};
      const int shape = shapes[index % 5];
      c.ShapeShadow(Outline(shape, 0.42f), kAll, 0, 0.015f, 0.02f, 0.35f);
      c.Shape(Outline(shape, 0.42f), kAll, main);
      c.Shape(Outline(shape, 0.34f), kAll, second);
      // The third of three nested outlines. Its pale shades of the main colour keep the orange
      // ball visible, while the earlier two remain as a border and a thin inner line.
      Pattern(c, Outline(shape, 0.31f), index % 2 == 0 ? 0 : 2, pics::Shade(main, 0.6f), pics::Shade(main, 0.75f));
      Ball(c, bx, 0.44f, 0.12f + 0.02f * (index % 3), Hex("#F28C28"), Hex("#3B1F0B"));
      c.Shape(pics::RoundRect(0.22f, 0.62f, 0.78f, 0.78f, 0.05f), kAll, main);
      f.text.Draw(c, two, 0.5f, 0.7f, 0.1f, second, 0.5f);
      break;
    }
    case Family::Hockey: {
      Sdf disc = Outline(index % 3 == 0 ? 2 : (index % 3 == 1 ? 0 : 3), 0.4f);
      c.ShapeShadow(disc, kAll, 0, 0.015f, 0.02f, 0.35f);
      c.Shape(disc, kAll, main);
      c.Shape(Outline(index % 3 == 0 ? 2 : (index % 3 == 1 ? 0 : 3), 0.33f), kAll, second);
      CrossedSticks(c, pics::Shade(main, -0.3f), Hex("#FFFFFF"));
      // The disc lies over the place where the sticks cross, at about y = 0.51, and carries the
      // initials.
      c.Shape(pics::Circle(0.5f, 0.42f, 0.11f), kAll, main);
      f.text.Draw(c, two, 0.5f, 0.42f, 0.09f, second, 0.18f);
      if (index % 2 == 1) c.Shape(pics::Star(0.5f, 0.2f, 0.05f), kAll, Hex("#FFD23F"));
      break;
    }
    case Family::Apps: {
      Sdf icon = pics::RoundRect(0.16f, 0.16f, 0.84f, 0.84f, 0.15f);
      c.ShapeShadow(icon, kAll, 0, 0.02f, 0.025f, 0.4f);
      const Rgba top = pics::Shade(main, 0.25f), bottom = pics::Shade(main, -0.25f);
      // The blend is scaled to the icon, from y = 0.16 over a height of 0.68, so it uses its full
      // range within the tile.
      c.Shape(icon, kAll, [=](float, float y) { return pics::Mix(top, bottom, pics::Clamp01((y - 0.16f) / 0.68f)); });
      c.Shape(pics::Circle(0.5f, 0.5f, 0.22f), kAll, pics::WithAlpha(second, 1.0f), 0.9f);
      pics::DrawEmoji(c, f.emoji, e.emoji, 0.5f, 0.5f, 0.3f, plain);
      break;
    }
    case Family::FastFood:
    case Family::Groceries: {
      const bool food = cat.family == Family::FastFood;
      // The two families share the layout but not the outlines: circle or toothed cap for fast
      // food, oval or wide rounded rectangle for groceries.
      Sdf badge = food ? Outline(index % 2 == 0 ? 0 : 7, 0.4f) : Outline(index % 2 == 0 ? 1 : 5, 0.4f);
      c.ShapeShadow(badge, kAll, 0, 0.015f, 0.02f, 0.35f);
      c.Shape(badge, kAll, main);
      c.Shape(pics::Grow(badge, -0.035f), kAll, second);
      c.Shape(pics::Grow(badge, -0.05f), kAll, pics::Shade(main, 0.8f));
      pics::DrawEmoji(c, f.emoji, e.emoji, 0.5f, food ? 0.42f : 0.44f, food ? 0.34f : 0.3f, plain);
      c.Shape(pics::RoundRect(0.3f, 0.6f, 0.7f, 0.72f, 0.06f), kAll, main);
      f.text.Draw(c, two, 0.5f, 0.66f, 0.07f, second, 0.34f);
      break;
    }
    case Family::Drinks: {
      Sdf cap = Outline(7, 0.4f);
      // Odd entries swap the toothed cap for an oval, whose half height of about 0.27 still holds
      // the inner disc of 0.26.
      if (index % 2 == 1) cap = Outline(1, 0.38f);
      c.ShapeShadow(cap, kAll, 0, 0.015f, 0.02f, 0.35f);
      c.Shape(cap, kAll, main);
      c.Shape(pics::Circle(0.5f, 0.5f, 0.26f), kAll, second);
      pics::DrawEmoji(c, f.emoji, e.emoji, 0.5f, 0.43f, 0.22f, plain);
      f.text.Draw(c, one, 0.5f, 0.64f, 0.08f, main, 0.2f);
      for (int k = 0; k < 2; ++k) c.Shape(pics::Capsule(0.3f, 0.76f + k * 0.04f, 0.7f, 0.76f + k * 0.04f, 0.008f), kAll, main);
      break;
    }
    case Family::Clothes: {
      // A monogram in a frame, the frames and letters turned and framed differently.
      Sdf frame = Outline(index % 3 == 0 ? 0 : (index % 3 == 1 ? 4 : 8), 0.36f);
      // Subtracting a slightly shrunken copy keeps just the frame line; the fill below is shrunk
      // further, which leaves a gap between the two.
      c.Shape(pics::Subtract(frame, pics::Grow(frame, -0.018f)), kAll, main);
      c.Shape(pics::Grow(frame, -0.04f), kAll, pics::Shade(main, 0.75f));
      // If the name gives fewer than two initials, its first byte is used as written, so such
      // names should begin with a plain ASCII capital. The tilt is doubled here, up to 8 either
      // way.
      f.text.Draw(c, two.size() > 1 ? two : e.answer.substr(0, 1), 0.5f, 0.5f, 0.22f, main, 0.44f, turn * 2.0f);
      if (index % 2 == 0) c.Shape(pics::Capsule(0.34f, 0.68f, 0.66f, 0.68f, 0.008f), kAll, main);
      break;
    }
    case Family::Computers:
    case Family::Phones:
    case Family::Footwear:
    case Family::Appliances: {
      const bool phones = cat.family == Family::Phones;
      // Phones alternate between a rounded square and a circle, appliances take the wide
      // rectangle, and computers and footwear the rounded square.
      const int shape = phones ? (index % 2 == 0 ? 8 : 0) : (cat.family == Family::Appliances ? 5 : 8);
      Sdf plate = Outline(shape, 0.38f);
      c.ShapeShadow(plate, kAll, 0, 0.015f, 0.02f, 0.35f);
      c.Shape(plate, kAll, main);
      if (cat.family == Family::Appliances) {
        c.Shape(pics::Grow(plate, -0.03f), kAll, second);
        c.Shape(pics::Grow(plate, -0.045f), kAll, main);
        // Symbols are optional in this family: without one the badge still has its initial and the
        // bar.
        if (e.emoji) pics::DrawEmoji(c, f.emoji, e.emoji, 0.5f, 0.38f, 0.2f, plain);
        f.text.Draw(c, one, 0.5f, 0.6f, 0.16f, second, 0.3f);
        c.Shape(pics::Capsule(0.32f, 0.74f, 0.68f, 0.74f, 0.012f), kAll, second);
      } else if (phones) {
        // Stepping by 3 visits all ten marks before repeating, because 3 and 10 share no factor.
        // Index 4 gives 13 % 10 = 3, the bolt.
        const int markKind = (index * 3 + 1) % 10;
        if (index % 3 == 0) {
          f.text.Draw(c, one, 0.5f, 0.5f, 0.3f, second, 0.4f);
        } else {
          Mark(c, markKind, 0.5f, 0.44f, 0.22f, second);
          f.text.Draw(c, one, 0.5f, 0.7f, 0.09f, second, 0.2f);
        }
      } else {
        // Footwear takes the marks in order, computers in steps of 7 from 3, so index 2 gives 17 %
        // 10 = 7, the arrow. When a mark returns after ten entries, the palette has moved on by 70
        // % 20 = 10 places, so its colours differ.
        const int markKind = cat.family == Family::Footwear ? index % 10 : (index * 7 + 3) % 10;
        Mark(c, markKind, 0.5f, 0.44f, 0.2f, second);
        f.text.Draw(c, cat.family == Family::Footwear ? one : two, 0.5f, 0.7f, 0.09f, second, 0.3f);
      }
      break;
    }
  }
  return true;
}

}  // namespace

// Returns false when something needed is missing; the canvas may then be half painted and
// shouldn't be used. The index should be the entry's position in its category and must not be
// negative, because it selects array elements by remainder.
bool DrawPicture(Canvas& canvas, Fonts& fonts, const Category& category, const Entry& entry, int index) {
  switch (category.kind) {
    case Kind::Emoji: return EmojiPicture(canvas, fonts, category, entry, index);
    case Kind::Flag: return Flag(canvas, fonts, entry);
    case Kind::Currency: return Coin(canvas, fonts, entry, index);
    case Kind::Logo: return Logo(canvas, fonts, category, entry, index);
  }
  // Reached only if kind holds a value outside the enum.
  return false;
}

// Draws a white padlock on a transparent ground, so it can be laid over another picture.
void DrawLock(Canvas& c) {
  c.Fill({0, 0, 0, 0});
  const Rgba col = Hex("#FFFFFF");
  // A long capsule minus a thinner one makes a closed loop. The box keeps only what lies above y =
  // 0.5, which leaves the shackle's arch and its two legs.
  c.Shape(pics::Subtract(pics::Capsule(0.5f, 0.28f, 0.5f, 0.5f, 0.2f), pics::Capsule(0.5f, 0.28f, 0.5f, 0.5f, 0.12f)),
          {0, 0, 1, 0.5f}, col);
  // The body starts at y = 0.45, above the cut at 0.5, and so hides the open ends of the shackle.
  c.Shape(pics::RoundRect(0.22f, 0.45f, 0.78f, 0.88f, 0.08f), kAll, col);
  c.Shape(pics::Circle(0.5f, 0.62f, 0.06f), kAll, Hex("#B8B0C8"));
  // The slot begins at the centre of the round hole, so both merge into one keyhole.
  c.Shape(pics::RoundRect(0.475f, 0.62f, 0.525f, 0.76f, 0.02f), kAll, Hex("#B8B0C8"));
}

}  // namespace quizart
