// The quiz through the real game binary, as a player: from the mode lists into a category, a
// level solved with one stroke, back to the level grid showing its three stars; the menu
// button back to the categories; the texts in Russian.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

const char* kIntoFirstCars =
    "frames 30\n"
    "tap-object text:Play\n"
    "frames 10\n"
    "tap-object GamesTab\n"
    "frames 10\n"
    "tap-object QuizTile\n"
    "frames 10\n"
    "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid\" false\n"
    "tap-object Auto\n"
    "frames 10\n"
    "expect-pref QuizMode Auto\n"
    "expect-pref QuizModeReward 3000\n"
    "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid/Grid/Level1/Opened\" true\n"
    "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid/Grid/Level2/Closed\" true\n"
    // A closed level stays closed.
    "tap-object Level2\n"
    "frames 10\n"
    "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid/Grid/Level2\" true\n"
    "tap-object Level1\n"
    "seconds 3\n";

TEST(SceneQuiz, ALevelSolvedWithOneStrokeShowsThreeStarsInTheLevelGrid) {
  TempDir dir;
  std::string script = kIntoFirstCars;
  script +=
      "expect-text LevelLabel \"Level 1/20\"\n"
      "expect-pref AutoQuizLevel 0\n"
      "drag 0 30% 50% 40% 60% 10\n"
      "frames 10\n"
      // The first car of the category.
      "tap-object text:Vantrel\n"
      "seconds 4\n"
      // The win asks for a paced advert: the player closes it.
      "ad close\n"
      "frames 5\n"
      "expect-active WinDialog true\n"
      "expect-pref Stars10 3\n"
      "expect-pref State20 0\n"
      "expect-pref Auto 1\n"
      "tap-object ToLevels\n"
      "seconds 3\n"
      "expect-pref ModeToggle 0\n"
      "expect-pref MenuState 0\n"
      "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid\" true\n"
      "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid/Grid/Level1/Stars3\" true\n"
      "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid/Grid/Level2/Opened\" true\n"
      "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid/Grid/Level3/Closed\" true\n";
  auto run = RunGame(script, dir.File("data"));
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(SceneQuiz, TheMenuButtonLeadsBackToTheCategories) {
  TempDir dir;
  std::string script = kIntoFirstCars;
  script +=
      "tap-object \"UI Root/QuizHUD/MenuButton\"\n"
      "seconds 3\n"
      "expect-active \"UI Root/Main/Lists/Content/QuizCategoriesGrid/Grid/Auto\" true\n"
      "expect-active \"UI Root/Main/Lists/Content/QuizLevelsGrid\" false\n"
      "expect-text \"UI Root/Main/Lists/Content/QuizCategoriesGrid/Grid/Auto/Progress\" 0/20\n";
  auto run = RunGame(script, dir.File("data"));
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(SceneQuiz, TextsInRussian) {
  TempDir dir;
  auto run = RunGame(
      "pref-set string QuizMode Animals\n"
      "frames 20\n"
      "expect-text LevelLabel \"Уровень 1/22\"\n"
      "expect-text Hint \"До трёх движений, потом выберите название\"\n",
      dir.File("data"), {"--scene", "Quiz", "--lang", "ru"});
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
