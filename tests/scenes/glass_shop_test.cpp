// The glass game's shop and level tools through the real binary: a look unlocked by the stand-in
// video is picked, shown and kept for the next run; in Russian the shop speaks Russian and the
// back key closes it; with --level-tools a hint drawn with the mouse is written into the level
// file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

TEST(SceneGlassShop, AVideoUnlocksALookThatIsPickedAndKeptForTheNextRun) {
  TempDir dir;
  auto run = RunGame(
      "seconds 12\n"  // the first rewarded video has loaded
      "tap-object ShopButton\n"
      "frames 5\n"
      "expect-active GlassShop true\n"
      "expect-text \"UI Root/GlassShop/Card/TabGlassSkin/Label\" Glasses\n"
      "tap-object Aqua_GlassSkin_2\n"
      "frames 10\n"
      "expect-text \"UI Root/Simple Lock Dialog/Panel/Title\" \"Unlock this look\"\n"
      "tap-object \"UI Root/Simple Lock Dialog/Panel/Yes\"\n"
      "frames 10\n"
      "ad watch\n"
      "frames 30\n"
      "expect-pref lockitem_1202 1\n"
      "tap-object Aqua_GlassSkin_2\n"
      "frames 5\n"
      "expect-pref Aqua_Glass_Skin 2\n"
      "expect-pref Aqua_Shop_GlassSkin_CurrentItemNum 2\n"
      // A level-locked look ignores the press.
      "tap-object Aqua_GlassSkin_3\n"
      "frames 5\n"
      "expect-pref Aqua_Glass_Skin 2\n"
      "tap-object CloseButton\n"
      "frames 5\n"
      "expect-active GlassShop false\n",
      dir.File("data"), {"--scene", "Glass"});
  ASSERT_EQ(run.status, 0) << run.output;

  auto again = RunGame(
      "frames 20\n"
      "expect-pref Aqua_Glass_Skin 2\n"
      "tap-object ShopButton\n"
      "frames 5\n"
      "expect-active \"UI Root/GlassShop/Card/Items/Content/PageGlassSkin/Aqua_GlassSkin_2/Selected\" true\n"
      "expect-active \"UI Root/GlassShop/Card/Items/Content/PageGlassSkin/Aqua_GlassSkin_2/Lock/Lock Video\" false\n",
      dir.File("data"), {"--scene", "Glass"});
  EXPECT_EQ(again.status, 0) << again.output;
}

TEST(SceneGlassShop, TheShopInRussian) {
  TempDir dir;
  auto run = RunGame(
      "frames 20\n"
      "tap-object ShopButton\n"
      "frames 5\n"
      "expect-text \"UI Root/GlassShop/Card/Title\" Магазин\n"
      "expect-text \"UI Root/GlassShop/Card/TabGlassSkin/Label\" Стаканы\n"
      "expect-text \"UI Root/GlassShop/Card/TabColorDrop/Label\" Вода\n"
      "expect-text \"UI Root/GlassShop/Card/TabColorLine/Label\" Линии\n"
      "expect-text \"UI Root/GlassShop/Card/Items/Content/PageGlassSkin/Aqua_GlassSkin_3/LevelLock/Chip/Level\" "
      "\"Уровень 5\"\n"
      // The back key closes the shop and the game goes on.
      "key Escape\n"
      "frames 3\n"
      "expect-active GlassShop false\n"
      "expect-active HUD true\n",
      dir.File("data"), {"--scene", "Glass", "--lang", "ru"});
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(SceneGlassShop, LevelToolsWriteADrawnHintIntoTheLevelFile) {
  TempDir dir;
  // The game's assets with a copy of the level folder the tools may write into.
  const fs::path assets = dir.File("assets");
  fs::create_directories(assets);
  for (const auto& entry : fs::directory_iterator(AssetsDir()))
    if (entry.path().filename() != "Glass") fs::create_symlink(entry.path(), assets / entry.path().filename());
  fs::copy(fs::path(AssetsDir()) / "Glass", assets / "Glass", fs::copy_options::recursive);

  auto run = RunGame(
      "frames 20\n"
      "expect-active LevelToolsPanel true\n"
      "key H\n"
      "frames 2\n"
      "drag 0 60 560 470 380 40\n"
      "frames 5\n"
      "tap-object SaveHintButton\n"
      "frames 5\n"
      "expect-text \"UI Root/LevelToolsPanel/Status\" \"Hint saved into level 1\"\n"
      "tap-object NextLevelButton\n"
      "frames 5\n"
      "expect-pref Aqua_Controller_CurrentLevel 2\n",
      dir.File("data"), {"--scene", "Glass", "--level-tools", "--assets", assets.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  auto level = nlohmann::json::parse(ReadFile((assets / "Glass" / "Aqua_Level_1.prefab.json").string()), nullptr, false);
  ASSERT_FALSE(level.is_discarded());
  nlohmann::json lines;
  for (const auto& child : level["root"]["children"])
    if (child.contains("components"))
      for (const auto& c : child["components"])
        if (c.value("type", "") == "Aqua_Hint") lines = c["lines"];
  ASSERT_EQ(lines.size(), 1u) << lines.dump();
  EXPECT_GT(lines[0].size(), 20u) << "one point at least every 0.1 units of the drag";

  // Without the switch there is no drawer and no panel.
  const std::string dump = dir.File("objects.json");
  auto plain = RunGame("frames 20\ndump-objects " + dump + "\n", dir.File("data2"),
                       {"--scene", "Glass", "--assets", assets.string()});
  ASSERT_EQ(plain.status, 0) << plain.output;
  const std::string objects = ReadFile(dump);
  EXPECT_NE(objects.find("\"GlassShop\""), std::string::npos);
  EXPECT_EQ(objects.find("LevelToolsPanel"), std::string::npos);
  EXPECT_EQ(objects.find("Aqua_HintsDrawer"), std::string::npos);
}

}  // namespace
