// The scene "Main" through the real binary, as a player uses it: title, mode lists, play
// screen and strokes; the language and the sound switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "support/game_run.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

// Title → mode lists → the first picture pair (a farm by day and by night) on the play screen.
const char* kToPlay =
    "frames 10\n"
    "tap-object text:Play\n"
    "frames 40\n"  // the catalogue fills the list a few tiles a frame
    "expect-active HardGrid true\n"
    "tap-object LockItemSimple0\n"
    "frames 20\n"
    "expect-active BackButton true\n";

// A vertical stroke of finger 1 at x from y0 to y1 in 24 moves.
std::string Drag(int x, int y0, int y1) {
  char line[64];
  std::snprintf(line, sizeof line, "drag 1 %d %d %d %d 24\n", x, y0, x, y1);
  return line;
}

// Mean brightness (0..255) of the pixels in columns [x0, x1) and rows [y0, y1) from the top.
double Brightness(const platform::Image& image, int x0, int x1, int y0, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      platform::Color32 c = PixelFromTop(image, x, y);
      sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      ++n;
    }
  return n ? sum / n : 0;
}

TEST(SceneMain, StrokingUpTheLeftHalfRevealsTheSecondPictureThere) {
  TempDir dir;
  std::string before = dir.File("before.png"), after = dir.File("after.png"), back = dir.File("back.png");
  std::string script = kToPlay;
  script += "screenshot ";
  script += before;
  script += '\n';
  // Upward strokes side by side over the left half (the origin is the lower left).
  for (int x = 20; x <= 250; x += 30) script += Drag(x, 40, 930);
  script += "frames 5\nscreenshot ";
  script += after;
  script += '\n';
  // Downward strokes over the same half bring the first picture back; they start below the
  // back button, which would take a touch that starts on it.
  for (int x = 20; x <= 250; x += 30) script += Drag(x, 850, 10);
  script += "frames 5\nscreenshot ";
  script += back;
  script += '\n';
  auto run = RunGame(script, dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;

  platform::Image a, b, c;
  ASSERT_TRUE(LoadPng(before, a));
  ASSERT_TRUE(LoadPng(after, b));
  ASSERT_TRUE(LoadPng(back, c));
  // The pair is a bright day and a dark night. Rows 150..850 keep clear of the buttons.
  const double leftDay = Brightness(a, 10, 260, 150, 850), rightDay = Brightness(a, 280, 530, 150, 850);
  const double leftAfter = Brightness(b, 10, 260, 150, 850), rightAfter = Brightness(b, 280, 530, 150, 850);
  const double leftBack = Brightness(c, 10, 260, 150, 850);
  EXPECT_GT(leftDay, 120.0);
  EXPECT_LT(leftAfter, leftDay * 0.6) << "the left half should show the night";
  EXPECT_NEAR(rightAfter, rightDay, 6.0) << "the right half was not stroked";
  EXPECT_GT(leftBack, leftDay * 0.9) << "stroking down brings the day back";
}

TEST(SceneMain, TiltingTheDeviceMovesTheSheen) {
  TempDir dir;
  std::string flat = dir.File("flat.png"), tilted = dir.File("tilted.png");
  std::string script = kToPlay;
  script += "tilt 0 0 0\nframes 3\nscreenshot ";
  script += flat;
  script += "\ntilt 35 -25 0\nframes 3\nscreenshot ";
  script += tilted;
  script += '\n';
  auto run = RunGame(script, dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;
  platform::Image a, b;
  ASSERT_TRUE(LoadPng(flat, a));
  ASSERT_TRUE(LoadPng(tilted, b));
  // Same picture, other highlights: many pixels change a little, the picture stays.
  ImageDifference d = Compare(a, b, 12);
  EXPECT_GT(d.fractionOver, 0.05);
  EXPECT_LT(d.meanAbsolute, 40.0);
}

// Scrolled to its end, a list's last tile comes clear of the look shop button that floats over
// the lower right of the lists.
TEST(SceneMain, TheLastTileScrollsClearOfTheLookShopButton) {
  TempDir dir;
  const std::string ui = dir.File("ui.json");
  auto run = RunGame("frames 10\ntap-object text:Play\nframes 40\ntap-object GamesTab\nframes 20\n" +
                         Drag(270, 300, 800) + "frames 30\n" + Drag(270, 300, 800) + "frames 30\n" +
                         Drag(270, 300, 800) + "seconds 2\ndump-ui " + ui + "\n",
                     dir.File("data"), {"--window", "540x960"});
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(ui);
  auto widgets = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  ASSERT_TRUE(widgets.is_array());
  nlohmann::json tile, button, caption;
  for (const auto& w : widgets) {
    const std::string path = w["path"];
    if (path.ends_with("MiniGamesGrid/Grid/QuizTile")) tile = w["rect"];
    if (path == "UI Root/Main/LooksShopButton") button = w["rect"];
    if (path == "UI Root/Main/LooksShopButton/Caption") caption = w["rect"];
  }
  ASSERT_FALSE(tile.is_null());
  ASSERT_FALSE(button.is_null());
  ASSERT_FALSE(caption.is_null());
  // Screen rectangles with the origin at the lower left: the tile's lower edge over both.
  const float tileBottom = tile["y"];
  EXPECT_GE(tileBottom, button["y"].get<float>() + button["h"].get<float>());
  EXPECT_GE(tileBottom, caption["y"].get<float>() + caption["h"].get<float>());
}

TEST(SceneMain, BackFromAnotherSceneTheListsReopenWhereThePlayerLeft) {
  TempDir dir;
  // The design maker's menu button stores "MenuState" 2 and loads Main.
  auto run = RunGame(
      "frames 5\n"
      "pref-set int MenuState 2\n"
      "scene Main\n"
      "frames 40\n"
      "expect-active \"UI Root/Menu\" false\n"
      "expect-active MakeGrid true\n"
      "expect-pref MenuState 0\n",
      dir.File("data"));
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(SceneMain, ARussianDeviceReadsInRussian) {
  TempDir dir;
  auto run = RunGame(
      "frames 5\n"
      "expect-text \"UI Root/Menu/PlayButton/Label\" Играть\n"
      "tap-object text:Играть\n"
      "frames 10\n"
      "expect-text \"UI Root/Main/Tabs/HardTab/Label\" Сложные\n"
      "expect-text \"UI Root/Main/Tabs/EasyTab/Label\" Простые\n",
      dir.File("data"), {"--lang", "ru"});
  EXPECT_EQ(run.status, 0) << run.output;
  auto english = RunGame("frames 5\nexpect-text \"UI Root/Menu/PlayButton/Label\" Play\n", dir.File("data2"), {"--lang", "de"});
  EXPECT_EQ(english.status, 0) << english.output;
}

TEST(SceneMain, TheSoundSwitchIsRememberedAcrossRunsAndScreens) {
  TempDir dir;
  auto first = RunGame("frames 5\ntap-object SoundSwitch\nframes 2\nexpect-pref MusicIsMuted 1\n", dir.File("data"));
  ASSERT_EQ(first.status, 0) << first.output;
  // The next run starts muted: the play screen's switch turns the sound back on.
  std::string script = kToPlay;
  script += "expect-pref MusicIsMuted 1\ntap-object SoundSwitch\nframes 2\nexpect-pref MusicIsMuted 0\n";
  auto second = RunGame(script, dir.File("data"));
  EXPECT_EQ(second.status, 0) << second.output;
}

}  // namespace
