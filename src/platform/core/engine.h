#pragma once
// The frame loop. Step(dt) runs one frame: starts, fixed steps, update, routines, late update,
// render hooks, end-of-frame routines, scene loads, destruction and the frame-end hooks (the
// preference store commits there). Subsystems (input, physics, rendering, audio) plug in
// through phase hooks, so this layer depends on none of them.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/world.h"

namespace platform {

enum class EnginePhase {
  FrameStart,   // input and device state for the new frame
  FixedStep,    // after the components' FixedUpdate, once per fixed step (physics)
  BeforeUpdate,
  Render,       // after LateUpdate
  FrameEnd,     // after destruction; durable writes
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  World& GetWorld() { return world; }

  // Runs one frame with dt real seconds.
  void Step(float dt);
  void StepFrames(int frames, float dt = 1.0f / 60.0f);

  // Hooks run in ascending order within a phase.
  int AddHook(EnginePhase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(int id);

  // While paused (the window lost focus or was minimised) scaled time stands still and no
  // fixed step runs; unscaled time, routines waiting real seconds and rendering go on. This
  // is separate from Time::timeScale, which belongs to the game.
  void SetPaused(bool value) { paused = value; }
  bool Paused() const { return paused; }

  void RequestQuit(int status = 0);
  bool QuitRequested() const { return quitRequested; }
  int ExitStatus() const { return exitStatus; }

  // Longest frame the game sees; a stall does not make physics run away.
  float maximumDeltaTime = 1.0f / 3.0f;

 private:
  struct Hook {
    int id;
    EnginePhase phase;
    int order;
    std::function<void()> fn;
  };
  void RunHooks(EnginePhase phase);

  World world;
  World* previousWorld = nullptr;
  std::vector<Hook> hooks;
  // Reused by RunHooks, so a frame allocates nothing here (hooks capture little).
  std::vector<std::function<void()>> running;
  int nextHookId = 1;
  float fixedAccumulator = 0.0f;
  bool quitRequested = false;
  bool paused = false;
  int exitStatus = 0;
};

}  // namespace platform
