// The real game binary, headless: from the mini-games list into "Glass", level 1 won by drawing
// its hint line with the finger, the win panel, the next level paid and stored.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "minigames/glass/glass_level_proof.h"
#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include <nlohmann/json.hpp>
#include "support/game_run.h"
#include "support/temp_dir.h"

namespace glasstest {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kLevelSize = 5.0f;

std::string Pixel(platform::Vector2 world) {
  const float x = kWidth / 2.0f + world.x * kHeight / (2.0f * kLevelSize);
  const float y = kHeight / 2.0f + world.y * kHeight / (2.0f * kLevelSize);
  std::ostringstream s;
  s << std::lround(x) << " " << std::lround(y);
  return s.str();
}

TEST(GlassEndToEnd, LevelOneIsWonByDrawingItsHintLine) {
  platform::Resources::SetRoot(testsupport::AssetsDir());
  std::vector<std::vector<platform::Vector2>> hint;
  {
    auto engine = std::make_unique<platform::Engine>();
    hint = glass::LevelHint(1);
  }
  platform::Resources::ClearCache();
  ASSERT_FALSE(hint.empty());

  std::ostringstream script;
  script << "frames 30\ntap-object text:Play\nframes 10\ntap-object GamesTab\nframes 10\ntap-object GlassTile\nseconds 3\n"
            "expect-active Tutorial true\nexpect-text \"UI Root/HUD/Level/Number\" 1\n";
  for (const auto& line : hint) {
    script << "down 0 " << Pixel(line.front()) << "\n";
    for (std::size_t i = 1; i < line.size(); ++i) {
      const platform::Vector2 a = line[i - 1], b = line[i];
      const int n = std::max(1, static_cast<int>(std::ceil((b - a).Magnitude() / 0.06f)));
      for (int k = 1; k <= n; ++k) script << "move 0 " << Pixel(a + (b - a) * (static_cast<float>(k) / n)) << "\n";
    }
    script << "up 0 " << Pixel(line.back()) << "\nframes 1\n";
  }
  script << "seconds 12\n"
            "expect-active WinPanel true\n"
            "expect-text LevelPassed \"Level 1 passed!\"\n"
            "screenshot won.png\n"
            "tap-object NextLevelButton\n"
            "frames 90\n"
            "expect-pref Aqua_Controller_CurrentLevel 2\n"
            "expect-active WinPanel false\n"
            "expect-text \"UI Root/HUD/Level/Number\" 2\n"
            // Back to the title with the menu button, as from the other mini-game.
            "tap-object \"UI Root/HUD/MenuButton\"\n"
            "seconds 3\n"
            "expect-active text:Play true\n";
  testsupport::TempDir dir;
  testsupport::GameRun run = testsupport::RunGame(script.str(), (dir.Path() / "data").string(),
                                                  {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight)},
                                                  dir.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

// The buttons and the level card at the top of the screen never cover one another, on any screen shape
// (a level with hints, so that the hint button is shown).
TEST(GlassEndToEnd, TheTopButtonsLeaveEachOtherClearOnEveryScreenShape) {
  for (const char* shape : {"540x960", "768x1024", "1080x2340"}) {
    testsupport::TempDir dir;
    const std::string ui = (dir.Path() / "ui.json").string();
    testsupport::GameRun run = testsupport::RunGame(
        "pref-set int Aqua_Controller_CurrentLevel 6\nscene Glass\nseconds 2\nexpect-active HintButton true\n"
        "dump-ui " + ui + "\n",
        (dir.Path() / "data").string(), {"--window", shape}, dir.Path().string());
    ASSERT_EQ(run.status, 0) << shape << "\n" << run.output;
    std::ifstream in(ui);
    auto widgets = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    ASSERT_TRUE(widgets.is_array()) << shape;
    struct Box {
      std::string name;
      float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const auto& w : widgets) {
      const std::string path = w["path"].get<std::string>();
      for (const char* name : {"UI Root/HUD/MenuButton", "UI Root/HUD/Level", "UI Root/HUD/RestartButton",
                               "UI Root/HUD/HintButton", "UI Root/HUD/ShopButton"})
        if (path == name) {
          const auto& r = w["rect"];
          const float x = r["x"], y = r["y"], wd = r["w"], h = r["h"];
          boxes.push_back({name, x, y, x + wd, y + h});
        }
    }
    EXPECT_EQ(boxes.size(), 5u) << shape;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        const bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
        EXPECT_FALSE(overlap) << shape << ": " << a.name << " covers " << b.name;
      }
  }
}

// The scene has no shell of its own: the back key leads home as the home button does.
TEST(GlassEndToEnd, TheBackKeyLeadsHome) {
  testsupport::TempDir dir;
  testsupport::GameRun run = testsupport::RunGame(
      "pref-set int Aqua_Controller_CurrentLevel 3\nscene Glass\nseconds 2\nexpect-active HUD true\n"
      "key Escape\nseconds 3\nexpect-active text:Play true\n",
      (dir.Path() / "data").string(), {}, dir.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

// With the shop open, one press closes the shop and the level stays; the next one goes home.
TEST(GlassEndToEnd, TheBackKeyClosesTheShopFirst) {
  testsupport::TempDir dir;
  testsupport::GameRun run = testsupport::RunGame(
      "scene Glass\nseconds 2\ntap-object ShopButton\nframes 10\n"
      "key Escape\nseconds 2\nexpect-active HUD true\nexpect-active ShopButton true\n"
      "key Escape\nseconds 3\nexpect-active text:Play true\n",
      (dir.Path() / "data").string(), {}, dir.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
}  // namespace glasstest
