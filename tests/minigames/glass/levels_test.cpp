// Every shipped level is proven winnable: its own hint line, drawn as a finger would through the
// real game and physics, fills its glasses; and every level needs a line: a short stroke in a
// far corner does not win it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/glass_level_proof.h"
#include "minigames/glass/glass_world.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "support/temp_dir.h"

namespace glasstest {
namespace {

class GlassLevels : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    previousRoot = platform::Resources::Root();
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    ASSERT_TRUE(platform::Prefs::Open(dir.Path() / "prefs.sqlite"));
  }
  void TearDown() override {
    platform::Prefs::Close();
    platform::Resources::SetRoot(previousRoot);
    platform::Time::Reset();
  }
  glass::LevelOutcome Play(const std::vector<std::vector<platform::Vector2>>& strokes) {
    platform::Random::Seed(7);
    auto engine = std::make_unique<platform::Engine>();
    glass::LevelOutcome out = glass::PlayLevel(GetParam(), strokes, 30.0f);
    engine.reset();
    platform::Resources::ClearCache();
    return out;
  }

  testsupport::TempDir dir;
  std::string previousRoot;
};

TEST_P(GlassLevels, TheHintLineWinsTheLevel) {
  std::vector<std::vector<platform::Vector2>> hint;
  {
    auto engine = std::make_unique<platform::Engine>();
    hint = glass::LevelHint(GetParam());
  }
  ASSERT_FALSE(hint.empty()) << "level " << GetParam() << " has no hint";
  glass::LevelOutcome out = Play(hint);
  ASSERT_TRUE(out.loaded);
  EXPECT_TRUE(out.won) << "level " << GetParam() << ": " << out.note;
  EXPECT_GT(out.inkPercent, 0);
}

TEST_P(GlassLevels, AStrokeInAFarCornerDoesNotWinIt) {
  glass::LevelOutcome out = Play({{{-2.15f, -3.35f}, {-1.9f, -3.35f}}});
  ASSERT_TRUE(out.loaded);
  EXPECT_FALSE(out.won) << "level " << GetParam() << " is won without a real line";
}

INSTANTIATE_TEST_SUITE_P(Shipped, GlassLevels, ::testing::Range(1, glass::GlassWorld::kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace glasstest
