// Draws the couple mode's levels: a cover with marked spots, the picture beneath with a pair of
// matching friends under every two spots, and Data/couple.json.
//
//   couple_pictures [--assets DIR] [--font FILE]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "emoji_font.h"
#include "image.h"
#include "paint.h"

namespace fs = std::filesystem;
using namespace pics;

namespace {

// The side in pixels of the cover and the picture beneath. Positions and sizes are fractions of
// this, so the ring's radius is about 50 pixels.
constexpr int kSize = 512;
// A spot's ring and friend, in board widths; the mode watches the sequins within 0.7 world
// units (of a 6-unit board) of a spot.
constexpr float kRing = 0.098f;
constexpr float kFriend = 0.15f;
const char* kSidecar = "{\"version\": 1, \"mipmaps\": true, \"wrapMode\": \"Clamp\", \"filterMode\": \"Bilinear\"}\n";

// One board. Each friend lies under two spots, so cols * rows must be even and twice the number of
// friends; main checks this before drawing.
struct Level {
  // Starts the name of each of the level's textures, so it must be unique, or one level would
  // overwrite another's files.
  const char* id;
  int cols, rows;                 // the spots' grid
  std::vector<char32_t> friends;  // cols * rows / 2 of them
  const char* coverTop;
  const char* coverBottom;
  const char* ring;
  const char* beneathTop;
  const char* beneathBottom;
};

const std::vector<Level>& Levels() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. main hands out seeds by position, so inserting a level changes the deal and sparkles of
  // those after it.
  static const std::vector<Level> levels = {
      {"Fruits", 3, 2, {0x1F34E, 0x1F34C, 0x1F347}, "#7b4fd6", "#c25bd0", "#ffe38a", "#fff4da", "#ffd9b0"},
      {"Pets", 3, 2, {0x1F436, 0x1F431, 0x1F430}, "#2f7fd1", "#4fc3d9", "#ffffff", "#eaf8ff", "#cfe9ff"},
      {"Sweets", 3, 2, {0x1F36D, 0x1F369, 0x1F36A}, "#d6427b", "#f08a5d", "#fff0a8", "#fff0f5", "#ffd6e6"},
      {"Sea", 4, 2, {0x1F420, 0x1F419, 0x1F980, 0x1F433}, "#0d4f8b", "#1aa0b8", "#bff6ff", "#d8f6ff", "#8fdcf0"},
      {"Garden", 4, 2, {0x1F33B, 0x1F337, 0x1F339, 0x1F344}, "#2e8b57", "#8fc94a", "#fffbd0", "#f4ffe6", "#d4f5b5"},
      {"Space", 4, 2, {0x1F680, 0x1F319, 0x1F31F, 0x1FA90}, "#191a4a", "#4b2a85", "#9ee7ff", "#2a2f6b", "#52398f"},
      {"Farm", 4, 3, {0x1F404, 0x1F416, 0x1F414, 0x1F411, 0x1F434, 0x1F986}, "#a3541c", "#e39b3a", "#fff3c4",
       "#fffbe8", "#f2e2b3"},
      {"Music", 4, 3, {0x1F3B8, 0x1F3BA, 0x1F941, 0x1F3BB, 0x1F3B9, 0x1F3B7}, "#3a1f5d", "#c0397a", "#ffd36b",
       "#fdf0ff", "#e9d3ff"},
      {"Sports", 4, 3, {0x26BD, 0x1F3C0, 0x1F3BE, 0x1F3C8, 0x26BE, 0x1F3D0}, "#12663f", "#2fa86a", "#ffffff",
       "#ecfff4", "#c4f0d8"},
      {"Forest", 4, 4, {0x1F98A, 0x1F43B, 0x1F994, 0x1F989, 0x1F41D, 0x1F98C, 0x1F40C, 0x1F98B}, "#2b4a1f",
       "#6b8f2a", "#f3ffb0", "#f6f9e6", "#dfe9bf"},
      {"Treats", 4, 4, {0x1F366, 0x1F370, 0x1F36E, 0x1F36B, 0x1F9C1, 0x1F368, 0x1F95E, 0x1F36C}, "#8a2f5a",
       "#e0608d", "#ffe7f0", "#fff6fa", "#ffe0ec"},
      {"Travel", 4, 4, {0x1F697, 0x1F68C, 0x1F682, 0x1F681, 0x1F6A2, 0x1F6B2, 0x1F69C, 0x1F691}, "#24456b",
       "#3f86b8", "#fff6c9", "#eef6ff", "#cfe3f7"},
  };
  return levels;
}

// Spot centres as board fractions, x from the left and y from the bottom, row by row from the
// bottom.
std::vector<std::pair<float, float>> Spots(const Level& l) {
  // For 3 columns and 2 rows the first centre is (0.167, 0.25) and the fourth (0.167, 0.75). This
  // order is the index that Deal's result and the points in the JSON share.
  std::vector<std::pair<float, float>> out;
  for (int r = 0; r < l.rows; ++r)
    for (int c = 0; c < l.cols; ++c)
      out.push_back({(static_cast<float>(c) + 0.5f) / static_cast<float>(l.cols),
                     (static_cast<float>(r) + 0.5f) / static_cast<float>(l.rows)});
  return out;
}

// Which friend hides under each spot: every friend twice, shuffled with the level's seed.
std::vector<int> Deal(const Level& l, uint64_t seed) {
  std::vector<int> deal;
  // Lays out the pairs in order, 0, 0, 1, 1 and so on, before they are shuffled.
  for (size_t i = 0; i < l.friends.size(); ++i) deal.insert(deal.end(), {int(i), int(i)});
  Rng rng(seed);
  // A Fisher-Yates shuffle from the end: each slot swaps with one at or before it. Swaps only move
  // entries, so each friend still appears exactly twice.
  for (size_t i = deal.size(); i > 1; --i) std::swap(deal[i - 1], deal[rng.Below(static_cast<int>(i))]);
  return deal;
}

Image DrawCover(const Level& l, const std::vector<std::pair<float, float>>& spots, uint64_t seed) {
  Canvas c(kSize, kSize);
  c.Gradient({{0.0f, Hex(l.coverTop)}, {1.0f, Hex(l.coverBottom)}});
  // A scatter of soft sparkles, so the turning sequins catch something.
  Rng rng(seed ^ 0xC0FFEEull);
  // This generator's seed differs from the one Deal uses for the same level, so the sparkles do
  // not follow the shuffle's numbers.
  for (int i = 0; i < 70; ++i) {
    // Separate declarators run from left to right, so the three draws come in a fixed order. As
    // arguments of one call their order would be unspecified.
    float x = rng.Uniform(), y = rng.Uniform(), r = rng.Range(0.004f, 0.012f);
    c.Glow(x, y, r * 4.0f, {1, 1, 1, 1}, 0.25f);
    c.Shape(Circle(x, y, r), Around(x, y, r * 1.5f), {1, 1, 1, 1}, 0.55f);
  }
  const Rgba ring = Hex(l.ring);
  for (auto [fx, fy] : spots) {
    // Spots count y from the bottom and the canvas from the top, so 0.25 becomes 0.75. DrawBeneath
    // turns y the same way, which keeps the friends under their marks.
    float x = fx, y = 1.0f - fy;
    c.ShapeShadow(Circle(x, y, kRing), Around(x, y, kRing * 1.6f), 0.0f, 0.008f, 0.012f, 0.35f);
    c.Shape(Circle(x, y, kRing), Around(x, y, kRing * 1.2f), WithAlpha(Shade(Hex(l.coverTop), -0.25f), 1.0f), 0.55f);
    // Taking away an inner disc of 0.8 of the radius leaves a band about 0.02 of the board wide,
    // some 10 pixels.
    c.Shape(Subtract(Circle(x, y, kRing), Circle(x, y, kRing * 0.8f)), Around(x, y, kRing * 1.2f), ring);
    // A small diamond of four dots in the middle: "something is here".
    for (int k = 0; k < 4; ++k) {
      // Quarter turns, so the four dots lie on the axes at 0.35 of the ring's radius.
      float a = static_cast<float>(k) * 1.5707963f;
      float dx = std::cos(a) * kRing * 0.35f, dy = std::sin(a) * kRing * 0.35f;
      c.Shape(Circle(x + dx, y + dy, kRing * 0.09f), Around(x + dx, y + dy, kRing * 0.2f), ring, 0.9f);
    }
  }
  c.img.Clamp();
  return c.img;
}

Image DrawBeneath(const Level& l, EmojiFont& font, const std::vector<std::pair<float, float>>& spots,
                  const std::vector<int>& deal) {
  Canvas c(kSize, kSize);
  c.Gradient({{0.0f, Hex(l.beneathTop)}, {1.0f, Hex(l.beneathBottom)}});
  // Faint dots in a lattice, the board's own rhythm.
  for (int gy = 0; gy < 20; ++gy)
    for (int gx = 0; gx < 20; ++gx) {
      // The dots sit in the middle of 20 by 20 equal cells: 0.025, 0.075, and so on to 0.975.
      float x = (gx + 0.5f) / 20.0f, y = (gy + 0.5f) / 20.0f;
      c.Shape(Circle(x, y, 0.006f), Around(x, y, 0.01f), WithAlpha(Shade(Hex(l.beneathBottom), -0.3f), 1.0f), 0.25f);
    }
  for (size_t i = 0; i < spots.size(); ++i) {
    float x = spots[i].first, y = 1.0f - spots[i].second;
    c.ShapeShadow(Circle(x, y, kRing), Around(x, y, kRing * 1.6f), 0.0f, 0.006f, 0.012f, 0.25f);
    c.Shape(Circle(x, y, kRing), Around(x, y, kRing * 1.2f), Rgba{1, 1, 1, 1}, 0.85f);
    // deal[i] belongs to spots[i] and is an index into the level's friends, not a code point.
    DrawEmoji(c, font, l.friends[static_cast<size_t>(deal[i])], x, y, kFriend);
  }
  c.img.Clamp();
  return c.img;
}

// The sticker a found pair leaves over the board: the friend on a white disc, clear around it.
Image DrawSticker(const Level& l, EmojiFont& font, int friendId) {
  Canvas c(256, 256);
  // Clears the canvas to transparent before anything is drawn, so that the area around the disc
  // stays clear.
  c.Fill({0, 0, 0, 0});
  c.ShapeShadow(Circle(0.5f, 0.5f, 0.44f), Around(0.5f, 0.5f, 0.5f), 0.0f, 0.02f, 0.03f, 0.35f);
  c.Shape(Circle(0.5f, 0.5f, 0.44f), Around(0.5f, 0.5f, 0.5f), Rgba{1, 1, 1, 1});
  c.Shape(Subtract(Circle(0.5f, 0.5f, 0.44f), Circle(0.5f, 0.5f, 0.40f)), Around(0.5f, 0.5f, 0.5f), Hex(l.ring));
  DrawEmoji(c, font, l.friends[static_cast<size_t>(friendId)], 0.5f, 0.5f, 0.62f);
  c.img.Clamp();
  return c.img;
}

// Writes the sidecar and the PNG side by side under the same base name. It returns false if either
// reports an error.
bool WriteTexture(const Image& img, const fs::path& noExt) {
  fs::path png = noExt;
  // += adds the text to the file name itself, where / would begin a new path element.
  png += ".png";
  fs::path side = noExt;
  side += ".texture.json";
  std::ofstream s(side, std::ios::binary);
  s << kSidecar;
  return img.WritePng(png.string()) && static_cast<bool>(s);
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = COUPLE_DEFAULT_ASSETS;
  std::string fontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--assets")) assets = argv[i + 1];
    else if (!std::strcmp(argv[i], "--font")) fontPath = argv[i + 1];
  }
  EmojiFont font;
  // Opened before the old files are removed, so a missing font leaves the last set in place.
  if (!font.Open(fontPath)) return 1;
  fs::path dir = fs::path(assets) / "Couple";
  fs::create_directories(dir);
  // Only regular files directly in the folder go, so no pictures of renamed or dropped levels
  // remain. Subfolders are left alone.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) fs::remove(e.path());

  // The ordered variant keeps keys in the order they are added, so the file keeps the same layout
  // from run to run.
  nlohmann::ordered_json data;
  data["version"] = 1;
  data["pictures"] = nlohmann::ordered_json::array();
  bool ok = true;
  uint64_t seed = 1;
  for (const Level& l : Levels()) {
    auto spots = Spots(l);
    // Deal gives two entries per friend, and DrawBeneath reads one per spot, so with too few
    // friends it would read past the end. This return comes before couple.json is written.
    if (spots.size() != l.friends.size() * 2) {
      std::fprintf(stderr, "%s: %zu spots for %zu friends\n", l.id, spots.size(), l.friends.size());
      return 1;
    }
    auto deal = Deal(l, seed);
    // The call stands to the left of && ok, so it runs even after an earlier failure. The other
    // way round, one failed write would skip all later ones.
    ok = WriteTexture(DrawCover(l, spots, seed), dir / (std::string(l.id) + "_1")) && ok;
    ok = WriteTexture(DrawBeneath(l, font, spots, deal), dir / (std::string(l.id) + "_2")) && ok;
    nlohmann::ordered_json entry;
    entry["id"] = l.id;
    // A path relative to the assets folder without an extension, matching the name given to
    // WriteTexture.
    entry["cover"] = std::string("Couple/") + l.id + "_1";
    entry["beneath"] = std::string("Couple/") + l.id + "_2";
    auto stickers = nlohmann::ordered_json::array();
    for (size_t f = 0; f < l.friends.size(); ++f) {
      std::string name = std::string(l.id) + "_Friend" + std::to_string(f);
      ok = WriteTexture(DrawSticker(l, font, static_cast<int>(f)), dir / name) && ok;
      // Stickers are added in the order of l.friends, so the number in a point's friend field is
      // also the index into this array.
      stickers.push_back("Couple/" + name);
    }
    entry["friends"] = stickers;
    auto points = nlohmann::ordered_json::array();
    for (size_t i = 0; i < spots.size(); ++i) {
      // Four decimals, so 1/6 becomes 0.1667. The pictures use the unrounded centre, at most
      // 0.00005 of the board away.
      float x = std::round(spots[i].first * 10000.0f) / 10000.0f;
      float y = std::round(spots[i].second * 10000.0f) / 10000.0f;
      points.push_back({{"x", x}, {"y", y}, {"friend", deal[i]}});
    }
    entry["points"] = points;
    data["pictures"].push_back(entry);
    std::printf("%s: %zu spots\n", l.id, spots.size());
    ++seed;
  }
  // Opening a stream does not create folders, and only Couple is created above, so Data must
  // already exist, or the program ends with 1.
  std::ofstream out(fs::path(assets) / "Data" / "couple.json", std::ios::binary);
  out << data.dump(2) << "\n";
  // Missing glyphs are judged at the end, when the textures and the JSON are already written, so
  // one run counts them all.
  if (font.Missing() > 0) {
    std::fprintf(stderr, "%d glyphs missing from the font\n", font.Missing());
    return 1;
  }
  return ok && out ? 0 : 1;
}
