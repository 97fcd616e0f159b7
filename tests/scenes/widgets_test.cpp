// The menus' small widgets through the real binary: the store link opens its page, the bonus
// panel opens over the lists and closes back to them, its picture shows the still banner every time, the "new" badge of the couple game and the
// games tab's pulse go at their first use and stay gone after a restart.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

TEST(SceneWidgets, TheMenusWidgetsWorkAndTheOneTimeOnesStayGone) {
  TempDir dir;
  auto run = RunGame(
      "frames 40\n"
      "tap-object StoreLink\n"
      "frames 2\n"
      "expect-log \"OpenURL: https://paillette.example/get\"\n"
      "tap-object text:Play\n"
      "frames 30\n"
      "expect-active \"UI Root/Main/Tabs/Pulse\" true\n"
      "tap-object BonusPanelButton\n"
      "frames 20\n"
      "expect-active BonusPanel true\n"
      "expect-active \"UI Root/Main\" false\n"
      "expect-text \"UI Root/BonusPanel/Card/Title\" \"Ways to earn coins\"\n"
      // The game's own still banner, as often as it is asked for.
      "tap-object OurGame\n"
      "frames 3\n"
      "expect-active StillPromo true\n"
      "tap-object \"UI Root/StillPromo/Close\"\n"
      "frames 3\n"
      "expect-active StillPromo false\n"
      "tap-object OurGame\n"
      "frames 3\n"
      "expect-active StillPromo true\n"
      // The back key closes one window a press: the banner, then the panel, then nothing more.
      "key Escape\n"
      "frames 3\n"
      "expect-active StillPromo false\n"
      "expect-active BonusPanel true\n"
      "key Escape\n"
      "frames 5\n"
      "expect-active BonusPanel false\n"
      "expect-active \"UI Root/Main\" true\n"
      "expect-active HardTab true\n"
      "tap-object BonusPanelButton\n"
      "frames 20\n"
      "tap-object \"UI Root/BonusPanel/Close\"\n"
      "frames 5\n"
      "expect-active BonusPanel false\n"
      "expect-active \"UI Root/Main\" true\n"
      "tap-object GamesTab\n"
      "frames 10\n"
      "expect-pref SingleTimeAnimations 1\n"
      "expect-active \"UI Root/Main/Tabs/Pulse\" false\n"
      "expect-active NewBadge true\n"
      "tap-object CoupleTile\n"
      "seconds 3\n"
      "expect-pref CoupleSingleTimeNewBanner 1\n"
      "quit 0\n",
      dir.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  run = RunGame(
      "frames 40\n"
      "tap-object text:Play\n"
      "frames 30\n"
      "expect-active \"UI Root/Main/Tabs/Pulse\" false\n"
      "tap-object GamesTab\n"
      "frames 10\n"
      "expect-active CoupleTile true\n"
      "dump-ui ui.json\n"
      "quit 0\n",
      dir.Path().string(), {}, dir.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(dir.File("ui.json")).find("NewBadge"), std::string::npos);
}

}  // namespace
