// Symmetry runs through the real binary: the way in from a locked picture's dialog, and a run
// of two levels played by strokes through their markers that unlocks the picture it came from.
#include <gtest/gtest.h>

#include <string>

#include "puzzles/symmetry/symmetry_strokes.h"
#include "support/catalogue_slots.h"
#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;
using symmetrytest::MarkerCentres;
using symmetrytest::StrokeThrough;

namespace {

// Looked up on first use and kept for the rest of the process, so the tests and LockOverlay name
// the same tile. The tests that use it first require a position of 0 or more, because the scroll,
// the tap and the overlay path are all built from this slot.
const CatalogueSlot& ChoiceSlot() {
  static const CatalogueSlot slot = FindHardSlot(SlotKind::SoldWithChoice);
  return slot;
}

// The locked look of the tile (its own shop overlay).
std::string LockOverlay() { return "UI Root/Main/Lists/Content/HardGrid/Grid/" + ChoiceSlot().tile + "/Lock Shop"; }

TEST(SymmetryRun, ALockedPicturesDialogStartsARunForThatPicture) {
  ASSERT_GE(ChoiceSlot().position, 0);
  TempDir dir;
  auto run = RunGame("frames 30\n"
                     "tap-object text:Play\n"
                     "seconds 2\n" +
                         ScrollToTile(ChoiceSlot().position) + "tap-object " + ChoiceSlot().tile +
                         "\n"
                         "frames 2\n"
                         "expect-active \"Shop Choice Lock Dialog\" true\n"
                         "expect-active \"" + LockOverlay() + "\" true\n"
                         "tap-object \"text:Solve symmetry puzzles\"\n"
                         "seconds 4\n"
                         "expect-pref CurrentLockItem " + std::to_string(ChoiceSlot().itemIndex) +
                         "\n"
                         "expect-pref LevelNumber 10\n"
                         "expect-text LevelLabel \"Level 1/10\"\n"
                         "expect-active TrainingNote true\n"
                         "expect-active BoardInput true\n",
                     dir.File("data"));
  // The expectations are lines of the script, so the exit status carries their result; the output
  // is attached to show which line failed.
  EXPECT_EQ(run.status, 0) << run.output;
}

// Marker positions are known only once a level is on screen, so the run is made three times: the
// first pass dumps level 1, the second plays it and dumps level 2, the third plays both and goes
// on to the unlock.
TEST(SymmetryRun, TwoLevelsPlayedByStrokesUnlockTheItem) {
  ASSERT_GE(ChoiceSlot().position, 0);
  TempDir dir;
  const std::string item = std::to_string(ChoiceSlot().itemIndex);
  // The same start every time (a seeded run): each pass replays the one before and goes on.
  std::string script = "pref-set int LevelNumber 2\npref-set int CurrentLockItem " + item + "\nseconds 3\n";
  // Scene and seed must be the same in all the passes: strokes computed from one pass's dump hit
  // the markers of the next only if the same levels are drawn again.
  const std::vector<std::string> args = {"--scene", "Symmetry", "--seed", "4"};

  // The dump line goes into this call alone and not into script, so later passes don't repeat it.
  // Each pass has its own data directory, so preferences saved by one can't change the next.
  auto first = RunGame(script + "dump-ui " + dir.File("level1.json") + "\n", dir.File("pass1"), args);
  ASSERT_EQ(first.status, 0) << first.output;
  auto markers1 = MarkerCentres(dir.File("level1.json"));
  // An unreadable dump gives an empty list, which would make a script without strokes; stopping
  // here shows the real cause.
  ASSERT_GE(markers1.size(), 5u);
  script += "expect-no-pref Training\n" + StrokeThrough(markers1) +
            "seconds 2.5\n"
            "expect-active WinDialog true\n"
            "expect-pref Training 1\n"
            "expect-active TrainingNote false\n"
            "tap-object text:Next\n"
            "seconds 3\n"
            "expect-text LevelLabel \"Level 2/2\"\n"
            "expect-active WinDialog false\n";

  auto second = RunGame(script + "dump-ui " + dir.File("level2.json") + "\n", dir.File("pass2"), args);
  ASSERT_EQ(second.status, 0) << second.output;
  auto markers2 = MarkerCentres(dir.File("level2.json"));
  ASSERT_GE(markers2.size(), 5u);
  // The item's key must still be absent while level 2 is being played; it is expected only after
  // the button of the last dialog has been pressed.
  script += "expect-no-pref lockitem_" + item + "\n" + StrokeThrough(markers2) +
            "seconds 2.5\n"
            "expect-active CongratsDialog true\n"
            "tap-object \"text:To the pictures\"\n"
            "frames 2\n"
            "expect-pref lockitem_" + item + " 1\n"
            "seconds 5\n"
            // Back on the lists the shell came from, where the picture is no longer locked.
            "expect-active HardGrid true\n"
            "expect-active \"" + LockOverlay() + "\" false\n";
  auto third = RunGame(script, dir.File("pass3"), args);
  EXPECT_EQ(third.status, 0) << third.output;
}

// A run of one level with Training already set, so the first win is also the last and leads
// straight to the congratulations dialog. Item 7 needs no catalogue slot here, since only its
// preference is checked and no tile is looked up.
TEST(SymmetryRun, TheBackKeyOnTheLastDialogStillUnlocksTheItem) {
  TempDir dir;
  std::string script = "pref-set int LevelNumber 1\npref-set int CurrentLockItem 7\npref-set int Training 1\nseconds 3\n";
  const std::vector<std::string> args = {"--scene", "Symmetry", "--seed", "4"};
  auto first = RunGame(script + "dump-ui " + dir.File("level1.json") + "\n", dir.File("pass1"), args);
  ASSERT_EQ(first.status, 0) << first.output;
  auto markers = MarkerCentres(dir.File("level1.json"));
  ASSERT_GE(markers.size(), 5u);
  // The key is checked on both sides of Escape, which shows that leaving the dialog unlocks the
  // item and that showing it does not.
  script += StrokeThrough(markers) +
            "seconds 2.5\n"
            "expect-active CongratsDialog true\n"
            "expect-no-pref lockitem_7\n"
            "key Escape\n"
            "frames 2\n"
            "expect-pref lockitem_7 1\n"
            "seconds 5\n"
            "expect-active HardGrid true\n";
  auto second = RunGame(script, dir.File("pass2"), args);
  EXPECT_EQ(second.status, 0) << second.output;
}

}  // namespace
