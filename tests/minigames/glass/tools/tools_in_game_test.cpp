// The level tools in the real glass scene, over a copy of the level files: a hint drawn with
// the mouse is saved into its level and is what the game loads as that level's hint; level
// forcing loads the forced level.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "economy/economy_fixture.h"
#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_level.h"
#include "minigames/glass/tools/aqua_debug.h"
#include "minigames/glass/tools/aqua_hints_drawer.h"
#include "minigames/glass/tools/aqua_level_file.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "scenes/glass_level_tools.h"
#include "scenes/glass_scene.h"
#include "support/temp_dir.h"

namespace glasstest {
namespace {

namespace fs = std::filesystem;
using glass::Aqua_Controller;
using glass::Aqua_HintsDrawer;
using platform::Vector2;

class GlassToolsInGame : public economytest::EconomyFixture {
 public:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The game's assets, with a copy of the level folder the tools may write into.
    for (const auto& entry : fs::directory_iterator(PAILLETTE_ASSETS_DIR))
      if (entry.path().filename() != "Glass") fs::create_symlink(entry.path(), assets.Path() / entry.path().filename());
    fs::copy(fs::path(PAILLETTE_ASSETS_DIR) / "Glass", assets.Path() / "Glass", fs::copy_options::recursive);
    platform::Resources::SetRoot(assets.Path().string());
    platform::Resources::ClearCache();
    platform::Screen::width = 1000;
    platform::Screen::height = 1000;
  }
  void TearDown() override {
    scenes::EnableGlassLevelTools(false);
    platform::Time::Reset();
    EconomyFixture::TearDown();
  }
  void Play(int level) {
    platform::Prefs::SetInt(Aqua_Controller::kCurrentLevelKey, level);
    scenes::EnableGlassLevelTools(true);
    scenes::BuildGlass();
    Step(3);
    controller = Aqua_Controller::Instance.Get();
    drawer = Aqua_HintsDrawer::Instance.Get();
    ASSERT_TRUE(controller && drawer);
  }

  testsupport::TempDir assets;
  Aqua_Controller* controller = nullptr;
  Aqua_HintsDrawer* drawer = nullptr;
};

TEST_F(GlassToolsInGame, GlassToolsHintDrawnInTheGameIsTheHintTheLevelLoads) {
  Play(2);
  Step(2);
  ASSERT_TRUE(drawer) << "kept in the level-tools mode";
  const int curves = static_cast<int>(glass::Aqua_Draw::Instance->curves.size());
  drawer->DrawSetEnable(true);
  EXPECT_FALSE(glass::Aqua_Draw::Instance->isDrawEnabled);
  // A drag across the middle of the screen (above the tools' panel).
  drawer->DrawStep({200, 600}, true, true, false);
  for (int x = 200; x <= 700; x += 25) drawer->DrawStep({static_cast<float>(x), 600.0f - (x - 200) * 0.2f}, false, true, false);
  drawer->DrawStep({700, 500}, false, false, true);
  ASSERT_EQ(drawer->lines.size(), 1u);
  const glass::HintLines drawn = drawer->lines;
  EXPECT_EQ(static_cast<int>(glass::Aqua_Draw::Instance->curves.size()), curves) << "no line of the game was drawn";
  EXPECT_FALSE(controller->isTimer) << "no water started";
  EXPECT_EQ(glass::Aqua_Draw::Instance->curDistance, glass::Aqua_Draw::Instance->maxDistance) << "no ink spent";

  ASSERT_TRUE(drawer->Save());
  Step();
  ASSERT_TRUE(controller->curLevel);
  EXPECT_EQ(controller->LoadedLevelNumber(), 2);
  const glass::HintLines loaded = controller->curLevel->HintLines();
  ASSERT_EQ(loaded.size(), drawn.size());
  for (std::size_t i = 0; i < drawn[0].size(); ++i) {
    EXPECT_NEAR(loaded[0][i].x, drawn[0][i].x, 1e-5f);
    EXPECT_NEAR(loaded[0][i].y, drawn[0][i].y, 1e-5f);
  }
  // The file under the assets was written; the shipped one is untouched.
  const auto copy = glass::AquaLevelFile::Read(glass::AquaLevelFile::PathOf(assets.Path() / "Glass", 2));
  ASSERT_TRUE(copy);
  EXPECT_EQ(glass::AquaLevelFile::GetHintLines(*copy), drawn);
}

TEST_F(GlassToolsInGame, GlassToolsLevelForcingLoadsTheLevel) {
  Play(1);
  glass::Aqua_Debug::Instance->ForceLevel(3);
  Step();
  EXPECT_EQ(controller->currentLevel, 3);
  EXPECT_EQ(controller->LoadedLevelNumber(), 3);
  EXPECT_EQ(platform::Prefs::GetInt(Aqua_Controller::kCurrentLevelKey, 1), 3);
}

}  // namespace
}  // namespace glasstest
