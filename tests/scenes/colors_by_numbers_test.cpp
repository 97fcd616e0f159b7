// The scene "ColorsByNumbers" through the real binary: a picture of the player's own opened
// from the colours grid, coloured to the end by holding and sliding, and shown finished on its
// tile after going back; the scene's texts in Russian.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/texture2d.h"
#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

// A picture of 80 x 144 pixels (four per board cell), white but for a patch of one colour in
// the middle of the board: 4 x 4 cells on both layers.
void WritePhotoPicture(const std::filesystem::path& file) {
  platform::Texture2D picture(80, 144);
  std::vector<platform::Color> pixels(80 * 144, platform::Color::White());
  for (int y = 4 * 16; y < 4 * 20 + 2; ++y)
    for (int x = 4 * 8; x < 4 * 12 + 2; ++x) pixels[static_cast<std::size_t>(y) * 80 + x] = {0.2f, 0.5f, 0.8f, 1.0f};
  ASSERT_TRUE(picture.SetPixels(pixels));
  auto png = picture.EncodeToPNG();
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                               static_cast<std::streamsize>(png.size()));
}

// Hold still, then slide back and forth over the middle of the board, a row every 6 pixels.
std::string SlideOverTheMiddle() {
  std::string s = "down 0 150 430\nframes 7\n";
  bool right = true;
  for (int y = 430; y <= 690; y += 6, right = !right)
    for (int k = 0; k <= 40; ++k) {
      const int x = right ? 150 + 6 * k : 390 - 6 * k;
      s += "move 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
  return s + "up 0 150 690\n";
}

TEST(SceneColorsByNumbers, AnOwnPictureFromTheGridIsColouredToTheEndAndItsTileShowsIt) {
  TempDir dir;
  WritePhotoPicture(dir.Path() / "data" / "ColorsByNumbersPhoto_1000.png");
  auto run = RunGame(
      "frames 30\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "tap-object ColoursTab\n"
      "frames 10\n"
      "tap-object ColorsTile1000\n"
      "seconds 3\n"
      "expect-active ColorsByNumbers true\n"
      "expect-active Color1 true\n"
      "expect-no-pref ColorsByNumbersPrize1000\n" +
          SlideOverTheMiddle() +
          "frames 5\n"
          "expect-pref ColorsByNumbersProcent1000 100\n"
          "expect-pref ColorsByNumbersPrize1000 1\n"
          // Finished: the palette gives way to the buttons of the finished board.
          "expect-active PlayButton true\n"
          "expect-active HintButton false\n"
          "expect-active PatternsButton false\n"
          "tap-object PlayButton\n"
          "frames 3\n"
          "tap-object MenuButton\n"
          "seconds 3\n"
          "frames 10\n"
          "expect-active ColorsByNumbersGrid true\n"
          "expect-active ColorsTile1000 true\n"
          "expect-active \"UI Root/Main/Lists/Content/ColorsByNumbersGrid/Grid/ColorsTile1000/Procent\" false\n"
          "expect-log \"Serialization success\"\n",
      dir.File("data"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "Picture_1000"));
}

TEST(SceneColorsByNumbers, TheCameraPictureBecomesAPictureToColour) {
  TempDir dir;
  auto run = RunGame(
      "frames 30\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "tap-object ColoursTab\n"
      "frames 10\n"
      "tap-object PhotoTile\n"
      "seconds 1\n"
      "expect-active PhotoDialog true\n"
      "expect-active Photo0Ring true\n"  // the camera is the first choice
      "tap-object Colours4\n"
      "tap-object MakePhotoPicture\n"
      "seconds 3\n"
      "expect-pref ColorsByNumbersIndex 1000\n"
      "expect-active ColorsByNumbers true\n"
      "expect-active Color1 true\n"
      "expect-active Color5 false\n",
      dir.File("data"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "ColorsByNumbersPhoto_1000.png"));
}

TEST(SceneColorsByNumbers, TheBackKeyClosesTheChooserAndTheVideoQuestionFirst) {
  TempDir dir;
  auto run = RunGame(
      "frames 30\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "tap-object ColoursTab\n"
      "frames 10\n"
      "tap-object PhotoTile\n"
      "frames 5\n"
      "key Escape\n"
      "frames 5\n"
      "expect-active PhotoDialog false\n"
      "expect-active ColorsByNumbersGrid true\n"
      // The offer of hints is due at once.
      "pref-set int ColorsByNumbersIndex 0\n"
      "pref-set float Hint4AdTimeDifference 1000\n"
      "scene ColorsByNumbers\n"
      "seconds 1\n"
      "tap-object Offer\n"
      "frames 2\n"
      "expect-active HintForAdDialog true\n"
      "key Escape\n"
      "frames 30\n"
      "expect-active HintForAdDialog false\n"
      "expect-active ColorsByNumbers true\n"
      "key Escape\n"
      "seconds 3\n"
      "expect-active ColorsByNumbersGrid true\n",
      dir.File("data"));
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(SceneColorsByNumbers, TheHintCountsDownAndTheTextsFollowTheLanguage) {
  TempDir dir;
  auto run = RunGame(
      "pref-set int ColorsByNumbersIndex 3\n"
      "scene ColorsByNumbers\n"
      "frames 5\n"
      "expect-text \"UI Root/Header/HintButton/Label\" Подсказка\n"
      "expect-text \"UI Root/Header/HintButton/Count/Label\" 2\n"
      "tap-object HintButton\n"
      "frames 2\n"
      "expect-active HintTimer true\n"
      "expect-text \"UI Root/Header/HintButton/Count/Label\" 1\n"
      "expect-pref ColorsByNumbersHintCount 1\n"
      "expect-pref HintActive 1\n",
      dir.File("data"), {"--lang", "ru"});
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
