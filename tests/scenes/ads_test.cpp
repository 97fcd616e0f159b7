// The adverts in the scene "Main" through the real binary: the banner after its staggered
// start, a paced interstitial from Play that lies over the first picture chosen (the back key
// only closing it), none from the next requests within the minute,
// and a rewarded video from the video reward button that pays when watched to the end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/game_run.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

int Coins(const std::string& prefsFile) {
  auto prefs = nlohmann::json::parse(ReadFile(prefsFile), nullptr, false);
  if (prefs.is_discarded() || !prefs.contains("shopcurrency")) return 0;
  return prefs["shopcurrency"]["value"].get<int>();
}

// Most of the picture differs (an advert over the screen), or almost nothing does.
double Changed(const std::string& a, const std::string& b) {
  platform::Image x, y;
  if (!LoadPng(a, x) || !LoadPng(b, y)) return -1.0;
  return Compare(x, y).fractionOver;
}

TEST(SceneAds, BannerPacedInterstitialsAndARewardedVideoInTheRunningGame) {
  TempDir dir;
  auto shot = [&](const std::string& name) { return dir.File(name + ".png"); };
  // A deployment's settings in the data folder: shorter videos keep the run short.
  std::filesystem::create_directories(dir.File("data"));
  std::ofstream(dir.File("data/ads.json")) << R"({"version": 1, "rewardedLength": 4})";
  const std::string script =
      // The title before any advert, then with the banner: the back end waits 2 s, the
      // network initialises, and the banner starts one second later.
      "frames 10\n"
      "screenshot " + shot("title") + "\n"
      "expect-active AdBanner false\n"
      "seconds 5\n"
      "expect-log \"Start AdInitCoroutine: InitializeBannerAds | AdsInitDelay: 0\"\n"
      "expect-active AdBanner true\n"
      "screenshot " + shot("banner") + "\n"
      // The interstitial's first load finds no fill and is tried again 2 s later.
      "ad none\n"
      "seconds 7\n"
      "expect-log \"Interstitial failed to load with error code: NoFill\"\n"
      "expect-log \"Interstitial loaded!\"\n"
      "expect-log \"Rewarded ad loaded\"\n"
      // Play asks for a paced interstitial, shown with the player's first choice: the tap
      // opens the picture, and the advert lies over it.
      "tap-object text:Play\n"
      "frames 10\n"
      "expect-active AdFullscreen false\n"
      "tap-object LockItemSimple0\n"
      "expect-active AdFullscreen true\n"
      "seconds 1\n"
      "expect-active AdClose false\n"
      // The back key belongs to the advert: before its close button it does nothing, neither
      // to the advert nor to the game behind it.
      "key Escape\n"
      "frames 2\n"
      "expect-active AdFullscreen true\n"
      "expect-active BackButton true\n"
      "screenshot " + shot("interstitial") + "\n"
      "seconds 4.5\n"
      "expect-active AdClose true\n"
      "screenshot " + shot("interstitial-close") + "\n"
      // Once the close button is offered the key closes the advert, and only the advert.
      "key Escape\n"
      "frames 2\n"
      "expect-active AdFullscreen false\n"
      "expect-log \"Interstitial dismissed\"\n"
      "expect-active BackButton true\n"
      "expect-active Balance true\n"
      // Back, home and Play, and a picture again within the minute: every request is paced away.
      "tap-object BackButton\n"
      "seconds 1\n"
      "tap-object MenuButton\n"
      "seconds 1\n"
      "tap-object text:Play\n"
      "seconds 1\n"
      "tap-object LockItemSimple0\n"
      "seconds 1\n"
      "expect-active AdFullscreen false\n"
      "tap-object BackButton\n"
      "seconds 1\n"
      // The video reward: its dialog, then the video, watched to the end.
      "tap-object \"UI Root/Main/Header/VideoReward/Disc\"\n"
      "seconds 1\n"
      "dump-prefs " + dir.File("before.json") + "\n"
      "tap-object text:Watch\n"
      "seconds 2\n"
      "expect-active AdFullscreen true\n"
      "expect-active AdClose true\n"
      "screenshot " + shot("rewarded") + "\n"
      "ad watch\n"
      "expect-log \"Rewarded ad received reward\"\n"
      "expect-log \"Rewarded ad dismissed\"\n"
      "frames 5\n"
      "dump-prefs " + dir.File("after.json") + "\n"
      // A reload of the scene keeps the first ad objects: the banner stays, nothing restarts.
      "scene Main\n"
      "seconds 1\n"
      "expect-active AdBanner true\n";
  auto run = RunGame(script, dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Count(run.output, "AdNetwork: showing interstitial"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "AdNetwork: showing rewarded"), 1);
  EXPECT_EQ(Count(run.output, "Rewarded ad received reward"), 1);
  EXPECT_GT(Coins(dir.File("after.json")), Coins(dir.File("before.json")));
  EXPECT_EQ(Count(run.output, "Kivo EditorDelayInit!"), 1);
  EXPECT_EQ(Count(run.output, "AdsManager initialized!"), 1);

  // The banner takes the bottom strip of the title (the board glides up above it; the
  // interface stays where it was); the full-screen adverts cover it.
  EXPECT_GT(Changed(shot("title"), shot("banner")), 0.02);
  {
    platform::Image title, banner;
    ASSERT_TRUE(LoadPng(shot("title"), title));
    ASSERT_TRUE(LoadPng(shot("banner"), banner));
    const platform::Color32 play = PixelFromTop(title, 140, 760), still = PixelFromTop(banner, 140, 760);
    EXPECT_EQ(play.r, still.r);
    EXPECT_EQ(play.g, still.g);
    EXPECT_EQ(play.b, still.b);
  }
  for (const char* name : {"interstitial", "interstitial-close", "rewarded"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(Changed(shot("title"), shot(name)), 0.7);
  }
}

// The advert's own texts follow the language the player chose, not the device's.
TEST(SceneAds, TheAdvertsSpeakTheLanguageChosenInSettings) {
  struct Case {
    const char* device;
    const char* choice;
    const char* ad;
    const char* closeIn;
  };
  for (const Case& c : {Case{"en", "LanguageRussian", "Реклама", "Закрыть через "},
                        Case{"ru", "LanguageEnglish", "Ad", "Close in "}}) {
    SCOPED_TRACE(c.device);
    TempDir dir;
    auto run = RunGame(std::string("frames 5\n"
                                   "tap-object SettingsButton\n"
                                   "frames 3\n"
                                   "tap-object ") + c.choice + "\n"
                           "tap-object SettingsBack\n"
                           "seconds 8\n"
                           "tap-object PlayButton\n"
                           "frames 10\n"
                           "tap-object LockItemSimple0\n"
                           "frames 10\n"
                           "dump-ui " + dir.File("ui.json") + "\n",
                       dir.File("data"), {"--lang", c.device});
    ASSERT_EQ(run.status, 0) << run.output;
    auto ui = nlohmann::json::parse(ReadFile(dir.File("ui.json")), nullptr, false);
    ASSERT_FALSE(ui.is_discarded());
    std::map<std::string, std::string> texts;
    for (const auto& widget : ui)
      if (widget["text"].is_string()) texts[widget["name"].get<std::string>()] = widget["text"].get<std::string>();
    EXPECT_EQ(texts["AdBadge"], c.ad);
    EXPECT_EQ(texts["AdBannerMark"], c.ad);
    EXPECT_EQ(texts["AdCountdown"].rfind(c.closeIn, 0), 0u) << texts["AdCountdown"];
  }
}

TEST(SceneAds, TheAdCommandRefusesAnAnswerItDoesNotKnow) {
  TempDir dir;
  auto run = RunGame("frames 2\nad maybe\nlog unreachable\n", dir.File("data"), {"--scene", "Gallery"});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.output.find("script:2: ad: expected one of watch, close, none, got 'maybe'"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("unreachable"), std::string::npos);
}

}  // namespace
