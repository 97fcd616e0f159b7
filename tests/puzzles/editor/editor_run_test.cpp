// The editor through the real binary: a developer builds a level on the board, saves it into
// the assets, and the scene "Symmetry" plays it, solved by strokes through its markers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "puzzles/symmetry/symmetry_strokes.h"
#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

namespace fs = std::filesystem;

const std::string kTrainingLevel = "Lvl (2\u04452) #0.prefab.json";

// The shipped assets, but a level folder that holds only the training level and the pictures.
std::string AssetsWithOnlyTheTraining(const TempDir& dir) {
  const fs::path assets = dir.Path() / "assets";
  const fs::path shipped = AssetsDir();
  fs::create_directories(assets / "SymmetryPrefabs");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "SymmetryPrefabs") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
  fs::create_directory_symlink(shipped / "SymmetryPrefabs" / "Figures", assets / "SymmetryPrefabs" / "Figures");
  fs::create_symlink(shipped / "SymmetryPrefabs" / kTrainingLevel, assets / "SymmetryPrefabs" / kTrainingLevel);
  return assets.string();
}

TEST(EditorRun, ALevelBuiltAndSavedInTheEditorPlaysInTheGame) {
  TempDir dir;
  const std::string assets = AssetsWithOnlyTheTraining(dir);
  std::string build = "frames 10\nkey N\nframes 3\n";
  // A line of points up the right half, half a board cell apart.
  for (int y = 38; y <= 62; y += 4) build += "tap 68% " + std::to_string(y) + "%\nframes 2\n";
  build += "key S\nframes 3\nexpect-log \"LevelFile: saved\"\n";
  auto edited = RunGame(build, dir.File("editor"), {"--scene", "Editor", "--assets", assets});
  ASSERT_EQ(edited.status, 0) << edited.output;
  const fs::path saved = fs::path(assets) / "SymmetryPrefabs" / "Lvl (2\u04452) #1.prefab.json";
  ASSERT_TRUE(fs::exists(saved)) << edited.output;
  EXPECT_NE(ReadFile(saved.string()).find("\"Point 7\""), std::string::npos) << "seven points";

  std::string play = "pref-set int Training 1\npref-set int LevelNumber 1\npref-set int CurrentLockItem 5\nseconds 3\n";
  const std::vector<std::string> args = {"--scene", "Symmetry", "--assets", assets, "--seed", "2"};
  auto look = RunGame(play + "dump-ui " + dir.File("level.json") + "\n", dir.File("look"), args);
  ASSERT_EQ(look.status, 0) << look.output;
  auto markers = symmetrytest::MarkerCentres(dir.File("level.json"));
  ASSERT_EQ(markers.size(), 7u);
  auto solved = RunGame(play + "expect-active \"UI Root/Levels/Lvl (2\u04452) #1\" true\n" + symmetrytest::StrokeThrough(markers) +
                            "seconds 2.5\n"
                            "expect-active CongratsDialog true\n"
                            "tap-object \"text:To the pictures\"\n"
                            "frames 2\n"
                            "expect-pref lockitem_5 1\n",
                        dir.File("play"), args);
  EXPECT_EQ(solved.status, 0) << solved.output;
}

}  // namespace
