// The photo screen through the real binary on the virtual cameras: take, retake, use (the
// board's side 0 shows the photo), the refused camera, and switching between two cameras.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_run.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

// Holds sums while Region adds up the pixels, and averages on the 0 to 255 scale once it has
// divided.
struct Mean {
  double r = 0, g = 0, b = 0;
};

// Averages columns x0 up to but not including x1, and rows y0 up to but not including y1, counted
// from the top. The region must not be empty: with n at 0 the division gives NaN, and every
// comparison with it would fail.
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

// Puts a camera.json into the data folder that the game is then started with, so the settings must
// be written before RunGame. The stream is a temporary and closes at the end of its statement,
// which leaves the file complete on disk.
std::string DataWithCameraSettings(const TempDir& dir, const std::string& json) {
  const std::string data = dir.File("data");
  std::filesystem::create_directories(data);
  std::ofstream(data + "/camera.json") << json;
  return data;
}

// The common way from the start to the photo screen. Frames are stepped after each tap so that the
// next object is there to be tapped.
const char* kToPhoto =
    "frames 10\n"
    "tap-object text:Play\n"
    "frames 30\n"
    "tap-object MakeTab\n"
    "frames 10\n"
    "tap-object PhotoEntry\n"
    "frames 10\n";

// Runs the whole flow as one script, with the visibility checks inside it, and afterwards judges
// the saved screenshots by colour.
TEST(PhotoRun, TakeRetakeAndUseThePhotoOnTheBoard) {
  TempDir dir;
  const std::string taken = dir.File("taken.png"), board = dir.File("board.png"), revealed = dir.File("revealed.png");
  std::string script = kToPhoto;
  // With one camera SwitchCamera is hidden in the live view. After a shot the same button serves
  // for the retake, which is why it can be tapped two steps further on.
  script += "expect-active Shutter true\nexpect-active UsePhoto false\nexpect-active SwitchCamera false\n";
  script += "tap-object Shutter\nframes 2\n";
  script += "expect-active Shutter false\nexpect-active UsePhoto true\nexpect-active PhotoTaken true\n";
  script += "tap-object SwitchCamera\nframes 2\n";  // retake
  script += "expect-active Shutter true\nexpect-active UsePhoto false\nexpect-active PhotoTaken false\n";
  script += "expect-active PhotoCamera true\n";
  script += "tap-object Shutter\nframes 2\nscreenshot " + taken + "\n";
  script += "tap-object UsePhoto\nframes 5\nexpect-active PhotoTaken false\nexpect-active BackButton true\n";
  script += "screenshot " + board + "\n";
  // Eleven upward strokes, 8 pixels apart from 230 to 310, turn a band of sequins. The band is
  // wider than the columns 250 to 290 measured later, so its uneven edges stay out of the average.
  for (int x = 230; x <= 310; x += 8) script += "drag 1 " + std::to_string(x) + " 150 " + std::to_string(x) + " 800 24\n";
  script += "frames 5\nscreenshot " + revealed + "\n";
  auto run = RunGame(script, dir.File("data"));
  // The screenshots are only worth reading if the script got through, so the test stops here with
  // the game's output.
  ASSERT_EQ(run.status, 0) << run.output;

  platform::Image a, b, c;
  ASSERT_TRUE(LoadPng(taken, a));
  ASSERT_TRUE(LoadPng(board, b));
  ASSERT_TRUE(LoadPng(revealed, c));
  // The virtual camera's sky fills the upper part of the photo.
  const Mean sky = Region(a, 240, 300, 200, 380);
  EXPECT_GT(sky.b, sky.g + 20.0);
  // The board first shows its plain green side; where it was stroked up, the photo's sky.
  const Mean plain = Region(b, 240, 300, 200, 380);
  // Green must lead blue before the strokes; otherwise blue found afterwards would prove nothing.
  EXPECT_GT(plain.g, plain.b + 20.0);
  const Mean shown = Region(c, 250, 290, 200, 380);
  EXPECT_GT(shown.b, shown.g + 10.0);
  // The sequins' shading darkens it; its hue is the photo's.
  auto blueShare = [](const Mean& m) { return m.b / (m.r + m.g + m.b); };
  // The share of blue does not change with brightness: (50, 75, 125) gives 125 / 250 = 0.5, and
  // the same colour at half the light gives 0.5 too. That lets the shaded board be compared with
  // the photo itself.
  EXPECT_NEAR(blueShare(shown), blueShare(sky), 0.08);
  // Columns 20 to 120 lie well to the left of the first stroke at 230.
  const Mean beside = Region(c, 20, 120, 200, 380);
  EXPECT_GT(beside.g, beside.b + 20.0) << "the board beside the stroke keeps its plain side";
}

// The refusal must reach both the log and the note on the screen, and the shutter must still lead
// on to the step where the photo can be used.
TEST(PhotoRun, ARefusedCameraOpensNothingAndTheViewSaysWhy) {
  TempDir dir;
  const std::string data = DataWithCameraSettings(dir, R"({"version": 1, "camera": "denied"})");
  const std::string ui = dir.File("ui.json");
  std::string script = kToPhoto;
  script += "expect-log \"Camera permission: denied\"\nexpect-active CameraNote true\ndump-ui " + ui + "\n";
  script += "tap-object Shutter\nframes 2\nexpect-active UsePhoto true\n";  // the photo shows the screen as it was
  auto run = RunGame(script, data);
  ASSERT_EQ(run.status, 0) << run.output;
  // The note's wording is looked for in the dumped interface, since expect-active only tells that
  // the object shows.
  EXPECT_NE(ReadFile(ui).find("The camera is not allowed."), std::string::npos);
}

// With two cameras SwitchCamera is already offered in the live view, where it changes the camera
// instead of retaking a photo.
TEST(PhotoRun, TwoCamerasSwitchToTheSecondPictureAndBack) {
  TempDir dir;
  const std::string data = DataWithCameraSettings(dir, R"({"version": 1, "virtualOnly": true, "virtualCameras": 2})");
  const std::string first = dir.File("first.png"), second = dir.File("second.png"), back = dir.File("back.png");
  std::string script = kToPhoto;
  script += "expect-active SwitchCamera true\nscreenshot " + first + "\n";
  script += "tap-object SwitchCamera\nframes 4\nscreenshot " + second + "\n";
  script += "tap-object SwitchCamera\nframes 4\nscreenshot " + back + "\n";
  auto run = RunGame(script, data);
  ASSERT_EQ(run.status, 0) << run.output;
  platform::Image a, b, c;
  ASSERT_TRUE(LoadPng(first, a));
  ASSERT_TRUE(LoadPng(second, b));
  ASSERT_TRUE(LoadPng(back, c));
  // The two limits do not overlap: a switch that did nothing would fail the first check, and one
  // that did not come back would fail the second. The return picture may differ a little, as the
  // view is live.
  EXPECT_GT(Compare(a, b).fractionOver, 0.3) << "the second camera shows another picture";
  EXPECT_LT(Compare(a, c).fractionOver, 0.2) << "the first camera's picture is back";
}

}  // namespace

namespace {

// The same flow in a real window: painted over a live camera, then on the board.
TEST(PhotoRun, InARealWindowThePhotoGoesOnTheBoardToo) {
  // A machine without these tools reports the test as skipped, not as failed.
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  TempDir dir;
  const std::string revealed = dir.File("revealed.png"), scriptFile = dir.File("window.txt");
  // The preference comes before the first frame, so it is already set when the menus are walked
  // through.
  std::string script = std::string("pref-set int AdsConsentAsked 1\n") + kToPhoto;
  script += "tap-object Shutter\nframes 3\ntap-object UsePhoto\nframes 5\n";
  // The window's size depends on the X screen: the strokes and the regions go by fractions.
  for (int x = 44; x <= 56; x += 2) script += "drag 1 " + std::to_string(x) + "% 25% " + std::to_string(x) + "% 88% 24\n";
  script += "frames 5\nscreenshot " + revealed + "\n";
  // This run gets its script as a file named on the command line, so the file must be closed and
  // complete before the shell starts.
  std::ofstream(scriptFile) << script;
  auto run = RunShell("SDL_AUDIODRIVER=dummy " + XvfbRun() + std::string(PAILLETTE_BINARY) + " --scene Main --data-dir " +
                      dir.File("data") + " --script " + scriptFile);
  ASSERT_EQ(run.status, 0) << run.output;
  platform::Image image;
  ASSERT_TRUE(LoadPng(revealed, image));
  const int w = image.width, h = image.height;
  // The strokes cover 44 to 56 percent of the width and the measured strip 47 to 53, for example
  // columns 470 to 530 of 1000. The strip beside it ends at 22 percent, clear of the strokes.
  const Mean shown = Region(image, w * 47 / 100, w * 53 / 100, h * 35 / 100, h * 55 / 100);
  const Mean beside = Region(image, w * 4 / 100, w * 22 / 100, h * 35 / 100, h * 55 / 100);
  EXPECT_GT(shown.b, shown.g + 10.0) << "the photo's sky where the board was stroked";
  EXPECT_GT(beside.g, beside.b + 20.0);
}

}  // namespace
