// The real binary, headless, driven by its automation script.
#include <gtest/gtest.h>

#include "support/game_run.h"
#include "support/temp_dir.h"

using testsupport::ReadFile;
using testsupport::RunGame;

namespace {

// Drives the built game through RunGame, which takes a script text and a data folder and gives
// back an exit status and the captured output. The tests judge a run by those two, or by the JSON
// files a script wrote into the test's temporary folder. Whether two runs share preferences
// depends solely on the data folder they are given.
TEST(EndToEndScript, SameScriptTwiceGivesIdenticalPreferences) {
  testsupport::TempDir dir;
  const std::string script =
      "pref-set int Coins 5\n"
      "pref-set float Speed 0.25\n"
      "pref-set string Title \"Level 4/30\"\n"
      "frames 10\n"
      "seconds 0.5\n"
      "pref-del Missing\n"
      "expect-pref Coins 5\n"
      "expect-no-pref Missing\n"
      "dump-prefs " + dir.File("prefs-%RUN%.json") + "\n";
  std::string first, second;
  for (int run = 0; run < 2; ++run) {
    const std::string n = std::to_string(run);
    // A fresh copy per run keeps the placeholder in the template, so run 0 writes prefs-0.json and
    // run 1 writes prefs-1.json.
    std::string text = script;
    text.replace(text.find("%RUN%"), 5, n);
    // Separate folders, data0 and data1, make the second run start without the first one's
    // preferences.
    auto result = RunGame(text, dir.File("data" + n));
    ASSERT_EQ(result.status, 0) << result.output;
    std::string prefs = "prefs-";
    prefs += n;
    prefs += ".json";
    (run == 0 ? first : second) = ReadFile(dir.File(prefs));
  }
  // Two empty reads would compare equal, so the content is checked first.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\"Title\""), std::string::npos);
  EXPECT_NE(first.find("\"type\": \"float\""), std::string::npos);
}

TEST(EndToEndScript, PreferencesPersistAcrossRuns) {
  testsupport::TempDir dir;
  std::string data = dir.File("data");
  ASSERT_EQ(RunGame("pref-set int MenuState 2\n", data).status, 0);
  // The check precedes pref-clear, so one run proves both that the value survived and that it can
  // be erased for the third.
  auto second = RunGame("expect-pref MenuState 2\npref-clear\n", data);
  EXPECT_EQ(second.status, 0) << second.output;
  auto third = RunGame("expect-no-pref MenuState\n", data);
  EXPECT_EQ(third.status, 0) << third.output;
}

TEST(EndToEndScript, ErrorsNameTheLineAndEndWithStatusThree) {
  testsupport::TempDir dir;
  // The row with quit 7 before a bad command expects status 3, not 7: a bad line further down is
  // reported before the quit takes effect.
  struct Case {
    const char* script;
    const char* message;
    int status;
  } cases[] = {
      {"frames 1\nbogus 3\n", "script:2: unknown command 'bogus'", 3},
      {"frames x\n", "script:1: frames: 'x' is not a whole number", 3},
      {"expect-pref Nope 1\n", "script:1: expect-pref Nope: the key is absent", 3},
      {"log \"unclosed\n", "script:1: unclosed quote", 3},
      {"expect-active Nowhere true\n", "script:1: expect-active Nowhere: no such object", 3},
      {"quit 7\nbogus-never-reached\n", "script:2: unknown command", 3},
      {"frames 2\nquit 7\n", "", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto result = RunGame(c.script, dir.File("data"));
    EXPECT_EQ(result.status, c.status) << result.output;
    // An empty message is found at position 0, so the plain quit row passes here and rests on its
    // status.
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
}

TEST(EndToEndScript, DumpObjectsListsTheSceneTree) {
  testsupport::TempDir dir;
  auto result = RunGame("frames 2\ndump-objects " + dir.File("objects.json") + "\n", dir.File("data"));
  ASSERT_EQ(result.status, 0) << result.output;
  std::string dump = ReadFile(dir.File("objects.json"));
  EXPECT_NE(dump.find("\"components\""), std::string::npos);
  EXPECT_NE(dump.find("\"Transform\""), std::string::npos);
}

}  // namespace
