#pragma once
// One run of the game: sets up the engine and its services from the options, loads the first
// scene and runs frames until the player, the script or the window ends it. Headless runs step
// a fixed frame time so a script gives the same result every time; windowed runs follow the
// wall clock and pace their own frames.
#include <functional>
#include <memory>

#include "platform/app/app_options.h"
#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace platform {

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();

  // The game registers its scenes here before Run.
  static void SetSceneRegistrar(std::function<void()> registrar);

  // Returns the process exit status: 0, the script's quit status, 3 for a script error,
  // 2 when the run could not start.
  int Run();

  // For benchmarks and tools that drive the game frame by frame themselves: Open sets the run
  // up (false when it cannot start), Step runs one frame of the fixed frame time (false once
  // the run wants to end). The destructor shuts down what Open started.
  bool Open() { return Start(); }
  bool Step() { return Frame(options.frameTime); }

  Engine& GetEngine() { return *engine; }
  ScriptRunner* Script() { return script.get(); }

 private:
  bool Start();
  void Shutdown();
  bool Frame(float dt);  // false once the run should end

  void PumpEvents();

  AppOptions options;
  std::unique_ptr<class Display> display;
  std::unique_ptr<class RenderSystem> renderer;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ScriptRunner> script;
  bool started = false;
  bool sdlStarted = false;
  EventHandle sceneFlush;  // flushes the preference store after each scene load
  double idleSeconds = 0.0;  // wall time since the last input; long idle lowers the frame rate
};

}  // namespace platform
