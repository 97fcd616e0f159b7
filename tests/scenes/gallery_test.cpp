// The gallery through the real binary: headless against a reference image, in a real window
// under Xvfb against the headless frame, and input reaching its widgets both ways.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/game_run.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

// Points into the source tree, not a TempDir, so an update run replaces the image that later runs
// compare against.
const std::string kReference = std::string(PAILLETTE_SOURCE_DIR) + "/tests/scenes/reference/gallery.png";

std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& text) {
  std::string path = dir.File(name);
  // The unnamed stream closes at the end of this statement, so the text is on disk before a game
  // is started with the path.
  std::ofstream(path) << text;
  return path;
}

TEST(SceneGallery, HeadlessFrameMatchesTheReference) {
  TempDir dir;
  std::string shot = dir.File("gallery.png");
  auto run = RunGame("frames 60\nscreenshot " + shot + "\n", dir.File("data"), {"--scene", "Gallery"});
  ASSERT_EQ(run.status, 0) << run.output;
  platform::Image got, want;
  ASSERT_TRUE(LoadPng(shot, got));
  // Only the variable's presence counts, so a value of 0 also updates. Coming after LoadPng, this
  // replaces the reference only with a screenshot that decodes, and the skip ends the test before
  // any comparison.
  if (std::getenv("PAILLETTE_UPDATE_REFERENCES")) {
    std::filesystem::copy_file(shot, kReference, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference updated";
  }
  ASSERT_TRUE(LoadPng(kReference, want)) << "missing " << kReference
                                          << " (run with PAILLETTE_UPDATE_REFERENCES=1 to make it)";
  auto d = Compare(got, want);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LT(d.meanAbsolute, 1.5);
  EXPECT_LT(d.fractionOver, 0.01);
}

TEST(SceneGallery, WindowUnderXvfbDrawsTheSameFrameAsHeadless) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  TempDir dir;
  std::string headless = dir.File("headless.png"), windowed = dir.File("window.png");
  // Each run gets its own data directory, so nothing the first one saves can change the second
  // one's frame.
  auto a = RunGame("frames 60\nscreenshot " + headless + "\n", dir.File("data1"), {"--scene", "Gallery"});
  ASSERT_EQ(a.status, 0) << a.output;
  std::string script = WriteScript(dir, "w.txt", "frames 60\nscreenshot " + windowed + "\n");
  // XvfbRun() has to end in a space, because the binary's path is appended directly. The dummy
  // audio driver lets SDL run without a sound device.
  auto b = RunShell("SDL_AUDIODRIVER=dummy " + XvfbRun() + std::string(PAILLETTE_BINARY) +
                 " --scene Gallery --data-dir " + dir.File("data2") + " --script " + script);
  ASSERT_EQ(b.status, 0) << b.output;
  platform::Image x, y;
  ASSERT_TRUE(LoadPng(headless, x));
  ASSERT_TRUE(LoadPng(windowed, y));
  auto d = Compare(x, y);
  ASSERT_TRUE(d.sameSize) << x.width << "x" << x.height << " vs " << y.width << "x" << y.height;
  // Tighter than the limits against the stored reference (1.0 against 1.5, 0.005 against 0.01),
  // since both frames come from the same binary on the same machine.
  EXPECT_LT(d.meanAbsolute, 1.0);
  EXPECT_LT(d.fractionOver, 0.005);
}

TEST(SceneGallery, ScriptedTapReachesTheButton) {
  TempDir dir;
  // "Tap me" sits in the upper left quarter of the panel; tap it by its label, then by name.
  auto run = RunGame(
      "frames 5\n"
      "expect-text Taps \"Taps: 0\"\n"
      "tap-object \"text:Tap me\"\n"
      "expect-text Taps \"Taps: 1\"\n"
      "tap-object TapMe\n"
      "expect-text Taps \"Taps: 2\"\n"
      "tap-object Disabled\n"
      "expect-text Taps \"Taps: 2\"\n"
      "dump-ui " + dir.File("ui.json") + "\n",
      dir.File("data"), {"--scene", "Gallery"});
  ASSERT_EQ(run.status, 0) << run.output;
  std::string ui = ReadFile(dir.File("ui.json"));
  // These searches match the dump's exact spacing after the colon, so reformatting the JSON breaks
  // them.
  EXPECT_NE(ui.find("\"text\": \"Taps: 2\""), std::string::npos);
  EXPECT_NE(ui.find("\"kind\": \"UILabel\""), std::string::npos);
  EXPECT_NE(ui.find("\"touch\": true"), std::string::npos);
}

TEST(SceneGallery, XdotoolClickInTheRealWindowReachesTheButton) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  TempDir dir;
  // The script waits while xdotool clicks the button's centre (155, 173 from the window's top
  // left at 540 x 960), then checks the count.
  std::string script = WriteScript(dir, "x.txt", "frames 360\nexpect-text Taps \"Taps: 1\"\n");
  // The game runs in the background while xdotool waits up to 60 seconds for its window. If none
  // is found, w is empty and the click is skipped, so the count stays 0. The final wait makes the
  // game's exit status the shell's.
  std::string inner = "SDL_AUDIODRIVER=dummy " + std::string(PAILLETTE_BINARY) + " --scene Gallery --data-dir " +
                      dir.File("data") + " --script " + script +
                      " & game=$!; w=$(timeout 60 xdotool search --sync --onlyvisible --name Paillette | head -n1); "
                      "sleep 1; [ -n \"$w\" ] && xdotool mousemove --window $w 155 173 click 1; wait $game";
  // One sh under xvfb-run puts the game and xdotool on the same display. The single quotes keep $!
  // and $w for that inner shell, so inner must not contain a single quote.
  auto run = RunShell(XvfbRun() + "sh -c '" + inner + "'");
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
