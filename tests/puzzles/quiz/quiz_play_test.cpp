// The quiz's play in a real engine: strokes counted against the limit and the three-stroke
// budget, stars from strokes, the answers, attempts down to the lock and back (clock, restart,
// video), the category reward, and the keys it writes.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/log.h"
#include "platform/store/clock.h"
#include "platform/store/time_stamp_text.h"
#include "quiz_fixture.h"
#include "services/ads_manager.h"

namespace quiztest {
namespace {

// Pins the exact text of the stored keys, since a changed format would no longer find progress
// that is already saved. A key is the prefix, the level counted from 1 and the category's value,
// with no separator: level 3 and value 120 give "Stars3120".
TEST(QuizKeys, LevelKeysAndResourceIndexes) {
  struct Case {
    int level, value;
    const char* stars;
    const char* state;
  } cases[] = {{1, 0, "Stars10", "State10"}, {3, 120, "Stars3120", "State3120"}, {12, 0, "Stars120", "State120"},
               {20, 190, "Stars20190", "State20190"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    EXPECT_EQ(QuizKeys::Stars(c.level, c.value), c.stars);
    EXPECT_EQ(QuizKeys::State(c.level, c.value), c.state);
  }
  // Values below 100 are the resource index themselves; from 100 on they are divided by ten, so 99
  // stays 99 while 100 becomes 10 and 190 becomes 19.
  const std::pair<int, int> indexes[] = {{0, 0}, {9, 9}, {99, 99}, {100, 10}, {110, 11}, {190, 19}};
  for (auto [value, index] : indexes) EXPECT_EQ(QuizKeys::ResourceIndex(value), index) << value;
  EXPECT_EQ(QuizKeys::CategoryPath(170), "QuizPrefabs/QuizCategory17");
}

using QuizPlay = QuizFixture;

TEST_F(QuizPlay, StartsOnTheStoredLevelWithFourDifferentAnswers) {
  // Stored levels count from 0, so 3 shows as "Level 4". The key must exist before Play(), which
  // lets the quiz read it in its first frame.
  Prefs::SetInt("AnimalsQuizLevel", 3);
  Play(QuizMode::Animals);
  EXPECT_EQ(quiz->levelLable->Text(), "Level 4/22");
  EXPECT_EQ(quiz->currentType, 130);
  for (int level = 0; level < 6; ++level) {
    SCOPED_TRACE(level);
    // Sets the level and refreshes by hand, so six sets of answers can be checked without solving
    // anything.
    quiz->currentLevel = level;
    quiz->UpdateLevel();
    auto answers = Answers();
    std::set<std::string> distinct(answers.begin(), answers.end());
    // Four distinct texts, one of them the correct one, mean no wrong answer repeats another or
    // the right one.
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(distinct.count(quiz->CorrectAnswer()), 1u);
  }
  // Opening a level creates its keys, so it stays open in the level grid.
  EXPECT_EQ(Prefs::GetInt("Stars6130", -1), 0);
  // Index 5 was opened last, which is level 6, and 130 is the value of Animals. The default of -1
  // tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("State6130", -1), 0);
}

TEST_F(QuizPlay, StarsFollowTheStrokesUsed) {
  for (int strokes = 1; strokes <= 3; ++strokes) {
    SCOPED_TRACE(strokes);
    Play(QuizMode::Auto);
    // Ten sequins stay well below the default limit of 40, so each stroke ends by lifting and not
    // by the limit.
    for (int i = 0; i < strokes; ++i) Stroke(10);
    EXPECT_EQ(quiz->counterTouches, strokes);
    // After the third stroke the board stays frozen.
    EXPECT_EQ(Controller().canRotate, strokes < 3);
    Answer(quiz->CorrectAnswer());
    // The win dialog does not come at once; SolveLevel() waits the same four seconds.
    StepSeconds(4.0f);
    EXPECT_TRUE(Shown(quiz->winDialog));
    int shown = 0;
    for (const auto& s : quiz->winStars) shown += s->ActiveSelf() ? 1 : 0;
    // One stroke earns 3 stars, two earn 2 and three earn 1.
    EXPECT_EQ(shown, 4 - strokes);
    EXPECT_EQ(Prefs::GetInt("Stars10"), 4 - strokes);
    EXPECT_EQ(Prefs::GetInt("Stars20", -1), 0) << "the next level opens";
    EXPECT_EQ(Prefs::GetInt("Auto"), 1);
    Restart();
    // Stored stars only rise, so without clearing them the 3 from the first pass would hide the 2
    // and 1 of the later ones.
    Prefs::DeleteAll();
  }
}

TEST_F(QuizPlay, TheStrokeLimitStopsALongStrokeWhichCountsWhenLifted) {
  // With a limit of 30, the first 20 sequins leave the board free and the next 20 take the stroke
  // past it.
  Play(QuizMode::Auto, 30);
  Touch();
  Step();
  Uncover(20);
  Step();
  EXPECT_TRUE(Controller().canRotate);
  Uncover(20);
  // The quiz counts turned sequins while frames run, so the board freezes in this step and not
  // inside Uncover().
  Step();
  EXPECT_FALSE(Controller().canRotate) << "30 sequins reached while the finger is down";
  // Uncover() stops as soon as canRotate is false, so nothing more turns although the finger is
  // still down.
  EXPECT_EQ(Uncover(20), 0);
  EXPECT_EQ(quiz->counterTouches, 0);
  Lift();
  Step();
  EXPECT_EQ(quiz->counterTouches, 1);
  // Only one of the three strokes is used, so the board is released again and the sequin count
  // starts from 0 for the next stroke.
  EXPECT_TRUE(Controller().canRotate);
  EXPECT_EQ(quiz->counterSequins, 0);
  // A stroke that turns nothing new does not count.
  Touch();
  // The finger rests for a few frames without turning a sequin, so lifting it must leave the
  // stroke count at 1.
  Step(3);
  Lift();
  Step(3);
  EXPECT_EQ(quiz->counterTouches, 1);
}

TEST_F(QuizPlay, AnAnswerBeforeAnyStrokeIsIgnored) {
  Play(QuizMode::Auto);
  const std::string wrong = WrongAnswer();
  Answer(wrong);
  Answer(quiz->CorrectAnswer());
  EXPECT_EQ(quiz->attempts, 5);
  // The key is missing altogether: an ignored answer must not even write the unchanged number of
  // attempts.
  EXPECT_FALSE(Prefs::HasKey("AttemptsAuto"));
  EXPECT_TRUE(ButtonWith(wrong)->ActiveSelf());
  // As long as the wait after a real win, so a dialog that came late would still be caught.
  StepSeconds(4.0f);
  EXPECT_FALSE(Shown(quiz->winDialog));
}

TEST_F(QuizPlay, StoredStarsOnlyRise) {
  Prefs::SetInt("Stars10", 2);
  Play(QuizMode::Auto);
  // Three strokes are worth one star, which must not replace the stored two.
  SolveLevel(3);
  EXPECT_EQ(Prefs::GetInt("Stars10"), 2);
  quiz->currentLevel = 0;
  // Opens level 1 afresh with an unused stroke budget, so that one stroke can earn three stars.
  quiz->UpdateLevel();
  SolveLevel(1);
  EXPECT_EQ(Prefs::GetInt("Stars10"), 3);
}

TEST_F(QuizPlay, FiveWrongAnswersLockTheCategoryUntilTheDelayHasPassed) {
  Play(QuizMode::Sights);
  Prefs::SetInt("NumAdSights", 2);
  // Play() has already run the first frame, so the running quiz needs the new number in its field
  // as well as in the preference.
  quiz->numAd = 2;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Attempts belong to the category: the wrong answers may come from different levels.
    quiz->currentLevel = i;
    quiz->UpdateLevel();
    Stroke(5);
    Answer(WrongAnswer());
    // Falls through 4, 3, 2 and 1 to 0; the fifth wrong answer brings the lock.
    EXPECT_EQ(Prefs::GetInt("AttemptsSights"), 4 - i);
  }
  EXPECT_FALSE(quiz->available);
  EXPECT_TRUE(Shown(quiz->losebg));
  EXPECT_TRUE(Shown(quiz->adSprite)) << "video refills remain";
  EXPECT_EQ(Prefs::GetInt("AvailableSights", -1), 0);
  // Locking alone spends no refill.
  EXPECT_EQ(Prefs::GetInt("NumAdSights"), 2);
  auto stamp = platform::TimeStampText::Read(Prefs::GetString("SightsTime"));
  ASSERT_TRUE(stamp);
  // The stamp records when the lock began; the tolerance of a second allows for time that passed
  // since then.
  EXPECT_TRUE(*stamp == platform::Clock::Now() || (platform::Clock::Now() - *stamp).TotalSeconds() < 1.0);
  // One of the 3600 seconds is gone, which leaves 59 minutes and 59 seconds.
  platform::Clock::Shift(1.0);
  Step();
  EXPECT_EQ(quiz->attemptsTime->Text(), "Free in: 59m:59s");
  // Strokes do nothing while locked.
  EXPECT_FALSE(Controller().canRotate);

  // 1 + 3589 = 3590 seconds, ten short of the end; the shift of 10 below reaches the full 3600.
  platform::Clock::Shift(3589.0);
  Step();
  EXPECT_FALSE(quiz->available);
  EXPECT_EQ(quiz->attemptsTime->Text(), "Free in: 0m:10s");
  platform::Clock::Shift(10.0);
  Step();
  EXPECT_TRUE(quiz->available);
  EXPECT_FALSE(Shown(quiz->losebg));
  EXPECT_EQ(quiz->attempts, 5);
  EXPECT_EQ(Prefs::GetInt("AttemptsSights"), 5);
  // The refills were at 2 already and stay there, so an unlock does not add to what is left.
  EXPECT_EQ(Prefs::GetInt("NumAdSights"), 2);
  EXPECT_TRUE(Controller().canRotate);
}

TEST_F(QuizPlay, ALockSurvivesARestartAndEndsAfterTheDelay) {
  Play(QuizMode::Fruits);
  for (int i = 0; i < 5; ++i) {
    Stroke(5);
    Answer(WrongAnswer());
  }
  ASSERT_FALSE(quiz->available);
  Restart();
  // Half the delay passes while no quiz exists, so the remaining time can only come from the
  // stored stamp.
  platform::Clock::Shift(1800.0);
  Play(QuizMode::Fruits);
  EXPECT_FALSE(quiz->available);
  EXPECT_TRUE(Shown(quiz->losebg));
  EXPECT_EQ(Prefs::GetInt("AttemptsFruits"), 0);
  Restart();
  // 1800 + 1800 reaches the delay of 3600 seconds, and the lock has to end while the quiz starts.
  platform::Clock::Shift(1800.0);
  Play(QuizMode::Fruits);
  EXPECT_TRUE(quiz->available);
  EXPECT_FALSE(Shown(quiz->losebg));
  EXPECT_EQ(Prefs::GetInt("AvailableFruits"), 1);
  EXPECT_EQ(Prefs::GetInt("AttemptsFruits"), 5);
  EXPECT_EQ(Prefs::GetInt("NumAdFruits", -1), 2) << "refills come back with the unlock";
}

TEST_F(QuizPlay, StrangeStoredValuesPlaySafely) {
  // An unknown category, a level past the category's end, an unreadable lock time.
  Prefs::SetInt("AutoQuizLevel", 99);
  Prefs::SetInt("AvailableAuto", 0);
  Prefs::SetString("AutoTime", "yesterday");
  // Must exist before Play(), because the messages are written while the quiz starts.
  platform::LogCapture log;
  // The last argument is stored in place of the mode's name, so the quiz finds a category it does
  // not know.
  Play(QuizMode::Auto, 40, 5, "Nonsense");
  EXPECT_TRUE(log.Contains("stored category \"Nonsense\" is unknown; playing Auto"));
  EXPECT_EQ(quiz->CategoryName(), "Auto");
  EXPECT_EQ(quiz->currentLevel, 0);
  EXPECT_EQ(quiz->levelLable->Text(), "Level 1/20");
  EXPECT_TRUE(log.Contains("stored level 99 of Auto is outside its 20 levels"));
  EXPECT_TRUE(log.Contains("the lock time of Auto is unreadable"));
  // Without a readable start time no remaining time can be worked out, so the category is opened
  // and its attempts are refilled.
  EXPECT_TRUE(quiz->available);
  EXPECT_EQ(Prefs::GetInt("AvailableAuto"), 1);
  EXPECT_EQ(Prefs::GetInt("AttemptsAuto"), 5);
}

TEST_F(QuizPlay, AWatchedVideoLetsTheLockedCategoryPlayAgain) {
  // Stored before Play(), so the quiz picks up the two refills at its start.
  Prefs::SetInt("NumAdAnimals", 2);
  Play(QuizMode::Animals);
  for (int i = 0; i < 5; ++i) {
    Stroke(5);
    Answer(WrongAnswer());
  }
  ASSERT_FALSE(quiz->available);
  quiz->GiveAttempsForAd();
  ASSERT_TRUE(Shown(quiz->attemptsDialogAd));
  // Closed early: nothing given, the dialog stays for another try.
  quiz->GiveYes();
  // An advert closed early must leave both the lock and the dialog as they were.
  ads->CloseEarly();
  Step();
  EXPECT_FALSE(quiz->available);
  EXPECT_TRUE(Shown(quiz->attemptsDialogAd));
  quiz->GiveYes();
  ads->Watch();
  Step();
  EXPECT_TRUE(quiz->available);
  EXPECT_FALSE(Shown(quiz->attemptsDialogAd));
  // One watched video costs one refill, 2 - 1 = 1; the attempt closed early cost none.
  EXPECT_EQ(Prefs::GetInt("NumAdAnimals"), 1);
  EXPECT_EQ(Prefs::GetInt("AvailableAnimals"), 1);
  EXPECT_EQ(Prefs::GetInt("AttemptsAnimals"), 5);
  // A full bar goes with the five attempts given back.
  EXPECT_FLOAT_EQ(quiz->attemptsObj->FillAmount(), 1.0f);
  // With no refill left the lock offers no video.
  quiz->numAd = 0;
  // Uses up the new attempts to lock the category a second time, now with no refill left.
  for (int i = 0; i < 5; ++i) {
    Stroke(5);
    Answer(WrongAnswer());
  }
  quiz->GiveAttempsForAd();
  EXPECT_FALSE(Shown(quiz->attemptsDialogAd));
  EXPECT_FALSE(Shown(quiz->adSprite));
}

TEST_F(QuizPlay, TheFirstSolveOfTheLastLevelPaysTheCategoryRewardOnce) {
  UseAchievements();
  // The reward is taken from this preference; 2500 differs from the 3000 a category button shows,
  // so a fixed amount would be noticed.
  Prefs::SetInt("QuizModeReward", 2500);
  // Index 19 is level 20, the last of Auto.
  Prefs::SetInt("AutoQuizLevel", 19);
  Play(QuizMode::Auto);
  // Read after Play(), so that anything the start does to the balance is not mistaken for the
  // reward.
  const int before = Prefs::GetInt("shopcurrency");
  SolveLevel(1);
  EXPECT_TRUE(Shown(quiz->congratsDialog));
  EXPECT_FALSE(Shown(quiz->winDialog));
  EXPECT_EQ(Prefs::GetInt("shopcurrency"), before + 2500);
  EXPECT_EQ(Prefs::GetInt("CategoryCompleteAuto"), 1);
  EXPECT_EQ(Prefs::GetInt("Stars200"), 3);
  // Only one level was solved here, so the progress key takes the number of the solved level and
  // is not a count of solved levels.
  EXPECT_EQ(Prefs::GetInt("Auto"), 20);
  EXPECT_FALSE(Prefs::HasKey("Stars210")) << "no level past the last";
  EXPECT_EQ(achievements.added[economytest::TypeAchive::Quiz3StarComplete], 1.0f);

  Restart();
  Play(QuizMode::Auto);
  // Two strokes are worth two stars: the level is solved again, but the reward is not paid twice
  // and the stored three stars stay.
  SolveLevel(2);
  EXPECT_TRUE(Shown(quiz->winDialog));
  EXPECT_FALSE(Shown(quiz->congratsDialog));
  // There is no level after the last, so the dialog offers only the way back to the menu.
  EXPECT_FALSE(Shown(quiz->winNextButton));
  EXPECT_TRUE(Shown(quiz->winMenuButton));
  EXPECT_EQ(Prefs::GetInt("shopcurrency"), before + 2500);
  EXPECT_EQ(Prefs::GetInt("Stars200"), 3);
}

TEST_F(QuizPlay, LeavingRemembersWhichListToReopen) {
  // An empty scene is enough for the quiz to leave to; the test only looks at the preferences
  // written on the way out.
  platform::SceneManager::RegisterScene("Main", [] {});
  Play(QuizMode::Plants);
  quiz->SaveModeAndGoToMain();
  EXPECT_EQ(Prefs::GetInt("MenuState"), 7);
  EXPECT_EQ(Prefs::GetInt("ModeToggle"), 1);
  Step();
  // Cleared by hand, because the first exit left it at 1.
  Prefs::SetInt("ModeToggle", 0);
  Play(QuizMode::Plants);
  quiz->SaveModeAndGoToMainCategories();
  EXPECT_EQ(Prefs::GetInt("MenuState"), 7);
  // Both exits store the same MenuState; ModeToggle is what tells them apart, 1 for the first and
  // 0 for this one.
  EXPECT_EQ(Prefs::GetInt("ModeToggle"), 0);
}

}  // namespace
}  // namespace quiztest
