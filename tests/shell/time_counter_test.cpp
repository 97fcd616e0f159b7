// The play-time counter: which kinds of play feed the time-in-game achievement, and time kept
// while the achievements are missing.
#include <gtest/gtest.h>

#include <vector>

#include "economy/achievement_progress.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "shell/time_counter.h"

namespace {

using shell::TimeCounterType;

// Records the float amounts reported. The integer overload and SetLevel fail the test, so a report
// that picks the wrong overload is noticed.
struct Achievements : economy::IAchievementProgress {
  std::vector<float> added;
  void AddLevel(economy::TypeAchive type, int) override { ADD_FAILURE() << "int for " << int(type); }
  void AddLevel(economy::TypeAchive type, float value) override {
    EXPECT_EQ(type, economy::TypeAchive::TimeInGame);
    added.push_back(value);
  }
  void SetLevel(economy::TypeAchive, int) override { ADD_FAILURE(); }
};

class TimeCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    counter = platform::GameObject::Create("TimeCounter")->AddComponent<shell::TimeCounter>();
    // A save time of one second makes a report due after about ten of the 0.1 second steps used
    // here.
    counter->saveTime = 1.0f;
    engine.Step(0.1f);
  }
  // The registry is static while the achievements object is a fixture member, so the pointer is
  // cleared before that member is destroyed.
  void TearDown() override { economy::IAchievementProgress::current.Clear(); }
  // Turns seconds into 0.1 second steps, rounded to the nearest: 2.05 gives 21 steps, one more
  // than two full seconds, which leaves room for float error in the sums.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10.0f + 0.5f); ++i) engine.Step(0.1f);
  }
  platform::Engine engine;
  shell::TimeCounter* counter = nullptr;
  Achievements achievements;
};

TEST_F(TimeCounterTest, EachKindOfPlayReportsOrNotAndStartsAgain) {
  economy::IAchievementProgress::current.Set(&achievements);
  ASSERT_EQ(shell::ITimeCounter::current.Get(), counter);
  struct Case {
    TimeCounterType type;
    size_t reports;
  };
  for (Case c : {Case{TimeCounterType::AllModes, 2}, Case{TimeCounterType::InSlimeGame, 2},
                 Case{TimeCounterType::InHelixGame, 2}, Case{TimeCounterType::InGameAqua, 0},
                 Case{TimeCounterType::None, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    achievements.added.clear();
    shell::ITimeCounter::current->ChangeType(c.type);
    Seconds(2.05f);
    ASSERT_EQ(achievements.added.size(), c.reports);
    // A report comes on the step that reaches the save time, so it may exceed one second by up to
    // a step; 0.11 covers that.
    for (float v : achievements.added) EXPECT_NEAR(v, 1.0f, 0.11f);
    if (c.type == TimeCounterType::InGameAqua) {
      // 21 steps add up to 2.1 seconds, so a timer below 1 shows that it starts again at the save
      // time even when nothing is reported.
      EXPECT_LT(counter->curTimer, 1.0f) << "counted, not reported";
    }
    if (c.type == TimeCounterType::None) {
      EXPECT_EQ(counter->curTimer, 0.0f);
    }
  }
}

TEST_F(TimeCounterTest, TimeWaitsForTheAchievementsAndASwitchStartsOver) {
  counter->ChangeType(TimeCounterType::AllModes);
  // No achievements are registered yet, so the timer runs past the save time three times without
  // being emptied. The first step after registration then delivers all 3.1 seconds in one report.
  Seconds(3.0f);
  EXPECT_NEAR(counter->curTimer, 3.0f, 0.01f);
  economy::IAchievementProgress::current.Set(&achievements);
  engine.Step(0.1f);
  ASSERT_EQ(achievements.added.size(), 1u);
  EXPECT_NEAR(achievements.added[0], 3.1f, 0.01f);
  // Half a second is below the save time, so it is still unreported when the switch discards it.
  Seconds(0.5f);
  counter->ChangeType(TimeCounterType::InHelixGame);
  EXPECT_EQ(counter->curTimer, 0.0f);
}

}  // namespace
