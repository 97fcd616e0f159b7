// The settings of the scene "Main" through the real binary: every switch applied and kept
// across a restart and a killed game, the adverts question asked once, calm mode against
// interstitials, and the progress reset.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

const std::string kRows = "expect-text \"UI Root/Settings/List/Content/";
// Scrolls the settings list to its end (the lower rows are below the fold of a phone screen).
const std::string kScrollDown = "drag 0 50% 20% 50% 90% 20\nframes 60\n";

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Plays the script headless and kills the game (SIGKILL) as soon as the script has logged
// marker: nothing the game does at a normal exit runs.
GameRun RunAndKill(const std::string& script, const std::string& dataDir, const std::string& marker) {
  const std::string scriptFile = dataDir + "/../kill-script.txt";
  std::ofstream(scriptFile) << script;
  const std::string log = dataDir + "/../state/paillette/paillette.log";
  const std::string command =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless LP_NUM_THREADS=0 XDG_STATE_HOME=" +
      Quote(dataDir + "/../state") + " " + Quote(PAILLETTE_BINARY) + " --headless --data-dir " + Quote(dataDir) +
      " --script " + Quote(scriptFile) + " > /dev/null 2>&1 & game=$!\n" +
      "n=0; until grep -q " + Quote(marker) + " " + Quote(log) + " 2>/dev/null; do n=$((n+1)); " +
      "[ $n -gt 600 ] && { kill -9 $game; echo timeout; exit 1; }; sleep 0.1; done\n" +
      "kill -9 $game; wait $game; echo killed $?\n";
  return RunShell(command);
}

TEST(SceneSettings, EverySettingIsAppliedAndKeptAcrossARestartAndAKilledGame) {
  TempDir dir;
  const std::string data = dir.File("data");
  // A normal run: the sound switches and the strength, which buzzes at its new value.
  auto first = RunGame(
      "frames 5\n"
      "tap-object SettingsButton\n"
      "frames 3\n"
      "tap-object SoundEffectsRow\n"
      "tap-object RustleRow\n"
      "tap-object StrengthSlider\n"
      "expect-log \"Vibrate 60 ms at 50%\"\n"
      "tap-object VibrationRow\n"
      "expect-pref SoundEffectsOn 0\n",
      data);
  ASSERT_EQ(first.status, 0) << first.output;

  // A run killed right after the rest was changed.
  auto killed = RunAndKill(
      "frames 5\n"
      "tap-object SettingsButton\n"
      "frames 3\n"
      "tap-object LanguageRussian\n"
      "tap-object CalmModeRow\n"
      "tap-object ReducedMotionRow\n" +
          kScrollDown +
          "tap-object PersonalisedAdsRow\n"
          "log SETTINGS-CHANGED\n"
      "frames 100000\n",
      data, "SETTINGS-CHANGED");
  ASSERT_NE(killed.output.find("killed 137"), std::string::npos) << killed.output;

  auto last = RunGame(
      "frames 5\n"
      "expect-pref SoundEffectsOn 0\n"
      "expect-pref RustleOn 0\n"
      "expect-pref VibrationOn 0\n"
      "expect-pref VibrationStrength 0.5\n"
      "expect-pref CalmMode 1\n"
      "expect-pref ReducedMotion 1\n"
      "expect-pref AdsPersonalised 1\n"
      "expect-pref UserLanguage Russian\n"
      "expect-pref UserLanguageManual 1\n"
      // The whole game speaks the chosen language, and the page shows every choice.
      "expect-text \"UI Root/Menu/PlayButton/Label\" Играть\n"
      "tap-object SettingsButton\n"
      "frames 3\n"
      "expect-text \"UI Root/Settings/Header/Title\" Настройки\n" +
          kRows + "SoundEffectsRow/Switch/State\" Выкл\n" +
          kRows + "RustleRow/Switch/State\" Выкл\n" +
          kRows + "VibrationRow/Switch/State\" Выкл\n" +
          kRows + "CalmModeRow/Switch/State\" Вкл\n" +
          kRows + "ReducedMotionRow/Switch/State\" Вкл\n" +
          kRows + "PersonalisedAdsRow/Switch/State\" Вкл\n" +
          kRows + "VibrationStrengthRow/Percent\" 50%\n"
      // Vibration is off: moving the strength buzzes nothing.
      "tap-object StrengthSlider\n"
      "frames 2\n",
      data);
  ASSERT_EQ(last.status, 0) << last.output;
  EXPECT_EQ(last.output.find("Vibrate "), std::string::npos) << last.output;
}

TEST(SceneSettings, TheAdvertsQuestionIsAskedOnceAndItsAnswerReachesTheNetwork) {
  TempDir dir;
  const std::string data = dir.File("data");
  auto first = RunGameAsNewPlayer(
      "frames 5\n"
      "expect-active AdsConsent true\n"
      "expect-text \"UI Root/AdsConsent/Panel/Title\" \"О рекламе\"\n"
      // The question is in front of everything: the sound switch behind it takes no tap.
      "tap 92% 95%\n"
      "expect-active AdsConsent true\n"
      "expect-no-pref MusicIsMuted\n"
      "expect-no-pref AdsConsentAsked\n"
      "tap-object ConsentYes\n"
      "expect-active AdsConsent false\n"
      "expect-pref AdsConsentAsked 1\n"
      "expect-pref AdsPersonalised 1\n",
      data, {"--lang", "ru"});
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(Count(first.output, "AdNetwork: user consent to personalised adverts: yes"), 1) << first.output;

  // The next start does not ask; the stored answer goes to the network before it starts, and
  // the settings' switch changes it.
  auto second = RunGame(
      "frames 5\n"
      "expect-active AdsConsent false\n"
      "seconds 4\n"
      "expect-log \"AdNetwork: initialised\"\n"
      "tap-object SettingsButton\n"
      "frames 3\n" +
          kScrollDown +
          "tap-object PersonalisedAdsRow\n"
          "expect-pref AdsPersonalised 0\n"
      "expect-log \"AdNetwork: user consent to personalised adverts: no\"\n",
      data);
  ASSERT_EQ(second.status, 0) << second.output;
  const auto yes = second.output.find("AdNetwork: user consent to personalised adverts: yes");
  ASSERT_NE(yes, std::string::npos) << second.output;
  EXPECT_LT(yes, second.output.find("AdNetwork: initialised"));
}

TEST(SceneSettings, CalmModeStopsInterstitialsButKeepsRewardedVideos) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("data"));
  std::ofstream(dir.File("data/ads.json")) << R"({"version": 1, "rewardedLength": 4})";
  auto run = RunGame(
      "frames 5\n"
      "tap-object SettingsButton\n"
      "frames 3\n"
      "tap-object CalmModeRow\n"
      "tap-object SettingsBack\n"
      "seconds 12\n"
      "expect-log \"Interstitial loaded!\"\n"
      "expect-log \"Rewarded ad loaded\"\n"
      // The first picture chosen after Play asks for an interstitial, which calm mode turns down.
      "tap-object text:Play\n"
      "seconds 1\n"
      "tap-object LockItemSimple0\n"
      "seconds 1\n"
      "expect-active AdFullscreen false\n"
      "expect-log \"AdsManager ShowInterstitial skipped: calm mode\"\n"
      // A video the player asks for still plays and pays.
      "tap-object BackButton\n"
      "seconds 1\n"
      "tap-object \"UI Root/Main/Header/VideoReward/Disc\"\n"
      "seconds 1\n"
      "tap-object text:Watch\n"
      "seconds 2\n"
      "expect-active AdFullscreen true\n"
      "ad watch\n"
      "expect-log \"Rewarded ad received reward\"\n",
      dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Count(run.output, "AdNetwork: showing interstitial"), 0) << run.output;
  EXPECT_EQ(Count(run.output, "AdNetwork: showing rewarded"), 1);
}

TEST(SceneSettings, ResetProgressNamesTheLossThenClearsEverythingAndRestartsOnTheTitle) {
  // On the way: the back key closes the pages one at a time.
  TempDir dir;
  const std::string data = dir.File("data");
  std::filesystem::create_directories(data);
  for (const char* name : {"Design1.png", "Picture_2", "ads.json"}) std::ofstream(data + "/" + name) << "{}";
  const std::string ui = dir.File("ui.json");
  auto run = RunGame(
      "pref-set int shopcurrency 500\n"
      "pref-set int PresetCounter 0\n"
      "frames 5\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "tap-object \"UI Root/Main/Header/SettingsButton\"\n"
      "frames 3\n" +
          kScrollDown +
          "tap-object ResetButton\n"
      "frames 2\n"
      "dump-ui " + ui + "\n"
      "tap-object ResetCancel\n"
      "expect-active ResetDialog false\n"
      "expect-pref shopcurrency 500\n"
      // The back key closes the page on top, and only that: the lists stay behind it.
      "tap-object AboutButton\n"
      "frames 2\n"
      "key Escape\n"
      "frames 2\n"
      "expect-active About false\n"
      "expect-active Settings true\n"
      "key Escape\n"
      "frames 2\n"
      "expect-active Settings false\n"
      "expect-active \"UI Root/Main\" true\n"
      "tap-object \"UI Root/Main/Header/SettingsButton\"\n"
      "frames 3\n" +
          kScrollDown +
          "tap-object ResetButton\n"
      "frames 2\n"
      "tap-object ResetConfirm\n"
      "frames 30\n"
      "expect-no-pref shopcurrency\n"
      "expect-no-pref PresetCounter\n"
      "expect-active \"UI Root/Menu\" true\n"
      "expect-active \"UI Root/Main\" false\n"
      "expect-active Settings false\n"
      // Everything stored is gone, the adverts answer too: the question comes again.
      "expect-active AdsConsent true\n",
      data);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Settings: progress reset; 2 saved files removed"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(data + "/Design1.png"));
  EXPECT_FALSE(std::filesystem::exists(data + "/Picture_2"));
  EXPECT_TRUE(std::filesystem::exists(data + "/ads.json"));

  // The confirmation names what will be lost.
  auto widgets = nlohmann::json::parse(ReadFile(ui), nullptr, false);
  ASSERT_TRUE(widgets.is_array());
  std::string warning;
  for (const auto& w : widgets)
    if (w["path"].get<std::string>().find("ResetDialog/Panel/Text") != std::string::npos) warning = w["text"];
  for (const char* loss : {"coins", "crystals", "pictures you unlocked", "saved designs", "puzzle progress",
                           "every setting"})
    EXPECT_NE(warning.find(loss), std::string::npos) << loss << " in: " << warning;
}

}  // namespace
