// The scene "Helix" through the real binary: reached from the mini-games list, the tower turned
// by drags passes platforms and pays, the stored level sets the tower, and the texts in Russian.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

int PrefInt(const std::string& prefsFile, const std::string& key) {
  auto prefs = nlohmann::json::parse(ReadFile(prefsFile), nullptr, false);
  if (prefs.is_discarded() || !prefs.contains(key)) return -1;
  return prefs[key]["value"].get<int>();
}

// The world rotation (x, y, z, w) of the first object of that name in a dump-objects file.
std::vector<double> Rotation(const nlohmann::json& nodes, const std::string& name) {
  for (const auto& n : nodes) {
    if (n["name"] == name) return n["rotation"].get<std::vector<double>>();
    auto found = Rotation(n["children"], name);
    if (!found.empty()) return found;
  }
  return {};
}

TEST(SceneHelix, OpensFromTheMiniGamesList) {
  TempDir dir;
  auto run = RunGame(
      "frames 30\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "tap-object GamesTab\n"
      "frames 10\n"
      "tap-object HelixTile\n"
      "seconds 3\n"
      "expect-active HUD true\n"
      "expect-active HelixGame true\n"
      "expect-text \"UI Root/HUD/Progress/CurrentLevel/Label\" 1\n"
      "expect-text \"UI Root/HUD/Progress/NextLevel/Label\" 2\n"
      "expect-text Hint \"Swipe to turn the tower\"\n"
      // The sequin board that came along from Main stays out of sight here, and is back on
      // the title afterwards.
      "expect-active 3D/def false\n"
      "expect-active 3D/mini false\n"
      "tap-object \"UI Root/HUD/MenuButton\"\n"
      "seconds 3\n"
      "expect-active 3D/def true\n",
      dir.File("data"));
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(SceneHelix, DragsTurnTheTowerAndPassedPlatformsPay) {
  TempDir dir;
  std::string script = "frames 10\n";
  for (int i = 0; i < 30; ++i) script += "drag 0 50% 50% 53% 50% 4\nseconds 0.3\n";
  script += "dump-prefs " + dir.File("prefs.json") + "\ndump-objects " + dir.File("objects.json") + " HelixWorld\n";
  auto run = RunGame(script, dir.File("data"), {"--scene", "Helix", "--seed", "3"});
  ASSERT_EQ(run.status, 0) << run.output;
  const int coins = PrefInt(dir.File("prefs.json"), "shopcurrency");
  EXPECT_GE(coins, 6);
  EXPECT_EQ(coins % 6, 0);  // six coins a platform at level 1
  auto objects = nlohmann::json::parse(ReadFile(dir.File("objects.json")), nullptr, false);
  ASSERT_FALSE(objects.is_discarded());
  const auto q = Rotation(objects, "Tower");
  ASSERT_EQ(q.size(), 4u);
  EXPECT_LT(std::abs(q[3]), 0.9999) << "the tower did not turn";
}

TEST(SceneHelix, StoredLevelSetsTheTowerAndTextsFollowTheLanguage) {
  TempDir dir;
  auto first = RunGame("pref-set int HelixGame_CurrentLevel 5\nframes 2\n", dir.File("data"), {"--scene", "Helix"});
  ASSERT_EQ(first.status, 0) << first.output;
  auto second = RunGame(
      "frames 10\n"
      "expect-text \"UI Root/HUD/Progress/CurrentLevel/Label\" 5\n"
      "expect-text \"UI Root/HUD/Progress/NextLevel/Label\" 6\n"
      "expect-text Hint \"Проведите пальцем, чтобы повернуть башню\"\n"
      "tap-object BallsButton\n"
      "frames 5\n"
      "expect-active SelectScreen true\n"
      "expect-text \"UI Root/SelectScreen/Background/Title\" \"Выберите шарик\"\n"
      "tap-object BallLook2\n"
      "frames 5\n"
      "expect-active SelectScreen false\n"
      "expect-active Look2 true\n"
      "expect-active Look0 false\n"
      "tap-object MusicButton\n"
      "frames 2\n"
      "expect-pref HelixGame_IsMusicOn 0\n",
      dir.File("data"), {"--scene", "Helix", "--lang", "ru"});
  EXPECT_EQ(second.status, 0) << second.output;
}

}  // namespace
