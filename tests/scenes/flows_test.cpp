// The flows a player meets around the board, through the real binary: a paid reward shows
// itself and the lists' balance counts with it, a video asked for while none is loaded says
// so, leaving the design maker with an unsaved design asks first, and every text the screens
// of "Main" and "Make" show comes from the text table in both languages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

nlohmann::json ReadJson(const std::string& file) { return nlohmann::json::parse(ReadFile(file), nullptr, false); }

std::string WidgetText(const std::string& uiFile, const std::string& name) {
  auto ui = ReadJson(uiFile);
  if (ui.is_discarded()) return "";
  for (const auto& widget : ui)
    if (widget["name"] == name && widget["text"].is_string()) return widget["text"].get<std::string>();
  return "";
}

int Number(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? -1 : std::stoi(digits);
}

TEST(SceneFlows, TheChestsRewardPopsUpCountingAndTheListsBalanceCountsWithIt) {
  TempDir dir;
  auto run = RunGame(
      "frames 10\n"
      "tap-object PlayButton\n"
      "frames 10\n"
      "expect-text \"UI Root/Main/Wallet/Coins/Amount\" 0\n"
      "expect-text \"UI Root/Main/Wallet/Crystals/Amount\" 70\n"
      "tap-object \"UI Root/Main/Header/FreeChest/Disc\"\n"
      "frames 12\n"
      "expect-active RewardPopupPanel true\n"
      "dump-ui " + dir.File("counting.json") + "\n"
      "seconds 1\n"
      "expect-text RewardAmount +500\n"
      "expect-text \"UI Root/Main/Wallet/Coins/Amount\" 500\n"
      "seconds 2\n"
      "expect-active RewardPopupPanel false\n"
      // The crystal balance tells what crystals are for.
      "tap-object \"UI Root/Main/Wallet/Crystals\"\n"
      "expect-active CrystalsInfo true\n"
      "tap-object \"UI Root/CrystalsInfo/Panel/Ok\"\n"
      "expect-active CrystalsInfo false\n",
      dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;
  // Both count through the amount rather than jumping to it.
  const int popup = Number(WidgetText(dir.File("counting.json"), "RewardAmount"));
  EXPECT_GT(popup, 0);
  EXPECT_LT(popup, 500);
  const int balance = Number(WidgetText(dir.File("counting.json"), "Amount"));
  EXPECT_GT(balance, 0);
  EXPECT_LT(balance, 500);
}

TEST(SceneFlows, WatchWithNoVideoLoadedWaitsThenSaysNoneCame) {
  TempDir dir;
  std::string noFill;
  for (int i = 0; i < 24; ++i) noFill += "ad none\n";  // no format ever fills in this run
  auto run = RunGame(
      noFill +
      "seconds 8\n"
      "tap-object PlayButton\n"
      "frames 10\n"
      "expect-active \"UI Root/Main/Header/VideoReward/Available\" false\n"
      "tap-object \"UI Root/Main/Header/VideoReward/Disc\"\n"
      "tap-object text:Watch\n"
      "frames 2\n"
      "expect-active \"Video Wait Dialog\" true\n"
      "expect-active Spinner true\n"
      "expect-active NoVideo false\n"
      "seconds 9\n"
      "expect-active Spinner false\n"
      "expect-active NoVideo true\n"
      "expect-text NoVideo \"No video right now, try again soon\"\n"
      "tap-object \"UI Root/Video Wait Dialog/Panel/Close\"\n"
      "expect-active \"Video Wait Dialog\" false\n"
      "expect-active AdFullscreen false\n",
      dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;
}

TEST(SceneFlows, LeavingTheDesignMakerWithAnUnsavedDesignAsksFirst) {
  TempDir dir;
  auto run = RunGame(
      "frames 20\n"
      // Untouched: nothing to lose, the back key leaves at once.
      "key Escape\n"
      "frames 40\n"
      "expect-active HardTab true\n"
      "scene Make\n"
      "frames 10\n"
      "tap-object FrontColour3\n"
      "key Escape\n"
      "frames 2\n"
      "expect-active LeaveDialog true\n"
      "key Escape\n"  // the key again is "stay"
      "frames 2\n"
      "expect-active LeaveDialog false\n"
      "expect-active FrontColour3 true\n"
      "tap-object \"UI Root/Make/Header/MenuButton\"\n"
      "expect-active LeaveDialog true\n"
      "tap-object \"UI Root/LeaveDialog/Panel/Stay\"\n"
      "expect-active LeaveDialog false\n"
      "tap-object \"UI Root/Make/Header/MenuButton\"\n"
      "tap-object \"UI Root/LeaveDialog/Panel/Leave\"\n"
      "frames 40\n"
      "expect-active HardTab true\n",
      dir.File("data"), {"--scene", "Make"});
  ASSERT_EQ(run.status, 0) << run.output;
}

// The banner's strip at the foot of the play screen holds no sequins: the board sits above
// it, so no part of the picture is hidden under the banner or out of reach of strokes. The
// strokes that start just above the strip flip the sequins there. With ads removed the board
// takes the whole screen again.
// The lists' header, in both languages and at a phone's and a tall phone's size: the title
// keeps clear of the settings button and the reward buttons.
TEST(SceneFlows, TheListsTitleTouchesNoHeaderButton) {
  for (const char* lang : {"en", "ru"})
    for (const char* window : {"540x960", "1080x2340"}) {
      SCOPED_TRACE(std::string(lang) + " " + window);
      TempDir dir;
      auto run = RunGame("frames 5\ntap-object PlayButton\nframes 10\ndump-ui " + dir.File("ui.json") + "\n",
                         dir.File("data"), {"--lang", lang, "--window", window});
      ASSERT_EQ(run.status, 0) << run.output;
      auto ui = ReadJson(dir.File("ui.json"));
      ASSERT_FALSE(ui.is_discarded());
      std::map<std::string, nlohmann::json> rects;
      for (const auto& widget : ui) rects[widget["path"].get<std::string>()] = widget["rect"];
      const std::string header = "UI Root/Main/Header/";
      ASSERT_TRUE(rects.count(header + "Title"));
      const auto& title = rects[header + "Title"];
      int neighbours = 0;
      for (const char* other : {"MenuButton", "SettingsButton", "VideoReward/Available", "VideoReward/Disc"}) {
        if (!rects.count(header + other)) continue;
        ++neighbours;
        const auto& r = rects[header + other];
        const bool apart = title["x"].get<float>() + title["w"].get<float>() <= r["x"].get<float>() ||
                           r["x"].get<float>() + r["w"].get<float>() <= title["x"].get<float>();
        EXPECT_TRUE(apart) << other;
      }
      EXPECT_GE(neighbours, 3);
    }
}

TEST(SceneFlows, TheBoardSitsAboveTheBannerAndTakesStrokesDownToIt) {
  const std::string toPlay =
      "seconds 8\n"
      "tap-object PlayButton\n"
      "frames 10\n"
      "tap-object LockItemSimple0\n"
      "frames 10\n";
  TempDir dir;
  auto shot = [&](const std::string& name) { return dir.File(name + ".png"); };
  // Before the banner loads, the board runs down into its strip: no empty band.
  auto run = RunGame("frames 5\n"
                     "screenshot " + shot("early") + "\n" + toPlay +
                         "ad close\n"
                         "frames 5\n"
                         "screenshot " + shot("before") + "\n"
                         "drag 0 50% 9% 50% 45% 20\n"
                         "frames 30\n"
                         "screenshot " + shot("after") + "\n",
                     dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;
  auto noAds = RunGame("pref-set int AdnetNoAds 1\n" + toPlay + "screenshot " + shot("no-ads") + "\n",
                       dir.File("data-no-ads"));
  ASSERT_EQ(noAds.status, 0) << noAds.output;

  platform::Image early, before, after, full;
  ASSERT_TRUE(LoadPng(shot("early"), early));
  std::set<std::uint32_t> shades;
  for (int x = 0; x < 540; x += 4) {
    const platform::Color32 p = PixelFromTop(early, x, 940);
    shades.insert(p.r << 16 | p.g << 8 | p.b);
  }
  EXPECT_GT(shades.size(), 20u);
  ASSERT_TRUE(LoadPng(shot("before"), before));
  ASSERT_TRUE(LoadPng(shot("after"), after));
  ASSERT_TRUE(LoadPng(shot("no-ads"), full));
  // Beside the banner's art (960 of 1080 reference pixels) the strip shows one flat colour.
  const platform::Color32 a = PixelFromTop(before, 5, 950), b = PixelFromTop(before, 5, 900);
  EXPECT_EQ(a.r, b.r);
  EXPECT_EQ(a.g, b.g);
  EXPECT_EQ(a.b, b.b);
  // Just above the strip the stroke flipped sequins.
  int changed = 0;
  for (int y = 860; y < 880; ++y)
    for (int x = 255; x < 285; ++x) {
      const platform::Color32 p = PixelFromTop(before, x, y), q = PixelFromTop(after, x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
    }
  EXPECT_GT(changed, 150);
  // Without ads there is board where the strip was.
  const platform::Color32 c = PixelFromTop(full, 5, 950);
  EXPECT_FALSE(c.r == a.r && c.g == a.g && c.b == a.b);
}

// Texts that carry no words: numbers, amounts, timers, glyphs.
bool Wordless(const std::string& text) {
  static const std::regex wordless(R"(^[-+x×]?[0-9]*(m:[0-9]{2}s|h:[0-9]{2}m)?%?$|^(\xE2\x86\x90|\xE2\x8C\x82|×)$)");
  return std::regex_match(text, wordless);
}

TEST(SceneFlows, EveryTextOfMainAndMakeComesFromTheTextTableInBothLanguages) {
  auto table = ReadJson(AssetsDir() + "/Localization/Texts.json");
  ASSERT_FALSE(table.is_discarded());
  for (const char* lang : {"en", "ru"}) {
    SCOPED_TRACE(lang);
    const std::string column = std::string(lang) == "ru" ? "Russian" : "English";
    std::set<std::string> texts;
    for (const auto& entry : table["texts"]) texts.insert(entry["values"][column].get<std::string>());
    TempDir dir;
    std::vector<std::string> dumps;
    auto dump = [&](const std::string& name) {
      dumps.push_back(dir.File(name + ".json"));
      return "dump-ui " + dumps.back() + "\n";
    };
    auto run = RunGame("frames 10\n" + dump("title") +
                           "tap-object PlayButton\n"
                           "frames 30\n" + dump("lists") +
                           "tap-object MakeTab\n"
                           "frames 10\n" + dump("designs") +
                           "tap-object \"UI Root/Main/Header/VideoReward/Disc\"\n"
                           "frames 2\n" + dump("video") +
                           "tap-object \"UI Root/Reward Dialog/Panel/No\"\n"
                           "tap-object HardTab\n"
                           "frames 5\n"
                           "tap-object LockItemSimple0\n"
                           "frames 10\n" + dump("play") +
                           "tap-object CrystalBalance\n"
                           "frames 2\n" + dump("crystals") +
                           "tap-object \"UI Root/CrystalsInfo/Panel/Ok\"\n"
                           "scene Make\n"
                           "frames 10\n" + dump("make") +
                           "tap-object FrontColour3\n"
                           "key Escape\n"
                           "frames 2\n" + dump("leave") +
                           "tap-object \"UI Root/LeaveDialog/Panel/Stay\"\n"
                           "tap-object SaveDesign\n"
                           "frames 10\n" + dump("saved"),
                       dir.File("data"), {"--lang", lang});
    ASSERT_EQ(run.status, 0) << run.output;
    int checked = 0;
    for (const std::string& file : dumps) {
      auto ui = ReadJson(file);
      ASSERT_FALSE(ui.is_discarded()) << file;
      for (const auto& widget : ui) {
        if (!widget["text"].is_string()) continue;
        const std::string name = widget["name"].get<std::string>();
        if (name.rfind("Ad", 0) == 0) continue;  // the ad network's own adverts
        const std::string text = widget["text"].get<std::string>();
        if (text.empty() || Wordless(text)) continue;
        ++checked;
        EXPECT_TRUE(texts.count(text)) << file << ": " << name << " shows \"" << text << "\", which is not in the table";
      }
    }
    EXPECT_GT(checked, 30);
  }
}

}  // namespace
