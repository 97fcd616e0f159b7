// The symmetry puzzle in a running engine over the shipped level files: the solve rule at its
// thresholds, the run's start (training or a drawn level), the pool, and the five hints of a
// visit with the rewarded video of the test ad back end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "economy/economy_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/widget.h"
#include "puzzles/symmetry/symmetry.h"
#include "puzzles/symmetry/symmetry_level.h"
#include "puzzles/symmetry/symmetry_rule.h"

namespace {

using platform::GameObject;
using platform::Prefs;
using puzzles::Symmetry;
using puzzles::SymmetryCounts;
using puzzles::SymmetryLevel;

// The counts are, in order, marker points, those of them reached, points outside the markers, and
// those of them touched. Both limits are inclusive and are rounded down to whole points before
// comparing.
TEST(SymmetryRule, ThresholdsOfNinetyAndThirtyPercent) {
  struct Case {
    const char* name;
    SymmetryCounts counts;
    bool complete;
  };
  // Worked limits: 40 marker points need 36 and 360 outside points allow 108, so 35 reached or 109
  // strays fail. With 11 points 9.9 becomes 9, which makes the figure easier; with 3 outside
  // points 0.9 becomes 0, which makes it stricter, so a single stray fails.
  const Case cases[] = {
      {"36 of 40 near the markers, 108 of 360 strays", {40, 36, 360, 108}, true},
      {"35 of 40 is not enough", {40, 35, 360, 0}, false},
      {"109 strays spoil it", {40, 40, 360, 109}, false},
      {"90 of 100", {100, 90, 100, 0}, true},
      {"89 of 100", {100, 89, 100, 0}, false},
      {"30 of 100 strays", {100, 100, 100, 30}, true},
      {"31 of 100 strays", {100, 100, 100, 31}, false},
      {"rounded down: 9 of 11 (9.9 needed, 9 asked)", {11, 9, 3, 0}, true},
      {"rounded down: no stray allowed of 3", {11, 11, 3, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(puzzles::FigureComplete(c.counts), c.complete);
  }
}

// Builds the component by hand with only the objects these tests look at. A test calls Begin
// first, as symmetry is null until then; whatever Begin reads, such as the resource root, has to
// be set before that call.
class SymmetryFixture : public economytest::EconomyFixture {
 public:
  // The scene's component over the shipped levels, without a board.
  void Begin(bool trained, int runLength = 3, std::uint64_t seed = 11) {
    // Nothing is written for an untrained player: the absent key is what makes it a first visit.
    if (trained) Prefs::SetInt(Symmetry::kTrainingKey, 1);
    Prefs::SetInt(Symmetry::kLevelNumberKey, runLength);
    Prefs::SetInt(Symmetry::kCurrentLockItemKey, 12);
    // Seeded before the component starts, because the first level is already drawn then on a later
    // visit.
    platform::Random::Seed(seed);
    MakeStore([](economy::RewardedVideoController& s) {
      s.noLockItems = true;
      s.lockItems.clear();
    });
    GameObject* go = GameObject::Create("Symmetry");
    // Kept inactive while the fields are wired; activating it at the end and stepping a frame
    // starts the run with the dialogs, labels and level count in place.
    go->SetActive(false);
    symmetry = go->AddComponent<Symmetry>();
    // Counts the files under the current resource root, level 0 included, so a count of 31 means
    // 30 levels to draw from.
    symmetry->maxLvlCount = Symmetry::CountLevels(symmetry->locationsPath, symmetry->itemPrefix);
    symmetry->lvlContainer = GameObject::Create("Levels");
    symmetry->hintDialog = Hidden("HintDialog");
    symmetry->winDialog = Hidden("WinDialog");
    symmetry->congratsDialog = Hidden("CongratsDialog");
    symmetry->hintLabel = Label("HintsLeft");
    symmetry->levelLable = Label("LevelLabel");
    go->SetActive(true);
    Step();
  }
  static GameObject* Hidden(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->SetActive(false);
    return o;
  }
  // Marker 1's opacity on the level being played.
  float MarkerAlpha() const {
    // Gives -1 when there is no level, no second child or no widget. Real opacities compared here
    // are 0 and 1, so a failed lookup can't pass for a hidden or a shown marker.
    GameObject* level = symmetry->currentLevelObject.Get();
    if (!level || level->transform.ChildCount() < 2) return -1.0f;
    auto* w = level->transform.GetChild(1)->gameObject->GetComponent<platform::Widget>();
    return w ? w->Alpha() : -1.0f;
  }
  // A new level of the run, as the win dialog's button gives it.
  void NextLevel() {
    symmetry->NextLevel();
    Step();
  }

  Symmetry* symmetry = nullptr;
};

// Walks through all the level files by number. A level that doesn't load or has no SymmetryLevel
// ends the test there, since the checks after it would read through a null pointer.
TEST_F(SymmetryFixture, TheShippedLevelsAreThereWithTheirMarkers) {
  Begin(true);
  ASSERT_GE(symmetry->maxLvlCount, 31) << "level 0 (training) and at least 30 levels";
  for (int k = 0; k < symmetry->maxLvlCount; ++k) {
    SCOPED_TRACE(symmetry->LevelPath(k));
    GameObject* level = platform::Resources::Load<GameObject>(symmetry->LevelPath(k));
    ASSERT_NE(level, nullptr);
    auto* data = level->GetComponent<SymmetryLevel>();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->points.empty());
    EXPECT_EQ(data->isTrainingLevel, k == 0);
    // The points must be set and be direct children of their own level; a reference into another
    // object would fail here.
    for (const auto& p : data->points) EXPECT_TRUE(p && p->transform.Parent() == &level->transform);
  }
}

// On a first visit two objects are up at once: level 1 as the current level and the training level
// over it, so the run counts level 1 while the player is being guided.
TEST_F(SymmetryFixture, FirstVisitShowsTheTrainingOverLevelOneWithoutHints) {
  Begin(false);
  ASSERT_TRUE(symmetry->trainingLevel);
  ASSERT_TRUE(symmetry->currentLevelObject);
  EXPECT_EQ(symmetry->currentLevel, 1);
  EXPECT_TRUE(symmetry->trainingLevel->GetComponent<SymmetryLevel>()->isTrainingLevel);
  EXPECT_EQ(symmetry->levelLable->Text(), "Level 1/3");
  // Level 1 is set, not drawn: it stays in the pool.
  EXPECT_EQ(static_cast<int>(symmetry->lvlIndexes.size()), symmetry->maxLvlCount);

  // The refusal is checked twice: the count stays at 5 and the marker of the level underneath
  // stays invisible.
  symmetry->ShowHint();
  EXPECT_EQ(symmetry->HintNumber, 5) << "no hint on the training level";
  EXPECT_EQ(MarkerAlpha(), 0.0f);

  // The guide walks toward the markers and on.
  GameObject* guide = symmetry->trainingLevel->GetComponent<SymmetryLevel>()->trainingPoint.Get();
  ASSERT_NE(guide, nullptr);
  const platform::Vector3 before = guide->transform.Position();
  // Thirty frames are enough for a visible move; the check asks for more than 1 unit, so rounding
  // noise doesn't count as walking.
  Step(30);
  EXPECT_GT((guide->transform.Position() - before).Magnitude(), 1.0f);
}

// Twenty levels out of at least 30 that can be drawn, so the pool can't run dry. The set starts
// with the level Begin drew; insert reports false for a number already in it, which is how a
// repeat shows.
TEST_F(SymmetryFixture, LaterVisitsDrawLevelsAndNeverRepeatOne) {
  Begin(true, 20);
  EXPECT_FALSE(symmetry->trainingLevel);
  std::set<int> played{symmetry->currentLevel};
  for (int i = 1; i < 20; ++i) {
    NextLevel();
    EXPECT_NE(symmetry->currentLevel, 0);
    EXPECT_TRUE(played.insert(symmetry->currentLevel).second) << "level " << symmetry->currentLevel << " again";
  }
  EXPECT_EQ(symmetry->levelLable->Text(), "Level 20/20");
  EXPECT_EQ(symmetry->lvlIndexes.front(), 0) << "level 0 keeps its place and is never drawn";
}

// With a run of 2, one NextLevel reaches the last level and the second call ends the run instead
// of loading another. That second call goes to the component directly, with no frame after it, so
// the unlock, the menu state and the single notification must all happen within the call.
TEST_F(SymmetryFixture, TheLastLevelsButtonUnlocksTheLockItem) {
  Begin(true, 2);
  NextLevel();
  EXPECT_EQ(symmetry->levelLable->Text(), "Level 2/2");
  EXPECT_EQ(Prefs::GetInt("lockitem_12", 0), 0);
  int finished = 0;
  symmetry->onRunFinished.Add([&] { ++finished; });
  symmetry->NextLevel();
  EXPECT_EQ(Prefs::GetInt("lockitem_12", 0), 1);
  EXPECT_EQ(Prefs::GetInt("MenuState", 0), 6);
  EXPECT_EQ(finished, 1);
}

// The count starts at 5 and goes 4, 3, 2 with free hints on three levels, then 1 and 0 with a
// watched video on two more. A level gives one hint, hence the NextLevel between them.
TEST_F(SymmetryFixture, ThreeFreeHintsThenTwoForAVideoThenNone) {
  Begin(true, 10);
  auto freshLevel = [&] { symmetry->HintWasUsed = false; };

  symmetry->ShowHint();
  EXPECT_EQ(symmetry->HintNumber, 4);
  EXPECT_EQ(MarkerAlpha(), 1.0f);
  symmetry->ShowHint();
  EXPECT_EQ(symmetry->HintNumber, 4) << "a second hint on the same level";

  NextLevel();
  symmetry->ShowHint();
  NextLevel();
  symmetry->ShowHint();
  EXPECT_EQ(symmetry->HintNumber, 2);
  EXPECT_EQ(symmetry->hintLabel->Text(), "2");

  // The fourth asks for a video: the dialog, then the reward only once the video was watched.
  NextLevel();
  symmetry->ShowHint();
  EXPECT_EQ(symmetry->HintNumber, 2);
  EXPECT_TRUE(symmetry->hintDialog->ActiveSelf());
  symmetry->ShowHintWithAd();
  symmetry->ShowHintWithAd();  // a second press before the video pays no second hint
  ASSERT_TRUE(ads->showing);
  // Closing the video early must also release the pending request, or the next press could not
  // start another video.
  ads->CloseEarly();
  EXPECT_EQ(symmetry->HintNumber, 2) << "a video closed early gives nothing";
  symmetry->ShowHintWithAd();
  ads->Watch();
  Step();
  EXPECT_EQ(symmetry->HintNumber, 1);
  EXPECT_FALSE(symmetry->hintDialog->ActiveSelf());
  EXPECT_EQ(MarkerAlpha(), 1.0f);

  NextLevel();
  // Called without opening the dialog first: the video path stands on its own and takes the count
  // from 1 to 0.
  symmetry->ShowHintWithAd();
  ads->Watch();
  Step();
  EXPECT_EQ(symmetry->HintNumber, 0);

  NextLevel();
  // Clears the mark of a used hint, so the refusals below come from the count of 0 and not from
  // the one-hint-per-level rule. Both ways in must then do nothing: no dialog and no video.
  freshLevel();
  symmetry->ShowHint();
  symmetry->ShowHintWithAd();
  EXPECT_EQ(symmetry->HintNumber, 0);
  EXPECT_FALSE(symmetry->hintDialog->ActiveSelf());
  EXPECT_FALSE(ads->showing);
}

// A stored length of 0 is raised to 1, so the level shown at the start is also the last and the
// run already counts as finished.
TEST_F(SymmetryFixture, AMissingRunLengthPlaysOneLevel) {
  Begin(true, 0);
  EXPECT_EQ(symmetry->levelNumber, 1);
  EXPECT_TRUE(symmetry->RunFinished());
}

}  // namespace

namespace {

// A level file that cannot be read is passed over with a log line; the run goes on with one
// that can.
TEST_F(SymmetryFixture, AnUnreadableLevelIsPassedOver) {
  namespace fs = std::filesystem;
  // A private asset root: the shared folders are links to the shipped ones, while SymmetryPrefabs
  // is a real folder holding just three levels, so the shipped files stay untouched.
  const fs::path root = dir.Path() / "assets";
  const fs::path shipped = PAILLETTE_ASSETS_DIR;
  fs::create_directories(root / "SymmetryPrefabs");
  for (const char* folder : {"UI", "Data", "Localization"}) fs::create_directory_symlink(shipped / folder, root / folder);
  // The escape is the Cyrillic letter that looks like a Latin x. The shipped file names contain
  // it, so a Latin x here would name files that don't exist.
  const std::string prefix = "Lvl (2\u04452) #";
  fs::copy_file(shipped / "SymmetryPrefabs" / (prefix + "0.prefab.json"), root / "SymmetryPrefabs" / (prefix + "0.prefab.json"));
  // Shipped level 5 is stored as number 2, which gives the unbroken numbering 0, 1, 2 with the bad
  // file in the middle.
  fs::copy_file(shipped / "SymmetryPrefabs" / (prefix + "5.prefab.json"), root / "SymmetryPrefabs" / (prefix + "2.prefab.json"));
  {
    // The JSON stops inside an array, so the file exists and is counted but can't be parsed. The
    // enclosing block closes the stream, so the text is on disk before the level is loaded.
    std::ofstream broken(root / "SymmetryPrefabs" / (prefix + "1.prefab.json"));
    broken << "{\"version\": 1, \"root\": {\"children\": [";
  }
  // Must come before Begin, which counts the levels and loads the first one from this root; the
  // log capture also has to be in place by then to see the message.
  platform::Resources::SetRoot(root.string());
  platform::LogCapture log;
  Begin(false);  // the first visit asks for level 1
  EXPECT_TRUE(log.Contains("is missing or unreadable"));
  ASSERT_TRUE(symmetry->currentLevelObject);
  // Level 1 fails and level 0 is the training level, so 2 is the only number left to play. The
  // count stays 3 because it goes by files present, not by files that load.
  EXPECT_EQ(symmetry->currentLevel, 2);
  EXPECT_EQ(symmetry->maxLvlCount, 3);
}

}  // namespace
