// The picture catalogue and own designs through the real binary, as a player meets them: the
// hard list's tiles, a free pair played and stroked, a locked pair bought with coins, and a
// design made, saved, listed after a restart, played and sold.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/image_codec.h"
#include "support/catalogue_slots.h"
#include "support/game_run.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

const std::string kAssets = PAILLETTE_ASSETS_DIR;

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// A picture as its colours in a coarse grid of blocks, for comparing a screenshot with a
// picture the board shows (gaps between sequins and their sheen blur the rest away).
std::vector<float> Blocks(const platform::Image& image, int columns = 9, int rows = 16) {
  std::vector<float> out(static_cast<std::size_t>(columns * rows * 3), 0.0f);
  std::vector<int> counts(static_cast<std::size_t>(columns * rows), 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      int bx = x * columns / image.width, by = y * rows / image.height;
      std::size_t b = static_cast<std::size_t>(by * columns + bx);
      const auto& p = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      out[b * 3] += p.r;
      out[b * 3 + 1] += p.g;
      out[b * 3 + 2] += p.b;
      ++counts[b];
    }
  for (std::size_t b = 0; b < counts.size(); ++b)
    for (int c = 0; c < 3; ++c) out[b * 3 + c] /= static_cast<float>(std::max(counts[b], 1));
  return out;
}

float Distance(const std::vector<float>& a, const std::vector<float>& b) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<float>(a.size());
}

bool LoadPicture(const std::string& resource, platform::Image& out) {
  for (const char* ext : {".png", ".jpg", ".jpeg"}) {
    std::ifstream in(kAssets + "/" + resource + ext, std::ios::binary);
    if (!in) continue;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::ImageCodec::Decode(bytes, out, resource);
  }
  return false;
}

// Strokes up the board in columns across the whole width, from above the banner at the bottom.
std::string StrokeUpEverywhere() {
  std::string script;
  for (int x = 15; x < 540; x += 30) script += "drag 0 " + std::to_string(x) + " 110 " + std::to_string(x) + " 940 24\n";
  return script;
}

const char* kOpenLists =
    "frames 40\n"
    "tap-object text:Play\n"
    "frames 40\n";

TEST(SceneCatalogue, AFreePairFromTheHardListPlaysAndTheStrokesRevealItsOtherPicture) {
  CatalogueSlot slot = FindHardSlot(SlotKind::Free);
  ASSERT_GE(slot.position, 0) << "the hard list has no free picture";
  ASSERT_LT(slot.position, 4) << "the first free picture should be on the first screen";
  platform::Image first, second;
  ASSERT_TRUE(LoadPicture(slot.first, first)) << slot.first;
  ASSERT_TRUE(LoadPicture(slot.second, second)) << slot.second;

  TempDir dir;
  std::string lists = dir.File("lists.png"), played = dir.File("played.png"), stroked = dir.File("stroked.png");
  auto run = RunGame(std::string(kOpenLists) +
                         "expect-active HardGrid true\n"
                         "expect-active " + slot.tile + " true\n"
                         "screenshot " + lists + "\n"
                         "tap-object " + slot.tile + "\n"
                         "frames 10\n"
                         "expect-active \"UI Root/Game\" true\n"
                         "expect-active \"UI Root/Main\" false\n"
                         "screenshot " + played + "\n" + StrokeUpEverywhere() +
                         "frames 30\n"
                         "screenshot " + stroked + "\n",
                     dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;

  platform::Image a, b;
  ASSERT_TRUE(LoadPng(played, a));
  ASSERT_TRUE(LoadPng(stroked, b));
  auto firstBlocks = Blocks(first), secondBlocks = Blocks(second);
  auto playedBlocks = Blocks(a), strokedBlocks = Blocks(b);
  // The play screen shows the pair's first picture; the strokes turn it into the second.
  EXPECT_LT(Distance(playedBlocks, firstBlocks), Distance(playedBlocks, secondBlocks));
  EXPECT_LT(Distance(strokedBlocks, secondBlocks), Distance(strokedBlocks, firstBlocks));
}

TEST(SceneCatalogue, ALockedPairIsBoughtWithCoinsAndThenPlays) {
  CatalogueSlot slot = FindHardSlot(SlotKind::SoldForCoins);
  if (slot.position < 0) GTEST_SKIP() << "the hard list sells no picture for coins";

  TempDir dir;
  std::string prefs = dir.File("prefs.json"), dialog = dir.File("dialog.png");
  std::string script = "pref-set int shopcurrency 100000\nscene Main\n" + std::string(kOpenLists) +
                       ScrollToTile(slot.position) +
                       "tap-object " + slot.tile + "\n"
                       "frames 5\n"
                       "expect-active \"UI Root/Main\" true\n";
  if (slot.useChoice) script += "tap-object Buy\nframes 5\n";
  script += "screenshot " + dialog + "\n"
            "tap-object text:Buy\n"
            "frames 5\n"
            "expect-pref lockitem_" + std::to_string(slot.itemIndex) + " 1\n"
            "tap-object " + slot.tile + "\n"
            "frames 10\n"
            "expect-active \"UI Root/Game\" true\n"
            "dump-prefs " + prefs + "\n";
  auto run = RunGame(script, dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;
  nlohmann::json stored = ReadJson(prefs);
  ASSERT_FALSE(stored.is_discarded());
  int coins = stored["shopcurrency"]["value"].get<int>();
  EXPECT_LT(coins, 100000) << "the picture was paid for";
  EXPECT_GT(coins, 0);
}

TEST(SceneCatalogue, ADesignIsMadeSavedListedAfterARestartPlayedAndSold) {
  TempDir dir;
  const std::string data = dir.File("data");
  std::string made = dir.File("made.png");
  // Make: the back plain in colour 2, the front texture 3 in white (as it is); save, and it
  // plays. A texture keeps the side's colour and a colour the side's texture.
  auto make = RunGame(std::string(kOpenLists) +
                          "tap-object MakeTab\n"
                          "frames 5\n"
                          "expect-active MakeGrid true\n"
                          "tap-object NewDesign\n"
                          "frames 60\n"
                          "expect-active \"UI Root/Make\" true\n"
                          // A side's choosers are laid out in the frame after its tab shows them.
                          "tap-object BackTab\n"
                          "frames 2\n"
                          "tap-object BackColour2\n"
                          "tap-object FrontTab\n"
                          "frames 2\n"
                          "tap-object FrontTexture3\n"
                          "tap-object FrontColour7\n"
                          "screenshot " + dir.File("choosing.png") + "\n"
                          "tap-object SaveDesign\n"
                          "frames 5\n"
                          "expect-pref PresetCounter 0\n"
                          "expect-pref Design0 -1,3,2,7\n"
                          "expect-active \"UI Root/Make\" false\n"
                          "expect-active \"UI Root/Game\" true\n"
                          "screenshot " + made + "\n",
                      data);
  ASSERT_EQ(make.status, 0) << make.output;
  // The picture of the design, a JPEG under a ".png" name.
  std::ifstream shot(data + "/Design1.png", std::ios::binary);
  ASSERT_TRUE(shot) << "no screenshot of the design";
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(shot)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);

  // A new run: the design is in the make list; it plays; then it is sold back for 100 coins.
  std::string listed = dir.File("listed.png");
  auto again = RunGame(std::string(kOpenLists) +
                           "tap-object MakeTab\n"
                           "frames 40\n"
                           "expect-active Design1 true\n"
                           "screenshot " + listed + "\n"
                           "tap-object Design1\n"
                           "frames 10\n"
                           "expect-active \"UI Root/Game\" true\n"
                           "screenshot " + dir.File("replayed.png") + "\n"
                           "tap-object BackButton\n"
                           "frames 10\n"
                           "expect-active MakeGrid true\n"
                           "tap-object Sell\n"
                           "frames 3\n"
                           "expect-active CellDialog true\n"
                           "screenshot " + dir.File("sell.png") + "\n"
                           "tap-object text:Sell\n"
                           "frames 3\n"
                           "expect-active CellDialog false\n"
                           "expect-active Design1 false\n"
                           "expect-pref PresetCounter -1\n"
                           "expect-pref shopcurrency 100\n",
                       data);
  ASSERT_EQ(again.status, 0) << again.output;
  // A sold design takes its picture with it.
  EXPECT_FALSE(std::filesystem::exists(data + "/Design1.png"));
}

}  // namespace
