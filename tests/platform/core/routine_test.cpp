// Routines and delayed calls under the stepped clock, including a paused time scale.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

using namespace platform;

namespace {

// The marks, usually frame numbers, let a test check order and timing with one vector comparison.
class Runner : public Component {
 public:
  std::vector<int> marks;

  Routine Scaled() {
    marks.push_back(Time::frameCount);
    co_await WaitForSeconds(0.1f);
    marks.push_back(Time::frameCount);
  }
  Routine Real() {
    co_await WaitForSecondsRealtime(0.1f);
    marks.push_back(Time::frameCount);
  }
  Routine Frames() {
    co_await NextFrame();
    marks.push_back(Time::frameCount);
    co_await NextFrame();
    marks.push_back(Time::frameCount);
  }
  Routine Outer() {
    // Waiting on the handle holds Outer until Frames has ended. The minus sign tells Outer's mark
    // from those of Frames.
    co_await WaitFor(StartRoutine(Frames()));
    marks.push_back(-Time::frameCount);
  }
  Routine Forever() {
    while (true) {
      co_await NextFrame();
      marks.push_back(1);
    }
  }
  Routine StopsItself() {
    co_await NextFrame();
    // Stopping from inside does not cut the running code short: the body goes on to its next
    // co_await, so 99 is still recorded, and it is not resumed after that.
    StopAllRoutines();
    marks.push_back(99);
    co_await NextFrame();
    marks.push_back(100);  // never reached
  }
};

// GoogleTest builds a new fixture for each test, so frame counts start again with a new engine.
// engine must stay declared before r: members are initialised in that order, and r's object is
// created while the engine exists.
class CoreRoutines : public ::testing::Test {
 protected:
  Engine engine;
  Runner* r = GameObject::Create("runner")->AddComponent<Runner>();
  void Frames(int n) { engine.StepFrames(n, 0.02f); }
};

TEST_F(CoreRoutines, ScaledWaitStopsAtTimeScaleZeroRealWaitGoesOn) {
  Time::timeScale = 0.0f;
  r->StartRoutine(r->Scaled());
  r->StartRoutine(r->Real());
  EXPECT_EQ(r->marks, (std::vector<int>{0}));  // ran at once up to its first wait
  Frames(10);
  EXPECT_EQ(r->marks, (std::vector<int>{0, 5}));  // real: 0.1 s = 5 frames of 0.02
  Time::timeScale = 1.0f;
  // Scaled made no progress during frames 1 to 10, so it still needs the whole 0.1 s: five more
  // frames, ending at frame 15.
  Frames(5);
  EXPECT_EQ(r->marks, (std::vector<int>{0, 5, 15}));
}

TEST_F(CoreRoutines, FrameWaitsAndNestedRoutines) {
  r->StartRoutine(r->Outer());
  // Frames resumes in frames 1 and 2 and ends there; Outer goes on one frame later, hence -3.
  Frames(4);
  EXPECT_EQ(r->marks, (std::vector<int>{1, 2, -3}));
}

TEST_F(CoreRoutines, StopEndsRoutinesAndOwnerDeactivationToo) {
  RoutineHandle h = r->StartRoutine(r->Forever());
  Frames(3);
  EXPECT_EQ(r->marks.size(), 3u);
  r->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  Frames(3);
  EXPECT_EQ(r->marks.size(), 3u);

  h = r->StartRoutine(r->Forever());
  // Deactivating the owner ends the routine rather than suspending it, so activating it again adds
  // no marks and the size stays at 3.
  r->gameObject->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  r->gameObject->SetActive(true);
  Frames(2);
  EXPECT_EQ(r->marks.size(), 3u);

  r->marks.clear();
  r->StartRoutine(r->StopsItself());
  Frames(3);
  EXPECT_EQ(r->marks, (std::vector<int>{99}));
}

TEST_F(CoreRoutines, RoutineEndsWithItsOwner) {
  RoutineHandle h = r->StartRoutine(r->Forever());
  Destroy(r->gameObject);
  Frames(2);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(CoreRoutines, StartOnInactiveObjectIsRefused) {
  r->gameObject->SetActive(false);
  LogCapture log;
  RoutineHandle h = r->StartRoutine(r->Forever());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is inactive"));
}

TEST_F(CoreRoutines, DelayedCallsByName) {
  int once = 0, repeated = 0, named = 0;
  // Binds the name to a callback, so that Invoke can later be given the name alone.
  r->DefineMethod("CheckWin", [&] { ++named; });
  r->Invoke("UpdateSequins", 0.1f, [&] { ++once; });
  r->InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++repeated; });
  r->Invoke("CheckWin", 0.05f);
  EXPECT_TRUE(r->IsInvoking("UpdateSequins"));
  Frames(5);  // 0.1 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(named, 1);
  EXPECT_FALSE(r->IsInvoking("UpdateSequins"));
  EXPECT_EQ(repeated, 2);  // at 0.0 and 0.1
  Time::timeScale = 0.0f;
  Frames(20);
  EXPECT_EQ(repeated, 2);
  // The scale is back at 1 before the cancel, so a count that stays at 2 is due to CancelInvoke
  // and not to stopped time.
  Time::timeScale = 1.0f;
  r->CancelInvoke("Tick");
  Frames(20);
  EXPECT_EQ(repeated, 2);
  EXPECT_FALSE(r->IsInvoking());

  LogCapture log;
  r->Invoke("Missing", 0.0f);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
}

class Stepper : public Component {
 public:
  int fixed = 0;

 protected:
  void FixedUpdate() override { ++fixed; }
};

TEST_F(CoreRoutines, FixedStepsFollowFixedDeltaAndTimeScale) {
  auto* s = GameObject::Create("s")->AddComponent<Stepper>();
  Time::fixedDeltaTime = 0.005f;
  engine.StepFrames(10, 0.02f);  // 0.2 s of game time
  // 0.2 / 0.005 gives 40 steps; one either way is allowed, since summed float times can land just
  // short of a step.
  EXPECT_NEAR(s->fixed, 40, 1);
  Time::timeScale = 0.0f;
  int before = s->fixed;
  engine.StepFrames(10, 0.02f);
  EXPECT_EQ(s->fixed, before);
}

TEST_F(CoreRoutines, EnginePauseHoldsScaledTimeButNotRealTime) {
  auto* s = GameObject::Create("s")->AddComponent<Stepper>();
  r->StartRoutine(r->Scaled());
  r->StartRoutine(r->Real());
  engine.SetPaused(true);
  Frames(10);
  EXPECT_EQ(s->fixed, 0);
  EXPECT_EQ(Time::time, 0.0f);
  EXPECT_EQ(r->marks, (std::vector<int>{0, 5}));  // only the real-time wait ended
  EXPECT_EQ(Time::timeScale, 1.0f);                // the game's own scale is untouched
  engine.SetPaused(false);
  Frames(5);
  EXPECT_EQ(r->marks.size(), 3u);
  EXPECT_GT(s->fixed, 0);
}

TEST(CoreScenes, LoadsDestroyNonSurvivorsAndReportAsyncProgress) {
  Engine engine;
  int builtA = 0, builtB = 0;
  SceneManager::RegisterScene("A", [&] {
    ++builtA;
    GameObject::Create("fromA");
  });
  SceneManager::RegisterScene("B", [&] {
    ++builtB;
    GameObject::Create("fromB");
  });
  ASSERT_TRUE(SceneManager::LoadNow("A"));
  GameObject* keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  auto op = SceneManager::LoadSceneAsync("B");
  ASSERT_TRUE(op);
  EXPECT_TRUE(SceneManager::IsLoading());
  // The load needs two steps: after the first it reports some progress but is not done, after the
  // second B is active and fromA is gone. keeper survives because of DontDestroyOnLoad.
  engine.Step(0.02f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_GT(op->Progress(), 0.0f);
  engine.Step(0.02f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(SceneManager::IsLoading());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
  EXPECT_EQ(GameObject::Find("fromA"), nullptr);
  EXPECT_NE(GameObject::Find("fromB"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);

  LogCapture log;
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

}  // namespace
