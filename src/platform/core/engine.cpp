/*
 * Runs the game frame by frame: Step advances the shared Time values, then alternates hook phases
 * with the world's own passes in a fixed order. Constructing an Engine makes its world current and
 * resets the clock and the scene manager, which are global; the destructor puts the earlier world
 * back.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace platform {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() {
  previousWorld = World::Current();
  World::SetCurrent(&world);
  currentEngine = this;
  Time::Reset();
  SceneManager::Reset();
}

Engine::~Engine() {
  world.Clear();
  SceneManager::Reset();
  World::SetCurrent(previousWorld == &world ? nullptr : previousWorld);
  if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

int Engine::AddHook(EnginePhase phase, std::function<void()> fn, int order) {
  int id = nextHookId++;
  hooks.push_back(Hook{id, phase, order, std::move(fn)});
  // Stable, so hooks with equal phase and order run in the order they were added.
  std::stable_sort(hooks.begin(), hooks.end(), [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  return id;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(EnginePhase phase) {
  // A hook may add or remove hooks: run copies of the ones present now. RunHooks does not
  // nest (phases run one after another), so one scratch list serves every phase.
  running.clear();
  for (auto& h : hooks)
    if (h.phase == phase) running.push_back(h.fn);
  for (auto& fn : running) fn();
}

void Engine::Step(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  // With timeScale 1 and the default limit, a 0.5 s stall gives deltaTime 1/3 but
  // unscaledDeltaTime 0.5.
  float clamped = std::min(dt, maximumDeltaTime);
  float scale = paused ? 0.0f : Time::timeScale;
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = clamped * scale;
  // Summed in double and then narrowed to float, so rounding does not pile up over a long run.
  Time::timeExact += static_cast<double>(clamped) * scale;
  Time::unscaledTimeExact += dt;
  Time::time = static_cast<float>(Time::timeExact);
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeExact);
  Time::realtimeSinceStartup += dt;
  ++Time::frameCount;

  RunHooks(EnginePhase::FrameStart);
  world.RunStarts();

  fixedAccumulator += Time::deltaTime;
  // The floor keeps the loop below finite when fixedDeltaTime is zero or negative.
  float fixed = std::max(Time::fixedDeltaTime, 1e-4f);
  // If fixed is 0.02, a deltaTime of 0.05 runs two steps and carries 0.01 into the next frame. The
  // 1e-6 lets a sum that rounding left just short count as a full step; the tiny negative
  // remainder is zeroed after the loop.
  while (fixedAccumulator + 1e-6f >= fixed) {
    fixedAccumulator -= fixed;
    Time::inFixedTimeStep = true;
    Time::fixedTime += fixed;
    world.RunFixedUpdate();
    RunHooks(EnginePhase::FixedStep);
    Time::inFixedTimeStep = false;
    world.RunStarts();
  }
  if (fixedAccumulator < 0.0f) fixedAccumulator = 0.0f;

  RunHooks(EnginePhase::BeforeUpdate);
  world.RunUpdate();
  world.RunRoutines();
  world.RunLateUpdate();
  RunHooks(EnginePhase::Render);
  world.RunEndOfFrame();
  SceneManager::ProcessLoads();
  world.RunDestroys();
  RunHooks(EnginePhase::FrameEnd);
}

void Engine::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested; ++i) Step(dt);
}

void Engine::RequestQuit(int status) {
  quitRequested = true;
  exitStatus = status;
}

}  // namespace platform
