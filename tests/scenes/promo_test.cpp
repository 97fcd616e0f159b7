// The game's own promotions through the real binary: the title's video comes once a launch when
// the player stays on the title, plays (its picture changes), opens the store page or closes;
// without its video the promotion logs and never shows; the couple mode's animated banner comes
// after the first won level and never again on this device.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/couple_spots.h"
#include "support/game_run.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

TEST(ScenePromo, TheTitlesVideoPlaysOnceALaunchAndOpensTheStorePage) {
  TempDir dir;
  auto run = RunGame(
      "seconds 19\n"
      "expect-active TitlePromo false\n"
      "seconds 2\n"
      "expect-active TitlePromo true\n"
      "expect-text \"UI Root/TitlePromo/Link/Label\" Download\n"
      "screenshot a.png\n"
      "seconds 1\n"
      "screenshot b.png\n"
      "tap-object \"UI Root/TitlePromo/Close\"\n"
      "frames 2\n"
      "expect-active TitlePromo false\n"
      // Back to the title from the lists: the launch's promotion was shown already.
      "tap-object text:Play\n"
      "frames 10\n"
      "tap-object MenuButton\n"
      "seconds 22\n"
      "expect-active TitlePromo false\n"
      "quit 0\n",
      dir.Path().string(), {}, dir.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  platform::Image a, b;
  ASSERT_TRUE(LoadPng(dir.File("a.png"), a));
  ASSERT_TRUE(LoadPng(dir.File("b.png"), b));
  // The video's middle, top to bottom: pink turns teal as the wave passes.
  platform::Color32 pa = PixelFromTop(a, a.width / 2, a.height / 3), pb = PixelFromTop(b, b.width / 2, b.height / 3);
  EXPECT_GT(Compare(a, b).fractionOver, 0.2);
  EXPECT_GT(pa.r, pb.r + 40);

  // The next launch brings it again, and its link opens the store page.
  run = RunGame(
      "seconds 21\n"
      "expect-active TitlePromo true\n"
      "tap-object \"UI Root/TitlePromo/Link\"\n"
      "frames 2\n"
      "expect-active TitlePromo false\n"
      "expect-log \"OpenURL: https://paillette.example/get\"\n"
      "quit 0\n",
      dir.Path().string(), {"--lang", "ru"}, dir.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ScenePromo, WithoutItsVideoThePromotionLogsAndNeverShows) {
  // The game's content with every folder but the promotion's video.
  TempDir dir;
  fs::path assets = dir.Path() / "assets";
  fs::create_directories(assets / "Promo");
  for (const auto& e : fs::directory_iterator(AssetsDir()))
    if (e.path().filename() != "Promo") fs::create_symlink(e.path(), assets / e.path().filename());
  for (const auto& e : fs::directory_iterator(fs::path(AssetsDir()) / "Promo"))
    if (e.path().extension() != ".mp4") fs::create_symlink(e.path(), assets / "Promo" / e.path().filename());
  auto run = RunGame(
      "seconds 25\n"
      "expect-log \"VideoClip not set in Inspector!!!\"\n"
      "expect-active TitlePromo false\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "expect-active HardTab true\n"
      "quit 0\n",
      (dir.Path() / "data").string(), {"--assets", assets.string()});
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ScenePromo, TheAnimatedBannerFollowsTheFirstWonCoupleLevelOnly) {
  TempDir dir;
  // The first level's pairs: spots (0, 2), (1, 5), (3, 4).
  const std::string open = "scene Couple\nseconds 3\n";
  auto s = CoupleSpots(open, dir.Path().string());
  ASSERT_EQ(s.size(), 6u);
  auto pair = [&](int a, int b) { return StrokeSpot(s[a]) + "seconds 1\n" + StrokeSpot(s[b]) + "seconds 2\n"; };
  std::string play = open + pair(0, 2) + pair(1, 5) + pair(3, 4) + "seconds 1\n";
  auto run = RunGame(play +
                         "expect-active CoupleWin true\n"
                         "expect-active BannerPromo false\n"
                         "tap-object \"UI Root/CoupleWin/Card/NextButton\"\n"
                         "frames 2\n"
                         "expect-text LevelLabel \"Level 2 of 12\"\n"
                         "expect-active BannerPromo true\n"
                         "screenshot banner.png\n"
                         // The back key closes the banner alone: the couple level stays.
                         "key Escape\n"
                         "frames 30\n"
                         "expect-active BannerPromo false\n"
                         "expect-text LevelLabel \"Level 2 of 12\"\n"
                         "expect-active \"UI Root/Header/BackButton\" true\n"
                         "expect-pref CVAC_AdShown 1\n"
                         "expect-pref Couple_CurrentLevel 1\n"
                         "quit 0\n",
                     dir.Path().string(), {}, dir.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
}

}  // namespace
