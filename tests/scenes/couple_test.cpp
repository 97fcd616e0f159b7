// The scene "Couple" through the real binary: reached from the mini-games list, two strokes
// over the two spots that hide the same friend make a pair, a wrong pair is turned back, the
// stored level is kept, and back leads to the mini-games list again; the texts in Russian.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

// The first level's spots on the default 540 x 960 window (with the banner shown): spots 0 and
// 2 hide the same friend, spot 1 another.
const std::string kSpot0 =
      "drag 0 35 259 35 379 10\n"
      "drag 0 44 259 44 379 10\n"
      "drag 0 53 259 53 379 10\n"
      "drag 0 62 259 62 379 10\n"
      "drag 0 71 259 71 379 10\n"
      "drag 0 80 259 80 379 10\n"
      "drag 0 89 259 89 379 10\n";
const std::string kSpot1 =
      "drag 0 224 259 224 379 10\n"
      "drag 0 233 259 233 379 10\n"
      "drag 0 242 259 242 379 10\n"
      "drag 0 251 259 251 379 10\n"
      "drag 0 260 259 260 379 10\n"
      "drag 0 269 259 269 379 10\n"
      "drag 0 278 259 278 379 10\n";
const std::string kSpot2 =
      "drag 0 414 259 414 379 10\n"
      "drag 0 423 259 423 379 10\n"
      "drag 0 432 259 432 379 10\n"
      "drag 0 441 259 441 379 10\n"
      "drag 0 450 259 450 379 10\n"
      "drag 0 459 259 459 379 10\n"
      "drag 0 468 259 468 379 10\n";

TEST(SceneCouple, APairFoundFromTheMiniGamesListThenBackToIt) {
  TempDir dir;
  auto run = RunGame(
      "frames 30\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "tap-object GamesTab\n"
      "frames 10\n"
      "tap-object CoupleTile\n"
      "seconds 3\n"
      "expect-text LevelLabel \"Level 1 of 12\"\n"
      "expect-text PairsLabel \"Pairs found: 0 of 3\"\n" +
          kSpot0 + kSpot1 +
          "frames 10\n"
          "expect-text StatusLabel \"Not a pair. Try again!\"\n"
          "expect-text PairsLabel \"Pairs found: 0 of 3\"\n"
          "seconds 2\n" +
          kSpot0 + kSpot2 +
          "seconds 2\n"
          "expect-text PairsLabel \"Pairs found: 1 of 3\"\n"
          "expect-log \"Couple: pair 1 of 3 found in\"\n"
          "expect-active \"UI Root/Markers/Marker0/Found\" true\n"
          "expect-active \"UI Root/Markers/Marker2/Found\" true\n"
          "expect-active \"UI Root/Markers/Marker1/Found\" false\n"
          "tap-object BackButton\n"
          "seconds 3\n"
          "expect-active MiniGamesGrid true\n"
          "quit 0\n",
      dir.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(SceneCouple, TheStoredLevelOpensAndSpeaksRussian) {
  TempDir dir;
  auto run = RunGame(
      "pref-set int Couple_CurrentLevel 9\n"
      "scene Couple\n"
      "seconds 3\n"
      "expect-text LevelLabel \"Уровень 10 из 12\"\n"
      "expect-text PairsLabel \"Найдено пар: 0 из 8\"\n"
      "pref-set int Couple_CurrentLevel 99\n"
      "scene Couple\n"
      "seconds 3\n"
      "expect-text LevelLabel \"Уровень 1 из 12\"\n"
      "expect-log \"stored level 99 is out of range\"\n"
      "quit 0\n",
      dir.Path().string(), {"--lang", "ru"});
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
