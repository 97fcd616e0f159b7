// The hint-line drawer and the level forcing of the level tools, over a recorder of the glass
// game and level files in a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "minigames/glass/tools/aqua_debug.h"
#include "minigames/glass/tools/aqua_hints_drawer.h"
#include "minigames/glass/tools/aqua_level_tools_host.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "support/temp_dir.h"

namespace glasstest {
namespace {

using glass::AquaLevelFile;
using glass::Aqua_HintsDrawer;
using platform::Vector2;
namespace fs = std::filesystem;

// Feeds pointer samples to the hint drawer and level numbers to the debug component, while a
// recorder plays the game's part and a temporary folder holds level 1. The tools reach the
// recorder through the host's current pointer, which SetUp fills before any tool is created.
// Saving carries the drawn lines into the loaded level's file and into the hint record, empties
// the drawer and asks the host to reload the level.
struct RecordingHost : glass::IAquaLevelToolsHost {
  fs::path folder;
  bool mainDrawing = true;
  int loaded = 1;
  int reloads = 0;
  std::vector<int> forced;

  void SetMainDrawing(bool enabled) override { mainDrawing = enabled; }
  Vector2 ViewSize() const override { return {10.0f, 10.0f}; }
  int LoadedLevel() const override { return loaded; }
  void ForceLevel(int n) override { forced.push_back(n); }
  void ReloadLevel() override { ++reloads; }
  fs::path LevelFolder() const override { return folder; }
  fs::path HintRecordFile() const override { return folder / "drawn_hints.json"; }
  // Screen y counts from the bottom, so the panel is the lowest 100 pixels: a drag at y = 20 is on
  // it, one at y = 400 is not.
  bool PointerOverTools(Vector2 screen) const override { return screen.y < 100.0f; }
};

class GlassToolsFixture : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(platform::Prefs::Open(dir.Path() / "prefs.sqlite"));
    engine = std::make_unique<platform::Engine>();
    platform::Screen::width = 1000;
    platform::Screen::height = 1000;
    host.folder = dir.Path();
    glass::IAquaLevelToolsHost::current.Set(&host);
    nlohmann::json level = nlohmann::json::parse(
        R"({"version": 1, "root": {"name": "Aqua_Level_1", "components": [{"type": "Aqua_Level"}]}})");
    ASSERT_TRUE(AquaLevelFile::Write(AquaLevelFile::PathOf(dir.Path(), 1), level));
  }
  void TearDown() override {
    // The host is a member of this fixture, so the pointer to it must be cleared before the
    // fixture goes.
    glass::IAquaLevelToolsHost::current.Clear();
    engine.reset();
    platform::Prefs::Close();
  }

  Aqua_HintsDrawer* MakeDrawer(bool keep) {
    platform::GameObject* go = platform::GameObject::Create("HintsDrawer");
    // The object stays inactive while the component is added, so keepForLevelTools is in place
    // before the drawer first runs. Otherwise it would start with the default.
    go->SetActive(false);
    auto* drawer = go->AddComponent<Aqua_HintsDrawer>();
    drawer->keepForLevelTools = keep;
    go->SetActive(true);
    return drawer;
  }
  void Step(int frames = 1) { engine->StepFrames(frames, 1.0f / 60.0f); }

  // A drag through these pixels: down at the first, held over the rest, up at the last.
  static void Drag(Aqua_HintsDrawer& d, const std::vector<Vector2>& pixels) {
    // The flags are pressed, held and released. The first pixel is sent twice, as press and as
    // hold; the repeat lies closer than the spacing and adds no point.
    d.DrawStep(pixels.front(), true, true, false);
    for (std::size_t i = 0; i < pixels.size(); ++i) d.DrawStep(pixels[i], false, true, false);
    d.DrawStep(pixels.back(), false, false, true);
  }

  testsupport::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
  RecordingHost host;
};

TEST_F(GlassToolsFixture, GlassToolsHintsDrawerIsGoneAfterItsFirstFrameInPlay) {
  // A Ref reads as null once its component is destroyed, which a raw pointer could not tell.
  platform::Ref<Aqua_HintsDrawer> drawer(MakeDrawer(false));
  Step(2);
  EXPECT_FALSE(drawer);
  EXPECT_TRUE(host.mainDrawing);
  platform::Ref<Aqua_HintsDrawer> kept(MakeDrawer(true));
  Step(2);
  EXPECT_TRUE(kept);
}

TEST_F(GlassToolsFixture, GlassToolsDrawnHintIsSavedIntoTheLevelFileAndReadBackEqual) {
  Aqua_HintsDrawer* drawer = MakeDrawer(true);
  Step();
  drawer->DrawSetEnable(true);
  EXPECT_FALSE(host.mainDrawing) << "the game's own drawing is off while hints are drawn";

  // Pixels of a 1000 x 1000 screen map to a 10 x 10 view centred on the origin: 100 px a unit.
  Drag(*drawer, {{300, 700}, {305, 700}, {330, 690}, {360, 680}, {400, 660}});
  Drag(*drawer, {{600, 400}, {600, 400}});  // a tap: no line
  Drag(*drawer, {{500, 20}, {700, 20}});    // on the tools' panel: no line
  ASSERT_EQ(drawer->lines.size(), 1u);
  const std::vector<Vector2>& line = drawer->lines[0];
  ASSERT_EQ(line.size(), 4u) << "points closer than the spacing are left out";
  // Pixel (300, 700) becomes ((300 - 500) / 100, (700 - 500) / 100) = (-2, 2), and (400, 660)
  // becomes (-1, 1.6). Pixel 305 is only 0.05 units from the first point, which is why four of the
  // five points remain.
  EXPECT_NEAR(line.front().x, -2.0f, 1e-5f);
  EXPECT_NEAR(line.front().y, 2.0f, 1e-5f);
  EXPECT_NEAR(line.back().x, -1.0f, 1e-5f);
  EXPECT_NEAR(line.back().y, 1.6f, 1e-5f);
  // A copy, because a successful Save empties the drawer's lines.
  const glass::HintLines drawn = drawer->lines;

  ASSERT_TRUE(drawer->Save());
  EXPECT_EQ(host.reloads, 1);
  EXPECT_TRUE(drawer->lines.empty());
  std::optional<nlohmann::json> level = AquaLevelFile::Read(AquaLevelFile::PathOf(dir.Path(), 1));
  ASSERT_TRUE(level);
  EXPECT_EQ(AquaLevelFile::GetHintLines(*level), drawn);
  // Recorded for the level generator too, beside what was there.
  std::ofstream(dir.Path() / "drawn_hints.json") << R"({"5": [[[0, 0], [1, 1]]]})";
  // The record was just replaced by one that holds level 5 alone, so the entry for level 1 read
  // below can only come from this save. Its three points are at least a unit apart and all stay.
  Drag(*drawer, {{300, 700}, {400, 700}, {500, 650}});
  ASSERT_TRUE(drawer->Save());
  std::ifstream in(dir.Path() / "drawn_hints.json");
  const nlohmann::json record = nlohmann::json::parse(in);
  EXPECT_EQ(record["1"].size(), 1u);
  EXPECT_EQ(record["1"][0].size(), 3u);
  EXPECT_EQ(record["5"], nlohmann::json::parse("[[[0, 0], [1, 1]]]"));
  const glass::HintLines redrawn = AquaLevelFile::GetHintLines(*AquaLevelFile::Read(AquaLevelFile::PathOf(dir.Path(), 1)));

  // Nothing drawn: the level keeps its hint.
  EXPECT_FALSE(drawer->Save());
  EXPECT_EQ(AquaLevelFile::GetHintLines(*AquaLevelFile::Read(AquaLevelFile::PathOf(dir.Path(), 1))), redrawn);
  drawer->DrawSetEnable(false);
  EXPECT_TRUE(host.mainDrawing);
}

TEST_F(GlassToolsFixture, GlassToolsLevelForcingStoresTheLevelToPlay) {
  platform::GameObject* go = platform::GameObject::Create("Debug");
  go->SetActive(false);
  auto* debug = go->AddComponent<glass::Aqua_Debug>();
  // Set while the object is inactive: activating it is what stores the level, so a later
  // assignment would miss that moment.
  debug->LEVEL = 7;
  go->SetActive(true);
  EXPECT_EQ(platform::Prefs::GetInt("Aqua_Controller_CurrentLevel", 1), 7);
  debug->ForceLevel(12);
  EXPECT_EQ(platform::Prefs::GetInt("Aqua_Controller_CurrentLevel", 1), 12);
  // Only the explicit call reaches the host. Activation with level 7 stored the preference without
  // asking for a level.
  EXPECT_EQ(host.forced, std::vector<int>{12});
  // Numbers below 1 end up as level 1. The stored value was 12 before, so the 1 read next is not a
  // leftover.
  debug->ForceLevel(-4);
  EXPECT_EQ(platform::Prefs::GetInt("Aqua_Controller_CurrentLevel", 1), 1);
}

}  // namespace
}  // namespace glasstest
