// The painter through the real binary: two pictures painted over the board, the turn, the
// board playing with both, and the first canvas kept for the next visit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/game_run.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

struct Mean {
  double r = 0, g = 0, b = 0;
  double Brightness() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// Mean colour of columns [x0, x1) and rows [y0, y1) counted from the top.
Mean Region(const platform::Image& image, int x0, int x1, int y0, int y1) {
  Mean m;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      platform::Color32 c = PixelFromTop(image, x, y);
      m.r += c.r, m.g += c.g, m.b += c.b;
      ++n;
    }
  m.r /= n, m.g /= n, m.b /= n;
  return m;
}

// The darkest band of 8 rows between rows y0 and y1 (the board, and the canvas with it, glide
// up when an advert banner appears, so a painted line is looked for rather than assumed).
double DarkestBand(const platform::Image& image, int x0, int x1, int y0, int y1, int* row = nullptr) {
  double best = 1e9;
  for (int y = y0; y + 8 <= y1; y += 2) {
    const double b = Region(image, x0, x1, y, y + 8).Brightness();
    if (b < best) {
      best = b;
      if (row) *row = y;
    }
  }
  return best;
}

const char* kToPainter =
    "frames 10\n"
    "tap-object text:Play\n"
    "frames 30\n"
    "tap-object MakeTab\n"
    "frames 10\n"
    "tap-object PainterEntry\n"
    "frames 10\n"
    "expect-active PaintNext true\n";

TEST(PainterRun, TwoPicturesPaintedOverTheBoardPlayOnItsTwoSides) {
  TempDir dir;
  const std::string canvas = dir.File("canvas.png"), second = dir.File("second.png"), board = dir.File("board.png"),
                    revealed = dir.File("revealed.png"), again = dir.File("again.png");
  std::string script = kToPainter;
  // A fast horizontal line across the middle: two moves for 420 pixels.
  script += "drag 0 60 480 480 480 2\nframes 2\nscreenshot " + canvas + "\n";
  script += "tap-object PaintNext\nframes 80\nscreenshot " + second + "\n";
  script += "tap-object Brush2\ndrag 0 270 260 270 760 3\nframes 2\n";
  script += "tap-object PaintNext\nframes 20\nexpect-active PaintNext false\nexpect-active BackButton true\n";
  script += "screenshot " + board + "\n";
  // Stroking up along the red line turns those sequins to the second picture.
  for (int x : {262, 270, 278}) script += "drag 1 " + std::to_string(x) + " 230 " + std::to_string(x) + " 800 24\n";
  script += "frames 5\nscreenshot " + revealed + "\n";
  script += "tap-object BackButton\nframes 10\ntap-object PainterEntry\nframes 10\nscreenshot " + again + "\n";
  auto run = RunGame(script, dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;

  platform::Image a, b, c, d, e;
  ASSERT_TRUE(LoadPng(canvas, a));
  ASSERT_TRUE(LoadPng(second, b));
  ASSERT_TRUE(LoadPng(board, c));
  ASSERT_TRUE(LoadPng(revealed, d));
  ASSERT_TRUE(LoadPng(again, e));
  // The line has no gaps: every stretch of it is ink (the plain board beside it is over 150).
  for (int x = 70; x < 470; x += 10) {
    SCOPED_TRACE(x);
    EXPECT_LT(Region(a, x, x + 10, 476, 484).Brightness(), 110.0);
  }
  EXPECT_GT(Region(a, 100, 440, 380, 420).Brightness(), 150.0) << "the board beside the line stays plain";
  // The second canvas starts empty: no line over the turned board.
  EXPECT_GT(DarkestBand(b, 100, 440, 380, 580), 80.0);
  // On the board, the first picture's line shows as dark sequins along the middle.
  int row = 0;
  const double line = DarkestBand(c, 100, 440, 380, 580, &row);
  EXPECT_LT(line, Region(c, 100, 440, row - 60, row - 20).Brightness() - 40.0);
  // Where the second picture was uncovered, its red line shows.
  const Mean red = Region(d, 262, 280, 330, 430);
  EXPECT_GT(red.r, red.g + 40.0) << "red " << red.r << " green " << red.g;
  const Mean untouched = Region(c, 262, 280, 330, 430);
  EXPECT_LT(untouched.r, untouched.g + 20.0);
  // The next visit starts at the first canvas, which still holds its drawing.
  EXPECT_LT(DarkestBand(e, 100, 440, 380, 580), 110.0);
}

}  // namespace

namespace {

TEST(PainterRun, TheBackKeyLeavesThePainterAndThePhotoScreensForTheLists) {
  TempDir dir;
  std::string script = kToPainter;
  script += "key Escape\nframes 5\nexpect-active PainterTools false\nexpect-active MakeGrid true\n";
  script += "tap-object PhotoEntry\nframes 10\nexpect-active PhotoCamera true\n";
  script += "key Escape\nframes 5\nexpect-active PhotoCamera false\nexpect-active Shutter false\n";
  script += "expect-active MakeGrid true\nexpect-active MenuButton true\n";
  auto run = RunGame(script, dir.File("data"));
  EXPECT_EQ(run.status, 0) << run.output;
}

// The saved picture is the board alone: neither the interface nor the advert banner drawn with
// the frame (the board camera's part of the screen, above the banner's strip).
TEST(PainterRun, ASavedPaintingLeavesTheAdvertBannerOut) {
  TempDir dir;
  const std::string pictures = dir.File("pictures");
  std::filesystem::create_directories(pictures);
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  std::string script = kToPainter;
  script += "drag 0 60 480 480 480 2\ntap-object PaintNext\nframes 80\ntap-object PaintNext\nframes 20\n";
  script += "seconds 3\nexpect-active AdBanner true\n";
  script += "tap-object SavePicture\nframes 5\nexpect-active SavedNote true\n";
  auto run = RunGame(script, dir.File("data"));
  unsetenv("XDG_PICTURES_DIR");
  ASSERT_EQ(run.status, 0) << run.output;

  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(pictures + "/Paillette")) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  platform::Image image;
  ASSERT_TRUE(LoadPng(saved[0].string(), image));
  EXPECT_EQ(image.width, 540);
  EXPECT_LT(image.height, 960) << "the banner's strip is left out";
  // The bottom rows are the board's plain sequins, not the banner or a black strip.
  EXPECT_GT(Region(image, 0, image.width, image.height - 20, image.height).Brightness(), 120.0);
}

}  // namespace
