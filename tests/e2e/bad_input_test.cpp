// The real binary against damaged files, stores and scripts, as a hostile tester would try it:
// each case must leave a clear log line and the game running on its defaults, or, for a
// script, end with the script's own error line and status 3 — never a crash or a hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/temp_dir.h"

using testsupport::RunGame;

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The game is alive and on its title screen: Play is there and opens the lists.
const char* kPlays =
    "frames 40\n"
    "tap-object text:Play\n"
    "frames 40\n";

struct BadInput {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // in the data folder
  std::string before;  // a first run that damages the store (empty: none)
  std::string script;  // the run under test: its expectations are the default behaviour
  std::vector<std::string> gone;  // data-folder files that must have been removed
};

TEST(EndToEndBadInput, DamagedFilesAndStoresAreLoggedAndTheGameGoesOn) {
  const BadInput cases[] = {
      {"a number too large for a double in a data file",
       {{"ads.json", R"({"version":1,"rewardedLength":1e400})"}}, "",
       std::string(kPlays) + "expect-log \"ads.json: malformed JSON\"\nexpect-log \"number overflow\"\n", {}},
      {"data nested deeper than any reader needs",
       {{"ads.json", std::string(5000, '[') + std::string(5000, ']')}}, "",
       std::string(kPlays) + "expect-log \"ads.json: malformed JSON (nested deeper than\"\n", {}},
      {"a value of the wrong type and one out of range",
       {{"ads.json", R"({"version":1,"fillRate":{"rewarded":"always","banner":1e300}})"}}, "",
       std::string(kPlays) + "expect-log \"ads.json: fillRate.rewarded: expected\"\n"
                             "expect-log \"ads.json: fillRate.banner:\"\n", {}},
      // The counter is a hint: a huge one used to spin the make list forever, and the next
      // save overflowed it.
      {"a design counter far beyond the designs stored", {},
       "frames 2\npref-set int PresetCounter 2147483647\npref-set string Design0 -1,3,2,7\n",
       std::string(kPlays) + "tap-object MakeTab\nframes 40\nexpect-active Design1 true\n"
                             "expect-log \"holds 2147483647 but the last stored design is 0\"\n"
                             "expect-pref PresetCounter 0\n", {}},
      // A counter below the designs stored would make the next save overwrite one.
      {"a design counter below the designs stored", {},
       "frames 2\npref-set int PresetCounter -5\npref-set string Design0 -1,3,2,7\npref-set string Design1 -1,1,2,3\n",
       std::string(kPlays) + "tap-object MakeTab\nframes 60\nexpect-active Design1 true\nexpect-active Design2 true\n"
                             "expect-pref PresetCounter 1\n", {}},
      {"design records beyond any real design number", {},
       "frames 2\npref-set int PresetCounter 2147483646\npref-set string Design2147483646 -1,3,2,7\n",
       std::string(kPlays) + "tap-object MakeTab\nframes 10\n"
                             "expect-log \"is beyond the highest design number\"\n"
                             "expect-pref PresetCounter -1\n", {}},
      {"temporaries of an interrupted design save",
       {{"Design3.png.tmp-4194305-0", std::string(3000, 'x')}, {"Design3.png", "kept"}}, "",
       std::string(kPlays) + "expect-log \"removed 1 stale temporary files\"\nexpect-log \"Data folder \"\n",
       {"Design3.png.tmp-4194305-0"}},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const fs::path data = dir.Path() / "data";
    for (const auto& [name, text] : c.files) WriteFile(data / name, text);
    if (!c.before.empty()) {
      auto damage = RunGame(c.before, data.string());
      ASSERT_EQ(damage.status, 0) << damage.output;
    }
    auto run = RunGame(c.script, data.string());
    EXPECT_EQ(run.status, 0) << run.output;
    for (const std::string& name : c.gone) EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const auto& [name, text] : c.files)
      if (std::find(c.gone.begin(), c.gone.end(), name) == c.gone.end()) {
        EXPECT_TRUE(fs::exists(data / name)) << name;
      }
  }
}

TEST(EndToEndBadInput, ScriptsWithHugeCountsEndWithTheirLineAndStatus3) {
  const std::pair<std::string, std::string> cases[] = {
      {"frames 2\ndrag 0 10 10 100 100 2147483647\n", "script:2: drag: at most 216000 moves"},
      {"frames 2147483647\n", "script:1: frames: at most 216000 frames"},
      {"seconds 1e30\n", "script:1: seconds: at most 3600 seconds"},
      {"frames 1\nframes 99999999999\n", "script:2: frames: '99999999999' is not a whole number"},
  };
  for (const auto& [script, line] : cases) {
    SCOPED_TRACE(script);
    testsupport::TempDir dir;
    auto run = RunGame(script, dir.File("data"));
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
  }
  // A long drag still plays out, one move a frame, ending where it should.
  testsupport::TempDir dir;
  auto drag = RunGame("drag 0 10 10 100 100 200\nlog after-the-drag\nexpect-log after-the-drag\n", dir.File("data"));
  EXPECT_EQ(drag.status, 0) << drag.output;

  auto missing = testsupport::RunShell(std::string(PAILLETTE_BINARY) + " --headless --data-dir " + dir.File("data") +
                                       " --script " + dir.File("no-such-script.txt"));
  EXPECT_EQ(missing.status, 3) << missing.output;
  EXPECT_NE(missing.output.find("script:0: cannot read"), std::string::npos) << missing.output;
}

}  // namespace
