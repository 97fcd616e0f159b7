// The scene "Couple" through the real binary: reached from the mini-games list, two strokes
// over the two spots that hide the same friend make a pair, a wrong pair is turned back, the
// stored level is kept, and back leads to the mini-games list again; the texts in Russian.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/couple_spots.h"
#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

TEST(SceneCouple, APairFoundFromTheMiniGamesListThenBackToIt) {
  TempDir dir;
  const std::string open =
      "frames 30\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "tap-object GamesTab\n"
      "frames 10\n"
      "tap-object CoupleTile\n"
      "seconds 3\n";
  // The first level: spots 0 and 2 hide the same friend, spot 1 another.
  auto spots = CoupleSpots(open, dir.Path().string());
  ASSERT_EQ(spots.size(), 6u);
  const std::string kSpot0 = StrokeSpot(spots[0]), kSpot1 = StrokeSpot(spots[1]), kSpot2 = StrokeSpot(spots[2]);
  auto run = RunGame(
      open +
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

// Every screen shape frames the whole board between the header and the note: on a tablet the
// spots are all on screen and a pair is found the same way.
TEST(SceneCouple, OnATabletTheWholeBoardShowsAndAPairIsFound) {
  TempDir dir;
  const std::vector<std::string> tablet = {"--window", "768x1024"};
  const std::string open = "scene Couple\nseconds 3\n";
  auto spots = CoupleSpots(open, dir.Path().string(), tablet);
  ASSERT_EQ(spots.size(), 6u);
  for (const auto& p : spots) {
    EXPECT_GT(p.x, 60);
    EXPECT_LT(p.x, 768 - 60);
  }
  auto run = RunGame(open + StrokeSpot(spots[0]) + "seconds 1\n" + StrokeSpot(spots[2]) +
                         "seconds 2\n"
                         "expect-text PairsLabel \"Pairs found: 1 of 3\"\n"
                         "quit 0\n",
                     dir.Path().string(), tablet);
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
