// Draws the game's own promotion: a board of sequins that a wave flips from a pink field to a
// golden heart on teal and back, with sparkles, as 540 x 960 frames at 30 per second, encoded to
// Promo/Promo.mp4 by the ffmpeg command; the still banner (Promo/Banner) and the frames of the
// animated banner (Promo/Banner0..7, half size) come from the same drawing.
//
//   promo_art [--assets DIR] [--ffmpeg COMMAND]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "image.h"
#include "paint.h"

namespace fs = std::filesystem;
using namespace pics;

namespace {

constexpr int kWidth = 540, kHeight = 960, kFps = 30, kFrames = 120;
constexpr float kPi = 3.14159265f;
const char* kSidecar = "{\"version\": 1, \"mipmaps\": false, \"wrapMode\": \"Clamp\", \"filterMode\": \"Bilinear\"}\n";

// The picture a flipped sequin shows: a golden heart on teal.
bool InHeart(float x, float y) {
  // Heart centred at (0.5, 0.52) of the width in units of the width, y down.
  float hx = (x - 0.5f) / 0.36f, hy = -(y - 0.55f * 1.7778f) / 0.36f;
  float a = hx * hx + hy * hy - 1.0f;
  return a * a * a - hx * hx * hy * hy * hy < 0.0f;
}

// How far the sequin at height y (0 top .. H bottom) has turned at time t (0..1 of the loop):
// 0 = first face, 1 = second face. Up the board in the first half, down it in the second.
float Turn(float y, float H, float t) {
  float up = (t / 0.45f) * (H + 0.4f) - 0.2f;          // the front rises from the bottom
  float down = ((t - 0.55f) / 0.4f) * (H + 0.4f) - 0.2f;  // then sweeps down from the top
  if (t < 0.5f) return std::clamp((up - (H - y)) / 0.2f, 0.0f, 1.0f);
  return 1.0f - std::clamp((down - y) / 0.2f, 0.0f, 1.0f);
}

Image DrawFrame(int index, int width, int height) {
  Canvas c(width, height);
  const float H = c.H();
  const float t = static_cast<float>(index) / static_cast<float>(kFrames);
  c.Gradient({{0.0f, Hex("#2a1640")}, {H, Hex("#120a22")}});
  const float r = 0.034f, dx = 0.064f, dy = 0.056f;
  int row = 0;
  for (float y = 0.02f; y < H + r; y += dy, ++row) {
    float offset = (row % 2) ? dx / 2.0f : 0.0f;
    for (float x = offset - dx / 2.0f; x < 1.0f + r; x += dx) {
      float turn = Turn(y, H, t);
      float phase = turn * kPi;
      float squash = std::fabs(std::cos(phase));
      bool second = turn > 0.5f;
      Rgba face = second ? (InHeart(x, y) ? Hex("#ffc93c") : Hex("#1fb5a8")) : Hex("#f2609a");
      // Lighter at the top of each sequin, a darker rim, as the board's own sheen.
      Rgba top = Shade(face, 0.35f), bottom = Shade(face, -0.25f);
      float ry = std::max(r * squash, r * 0.12f);
      Shader shade = [=](float, float py) { return Mix(top, bottom, Clamp01((py - (y - ry)) / (2.0f * ry))); };
      c.ShapeShadow(Ellipse(x, y, r, ry), Around(x, y, r * 1.6f), 0.0f, 0.006f, 0.006f, 0.45f);
      c.Shape(Ellipse(x, y, r, ry), Around(x, y, r * 1.2f), shade);
      c.Shape(Ellipse(x - r * 0.3f, y - ry * 0.35f, r * 0.28f, ry * 0.2f), Around(x, y, r), Rgba{1, 1, 1, 1}, 0.45f);
    }
  }
  // Sparkles that twinkle where the front has just passed.
  Rng rng(99);
  for (int i = 0; i < 26; ++i) {
    float sx = rng.Uniform(), sy = rng.Uniform() * H, p = rng.Uniform();
    float life = std::sin((t * 3.0f + p) * 2.0f * kPi);
    if (life <= 0.2f) continue;
    float size = 0.02f + 0.025f * life;
    c.Glow(sx, sy, size * 2.5f, {1.0f, 0.95f, 0.8f, 1.0f}, 0.5f * life);
    c.Shape(Star(sx, sy, size, 0.25f, 4), Around(sx, sy, size * 1.2f), Rgba{1, 1, 1, 1}, life);
  }
  c.img.Clamp();
  return c.img;
}

bool WriteTexture(const Image& img, const fs::path& noExt) {
  fs::path png = noExt;
  png += ".png";
  fs::path side = noExt;
  side += ".texture.json";
  std::ofstream s(side, std::ios::binary);
  s << kSidecar;
  return img.WritePng(png.string()) && static_cast<bool>(s);
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = PROMO_DEFAULT_ASSETS, ffmpeg = "ffmpeg";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--assets")) assets = argv[i + 1];
    else if (!std::strcmp(argv[i], "--ffmpeg")) ffmpeg = argv[i + 1];
  }
  fs::path out = fs::path(assets) / "Promo";
  fs::create_directories(out);
  fs::path frames = fs::temp_directory_path() / "promo_art_frames";
  fs::remove_all(frames);
  fs::create_directories(frames);
  bool ok = true;
  for (int i = 0; i < kFrames; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%03d.png", i);
    ok = DrawFrame(i, kWidth, kHeight).WritePng((frames / name).string()) && ok;
  }
  // The still: the heart at its fullest; the animated banner: eight frames around it.
  ok = WriteTexture(DrawFrame(kFrames / 2, kWidth, kHeight), out / "Banner") && ok;
  for (int k = 0; k < 8; ++k)
    ok = WriteTexture(DrawFrame(kFrames * 2 / 5 + k * 3, kWidth / 2, kHeight / 2), out / ("Banner" + std::to_string(k))) && ok;
  std::string command = "'" + ffmpeg + "' -hide_banner -loglevel error -y -framerate " + std::to_string(kFps) +
                        " -i '" + (frames / "frame%03d.png").string() +
                        "' -c:v libx264 -threads 1 -preset slow -crf 28 -pix_fmt yuv420p -movflags +faststart"
                        " -fflags +bitexact -flags:v +bitexact -map_metadata -1 '" +
                        (out / "Promo.mp4").string() + "'";
  int status = std::system(command.c_str());
  fs::remove_all(frames);
  if (status != 0) {
    std::fprintf(stderr, "ffmpeg failed (%d)\n", status);
    return 1;
  }
  std::printf("Promo: %d frames, banner, 8 banner frames\n", kFrames);
  return ok ? 0 : 1;
}
