#include "platform/app/application.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/store/clock.h"
#include "platform/store/data_folder.h"
#include "platform/store/date_time.h"
#include "platform/store/device_language.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"

namespace platform {
namespace {
std::function<void()>& Registrar() {
  static std::function<void()> registrar;
  return registrar;
}
}  // namespace

void Application::SetSceneRegistrar(std::function<void()> registrar) {
  Registrar() = std::move(registrar);
}

Application::Application(AppOptions opts) : options(std::move(opts)) {}

Application::~Application() { Shutdown(); }

bool Application::Start() {
  if (!options.dataDir.empty()) DataFolder::SetRoot(options.dataDir);
  if (!DataFolder::EnsureRoot()) {
    std::fprintf(stderr, "cannot create the data folder %s\n", DataFolder::Root().c_str());
    return false;
  }
  Log::SetFile((DataFolder::Root() / "paillette.log").string());
  Log::SetKeepHistory(true);
  Log::Info("Paillette starting" + std::string(options.headless ? " (headless)" : ""));

  if (!options.lang.empty()) DeviceLanguage::SetOverride(options.lang);
  if (!options.clock.empty()) {
    auto moment = DateTime::ParseIso(options.clock);
    if (!moment) {
      std::fprintf(stderr, "--clock: '%s' is not an ISO-8601 date and time\n", options.clock.c_str());
      return false;
    }
    Clock::Set(*moment);
  } else if (options.headless) {
    // Headless runs are reproducible: without --clock they still start from a fixed moment.
    Clock::Set(DateTime(2026, 1, 1, 12, 0, 0));
  }
  if (options.seed)
    Random::Seed(*options.seed);
  else if (options.headless)
    Random::Seed(1);

  Prefs::Open(DataFolder::Root() / "prefs.sqlite");

  engine = std::make_unique<Engine>();
  // The device clock follows the frames' unscaled time, so a paused game still sees time pass.
  engine->AddHook(EnginePhase::FrameStart, [] { Clock::Advance(Time::unscaledDeltaTime); }, -1000);
  // Every change of a frame is durable by the end of that frame.
  engine->AddHook(EnginePhase::FrameEnd, [] { Prefs::Flush(); }, 1000);

  if (!options.script.empty()) {
    script = std::make_unique<ScriptRunner>();
    if (!script->LoadFile(options.script)) return false;
    engine->AddHook(EnginePhase::FrameStart, [this] {
      if (script && !script->Tick()) engine->RequestQuit(script->ExitStatus());
    }, -900);
  }

  if (auto& registrar = Registrar()) registrar();
  if (!SceneManager::HasScene(options.scene)) {
    std::fprintf(stderr, "no scene named '%s'\n", options.scene.c_str());
    Log::Error("no scene named '" + options.scene + "'");
    return false;
  }
  SceneManager::LoadNow(options.scene);
  started = true;
  return true;
}

void Application::Shutdown() {
  if (engine) engine.reset();
  Prefs::Close();
  Log::SetFile("");
}

bool Application::Frame(float dt) {
  engine->Step(dt);
  return !engine->QuitRequested();
}

int Application::Run() {
  if (!Start()) {
    int status = script && script->Finished() ? script->ExitStatus() : 2;
    Shutdown();
    return status;
  }
  int frames = 0;
  if (options.headless) {
    while (Frame(options.frameTime)) {
      ++frames;
      if (!script && options.maxFrames > 0 && frames >= options.maxFrames) break;
    }
  } else {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const auto frameBudget = std::chrono::microseconds(16667);
    while (true) {
      auto now = clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (!Frame(dt)) break;
      ++frames;
      if (!script && options.maxFrames > 0 && frames >= options.maxFrames) break;
      auto spent = clock::now() - now;
      if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
  }
  int status = engine->ExitStatus();
  Log::Info("Paillette stopping");
  Shutdown();
  return status;
}

}  // namespace platform
