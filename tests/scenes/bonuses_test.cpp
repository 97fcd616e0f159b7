// The in-play bonuses of "Main" through the real binary: the doubler bought with a video pays
// two coins a stroke payment and keeps running after a restart, a pickup that appears while
// the player strokes pays its coins when tapped and vanishes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

const char* kToPlay =
    "frames 30\n"
    "tap-object text:Play\n"
    "frames 10\n"
    "tap-object HardTab\n"
    "frames 20\n"
    "tap 25% 60%\n"
    "seconds 2\n"
    "expect-active Game true\n";

nlohmann::json Prefs(const std::string& file) {
  auto j = nlohmann::json::parse(ReadFile(file), nullptr, false);
  return j.is_discarded() ? nlohmann::json::object() : j;
}

int Coins(const nlohmann::json& prefs) {
  return prefs.contains("shopcurrency") ? prefs["shopcurrency"]["value"].get<int>() : 0;
}

TEST(SceneBonuses, TheDoublerPaysTwiceAsMuchAndOutlivesARestart) {
  // The same strokes, without and then with the doubler.
  const std::string strokes =
      "pref-set int shopcurrency 0\n"
      "drag 0 30% 35% 70% 65% 300\n"
      "frames 5\n"
      "dump-prefs prefs.json\n";
  TempDir plain;
  auto run = RunGame(std::string(kToPlay) + strokes + "quit 0\n", plain.Path().string(), {}, plain.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  int single = Coins(Prefs(plain.File("prefs.json")));
  ASSERT_GT(single, 5);

  TempDir dir;
  run = RunGame(std::string(kToPlay) +
                    "expect-active DoublerOffer true\n"
                    "tap-object DoublerOffer\n"
                    "ad watch\n"
                    "frames 5\n"
                    "expect-active DoublerTimer true\n"
                    "expect-active DoublerOffer false\n" +
                    strokes + "quit 0\n",
                dir.Path().string(), {}, dir.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  auto prefs = Prefs(dir.File("prefs.json"));
  EXPECT_EQ(Coins(prefs), 2 * single);
  ASSERT_TRUE(prefs.contains("DoubleCurrencyTimer"));
  float used = prefs["DoubleCurrencyTimer"]["value"].get<float>();
  EXPECT_GT(used, 5.0f);
  EXPECT_LT(used, 20.0f);

  // Next launch: the doubler carries on from the time it had used.
  run = RunGame(std::string(kToPlay) +
                    "expect-active DoublerTimer true\n"
                    "seconds 1\n"
                    "dump-prefs prefs2.json\n"
                    "quit 0\n",
                dir.Path().string(), {}, dir.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  float later = Prefs(dir.File("prefs2.json"))["DoubleCurrencyTimer"]["value"].get<float>();
  EXPECT_GT(later, used);
}

// With no video to be had, the doubler's wait closes on the back key and the player stays on
// the picture, the offer still there.
TEST(SceneBonuses, WithNoVideoTheBackKeyClosesTheWaitAndKeepsThePicture) {
  TempDir dir;
  std::string script;
  for (int i = 0; i < 6; ++i) script += "ad none\n";
  script += std::string(kToPlay) +
            "tap-object DoublerOffer\n"
            "frames 10\n"
            "expect-active \"Video Wait Dialog\" true\n"
            "key Escape\n"
            "frames 10\n"
            "expect-active \"Video Wait Dialog\" false\n"
            "expect-active Game true\n"
            "expect-active DoublerOffer true\n"
            "quit 0\n";
  auto run = RunGame(script, dir.Path().string(), {}, dir.Path().string());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(SceneBonuses, APickupAppearsDuringPlayPaysWhenTappedAndVanishes) {
  TempDir dir;
  auto run = RunGame(std::string(kToPlay) +
                         "drag 0 30% 35% 70% 65% 760\n"
                         "frames 2\n"
                         "dump-prefs before.json\n"
                         "tap-object CoinPickup\n"
                         "frames 3\n"
                         "dump-prefs after.json\n"
                         "dump-ui ui.json\n"
                         "quit 0\n",
                     dir.Path().string(), {"--seed", "4"}, dir.Path().string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Coins(Prefs(dir.File("after.json"))), Coins(Prefs(dir.File("before.json"))) + 5);
  EXPECT_EQ(ReadFile(dir.File("ui.json")).find("CoinPickup"), std::string::npos);
}

}  // namespace
