// The game as a user installs it: `cmake --install` into a prefix, the prefix moved elsewhere,
// the program run from there; its desktop files; the window it opens under a bare X server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/game_run.h"
#include "support/temp_dir.h"

using testsupport::HaveXvfb;
using testsupport::ReadFile;
using testsupport::RunShell;
using testsupport::TempDir;
using testsupport::XvfbRun;
namespace fs = std::filesystem;

namespace {

const char* kAppId = "io.paillette.Paillette";

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string WriteFile(const TempDir& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir.File(name)) << text;
  return dir.File(name);
}

// Runs a program headless as a user would: from another folder, without --verbose, with its
// own state folder.
testsupport::GameRun Play(const std::string& program, const TempDir& dir, const std::string& script,
                          const std::string& extra = "") {
  return RunShell("cd " + Quote(dir.Path().string()) + " && XDG_STATE_HOME=" + Quote(dir.File("state")) +
                  " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless " +
                  Quote(program) + " --headless --data-dir " + Quote(dir.File("data")) + " --script " +
                  Quote(script) + extra);
}

// One install for the whole suite: it copies every asset.
class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir();
    const fs::path build = fs::path(PAILLETTE_BINARY).parent_path().parent_path();
    auto run = RunShell("cmake --install " + Quote(build.string()) + " --prefix " + Quote(dir->File("usr")));
    installed = run.status == 0;
    installLog = run.output;
    // Moved after installing: nothing may point back at the install prefix or the source tree.
    if (installed) fs::rename(dir->File("usr"), dir->File("moved"));
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(installed) << installLog; }
  static fs::path Prefix() { return dir->Path() / "moved"; }

  static inline TempDir* dir = nullptr;
  static inline bool installed = false;
  static inline std::string installLog;
};

TEST_F(Install, TheMovedPrefixRunsAndKeepsItsLogInTheStateFolder) {
  TempDir run;
  const std::string script =
      WriteFile(run, "s.txt", "frames 20\nexpect-text \"UI Root/Menu/PlayButton/Label\" Play\nlog install-marker\n");
  auto result = Play((Prefix() / "bin" / "paillette").string(), run, script);
  ASSERT_EQ(result.status, 0) << result.output;

  const fs::path log = run.Path() / "state" / "paillette" / "paillette.log";
  const std::string text = ReadFile(log.string());
  EXPECT_NE(text.find("Paillette starting"), std::string::npos) << text;
  EXPECT_NE(text.find("install-marker"), std::string::npos) << text;
  // The console shows the player only where the log is; the diagnostic lines stay in the file.
  auto lines = Lines(result.output);
  ASSERT_EQ(lines.size(), 1u) << result.output;
  EXPECT_NE(lines[0].find("log in " + log.string()), std::string::npos) << lines[0];
  // Preferences stay in the data folder, apart from the log.
  EXPECT_TRUE(fs::exists(run.Path() / "data" / "prefs.sqlite"));
  EXPECT_FALSE(fs::exists(run.Path() / "data" / "paillette.log"));
}

TEST_F(Install, AProgramWithoutItsContentSaysHowToNameIt) {
  TempDir run;
  fs::create_directories(run.Path() / "lone");
  fs::copy_file(Prefix() / "bin" / "paillette", run.Path() / "lone" / "paillette");
  const std::string script = WriteFile(run, "s.txt", "frames 5\n");
  const std::string lone = (run.Path() / "lone" / "paillette").string();

  auto bare = Play(lone, run, script);
  EXPECT_EQ(bare.status, 2) << bare.output;
  EXPECT_NE(bare.output.find("--assets"), std::string::npos) << bare.output;

  auto named = Play(lone, run, script, " --assets " + Quote((Prefix() / "share" / "paillette").string()));
  EXPECT_EQ(named.status, 0) << named.output;
  auto help = RunShell(Quote(lone) + " --help");
  EXPECT_EQ(help.status, 0);
  for (const char* place : {"game content", "preferences, designs", "log file", ".local/state/paillette"})
    EXPECT_NE(help.output.find(place), std::string::npos) << place << "\n" << help.output;
}

TEST_F(Install, DesktopEntryMetainfoAndIconsAreInPlaceAndValid) {
  const fs::path desktop = Prefix() / "share" / "applications" / (std::string(kAppId) + ".desktop");
  const fs::path metainfo = Prefix() / "share" / "metainfo" / (std::string(kAppId) + ".metainfo.xml");
  auto d = RunShell("desktop-file-validate " + Quote(desktop.string()));
  EXPECT_EQ(d.status, 0) << d.output;
  auto m = RunShell("appstreamcli validate --no-net " + Quote(metainfo.string()));
  EXPECT_EQ(m.status, 0) << m.output;
  const std::string entry = ReadFile(desktop.string());
  for (const char* line : {"Exec=paillette", "Icon=paillette", "Categories=Game;ArcadeGame;",
                           "StartupWMClass=paillette", "Comment[ru]="})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  for (int size : {48, 64, 128, 256, 512}) {
    const std::string n = std::to_string(size);
    const fs::path icon = Prefix() / "share" / "icons" / "hicolor" / (n + "x" + n) / "apps" / "paillette.png";
    EXPECT_TRUE(fs::is_regular_file(icon)) << icon;
  }
}

// Under a bare X server (no window manager) on a small screen: the window fits the screen,
// carries its icon and class, stays quiet on the console with no sound card, and F11 there and
// back leaves frames the size of the window each time.
TEST(InstallWindow, FitsTheScreenCarriesItsIconAndF11AlwaysLeavesAUsableWindow) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  TempDir dir;
  const std::string script = WriteFile(dir, "s.txt", "frames 100000\n");
  const std::string log = dir.File("state/paillette/paillette.log");
  const std::string out = dir.File("probe.txt");
  // Waits (up to 30 s) until the log has a line, then lets the server settle.
  const std::string waitFor =
      "wait_for() { n=0; until [ $(grep -c \"$1\" " + log + " 2>/dev/null || echo 0) -ge $2 ]; do "
      "n=$((n+1)); [ $n -gt 300 ] && return 1; sleep 0.1; done; sleep 0.5; }\n";
  const std::string inner =
      waitFor +
      "env -u SDL_AUDIODRIVER XDG_STATE_HOME=" + dir.File("state") + " " + PAILLETTE_BINARY +
      " --data-dir " + dir.File("data") + " --script " + script + " & game=$!\n"
      "w=$(timeout 60 xdotool search --sync --name Paillette | head -n1)\n"
      "size() { xwininfo -id $w | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w \"x\" h}'; }\n"
      "drawn() { grep -o 'Display: drawable [0-9x]*\\|Display: window [0-9x]*' " + log +
      " | tail -n1 | awk '{print $3}'; }\n"
      "wait_for 'Display: window' 1\n"
      "echo start $(size) $(drawn) >> " + out + "\n"
      "xprop -id $w WM_CLASS >> " + out + "\n"
      "xprop -id $w _NET_WM_ICON | head -n1 >> " + out + "\n"
      "xdotool key --window $w F11; wait_for 'Display: drawable' 1\n"
      "echo full $(size) $(drawn) >> " + out + "\n"
      "xdotool key --window $w F11; wait_for 'Display: drawable' 2\n"
      "echo back $(size) $(drawn) >> " + out + "\n"
      "kill $game; wait $game\n";
  const std::string probe = WriteFile(dir, "probe.sh", inner);
  auto run = RunShell(XvfbRun() + "-s '-screen 0 1280x720x24' sh " + probe);
  // xvfb-run takes the last -s: the small screen is the one asked for here.
  const std::string report = ReadFile(out);
  ASSERT_EQ(run.status, 0) << run.output << report;
  EXPECT_NE(report.find("start 405x720 405x720"), std::string::npos) << report;
  EXPECT_NE(report.find("full 1280x720 1280x720"), std::string::npos) << report;
  EXPECT_NE(report.find("back 405x720 405x720"), std::string::npos) << report;
  EXPECT_NE(report.find("WM_CLASS(STRING) = \"paillette\", \"paillette\""), std::string::npos) << report;
  EXPECT_NE(report.find("Icon (128 x 128)"), std::string::npos) << report;
  // Without a sound card ALSA complains while SDL tries it: into the log, not the console.
  for (const auto& line : Lines(run.output)) EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
}

}  // namespace
