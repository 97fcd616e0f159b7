#include "platform/app/application.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <SDL.h>

#include "platform/app/ad_commands.h"
#include "platform/app/media_commands.h"
#include "platform/app/ui_commands.h"
#include "platform/app/web_commands.h"
#include "platform/web/web_request.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/vibration.h"
#include "platform/input/input_system.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/store/clock.h"
#include "platform/resources/data_folder_tidy.h"
#include "platform/store/data_folder.h"
#include "platform/store/date_time.h"
#include "platform/store/device_language.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/video/video_player.h"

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
  Log::OpenFile(Log::DefaultFile());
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
  TidyDataFolder();  // stale temporaries of interrupted writes go; the folder's size is logged

  Device::SetHeadless(options.headless);
  // Stepped runs show the video pictures their clock asks for, whatever the decoder's pace.
  VideoPlayer::syncToClock = options.headless || !options.script.empty();
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return false;
  }
  sdlStarted = true;
  // Headless runs never touch a sound card; windowed ones fall back to silence by themselves.
  AudioSystem::Initialize(options.headless);

  DisplaySettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  settings.headless = options.headless;
  display = Display::Create(settings);
  if (!display) {
    std::fprintf(stderr, "no OpenGL context could be created (see the log)\n");
    return false;
  }

  engine = std::make_unique<Engine>();
  InputSystem::Install(*engine);
  InputSystem::SetScreenSize(display->PixelWidth(), display->PixelHeight(), display->PixelsPerPoint());
  AudioSystem::Install(*engine);
  renderer = std::make_unique<RenderSystem>(display.get());
  renderer->Attach(*engine);
  // The device clock follows the frames' unscaled time, so a paused game still sees time pass.
  engine->AddHook(EnginePhase::FrameStart, [] { Clock::Advance(Time::unscaledDeltaTime); },
                  InputSystem::kHookOrder - 200);
  // The frame's changes go to the store's writer thread; they are in the file within 50 ms. A
  // scene change waits for them, as do focus loss and the exit.
  engine->AddHook(EnginePhase::FrameEnd, [] { Prefs::EndFrame(); }, 1000);
  sceneFlush = SceneManager::sceneLoaded.Add([](const std::string&) { Prefs::Flush(); });

  if (!options.script.empty()) {
    script = std::make_unique<ScriptRunner>();
    RegisterMediaCommands(*script);
    RegisterUiCommands(*script);
    RegisterAdCommands(*script);
    RegisterWebCommands(*script);
    script->screenSize = [this] {
      return Vector2(static_cast<float>(display->PixelWidth()), static_cast<float>(display->PixelHeight()));
    };
    if (!script->LoadFile(options.script)) return false;
    // Before the input hook, so what a command injects is seen in the same frame.
    engine->AddHook(EnginePhase::FrameStart, [this] {
      if (script && !script->Tick()) engine->RequestQuit(script->ExitStatus());
    }, InputSystem::kHookOrder - 100);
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
  SceneManager::sceneLoaded.Remove(sceneFlush);
  if (renderer) renderer->Detach();
  engine.reset();
  renderer.reset();
  display.reset();
  // A request still waiting on a slow server is ended rather than waited for.
  WebRequest::Shutdown();
  Prefs::Close();
  if (sdlStarted) {
    AudioSystem::Shutdown();
    Vibration::Shutdown();
    SDL_Quit();
    sdlStarted = false;
  }
  Log::SetFile("");
}

void Application::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        engine->RequestQuit(0);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        // A phone may end a game in the background without a word.
        Prefs::Flush();
        break;
      case SDL_WINDOWEVENT: {
        display->OnWindowEvent(event.window);
        auto e = event.window.event;
        if (e == SDL_WINDOWEVENT_FOCUS_LOST || e == SDL_WINDOWEVENT_MINIMIZED) {
          Prefs::Flush();
          engine->SetPaused(true);
          AudioSystem::SetPaused(true);
        } else if (e == SDL_WINDOWEVENT_FOCUS_GAINED || e == SDL_WINDOWEVENT_RESTORED) {
          engine->SetPaused(false);
          AudioSystem::SetPaused(false);
        }
        if (e == SDL_WINDOWEVENT_SIZE_CHANGED || e == SDL_WINDOWEVENT_RESIZED)
          InputSystem::SetScreenSize(display->PixelWidth(), display->PixelHeight(), display->PixelsPerPoint());
        InputSystem::HandleEvent(event);
        break;
      }
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) display->ToggleFullscreen();
        idleSeconds = 0.0;
        InputSystem::HandleEvent(event);
        break;
      default:
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
            event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERDOWN ||
            event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP || event.type == SDL_KEYUP ||
            event.type == SDL_TEXTINPUT || event.type == SDL_MOUSEWHEEL)
          idleSeconds = 0.0;
        InputSystem::HandleEvent(event);
        break;
    }
  }
}

bool Application::Frame(float dt) {
  PumpEvents();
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
    // The loop paces itself (there is no vsync under some servers): 60 frames a second while
    // the picture changes. A frame that changed nothing is neither drawn nor shown, and the
    // loop then sleeps until input arrives or a fifteenth of a second has passed, so timers,
    // routines and tweens still start on time while a still screen costs next to nothing.
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (true) {
      auto now = clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      idleSeconds += dt;
      // A scripted run steps the same fixed frames in a window as headless, so a script gives
      // the same result (and the same screenshots) both ways; the wall clock only paces it.
      if (!Frame(script ? options.frameTime : dt)) break;
      ++frames;
      if (!script && options.maxFrames > 0 && frames >= options.maxFrames) break;
      bool still = !renderer->DrewLastFrame();
      auto budget = std::chrono::microseconds(engine->Paused() ? 100000 : still ? 66667 : 16667);
      auto spent = clock::now() - now;
      if (spent >= budget) continue;
      auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent);
      if (still || engine->Paused())
        SDL_WaitEventTimeout(nullptr, static_cast<int>(rest.count()));  // input ends the wait
      else
        std::this_thread::sleep_for(budget - spent);
    }
  }
  int status = engine->ExitStatus();
  Log::Info("Paillette stopping");
  Shutdown();
  return status;
}

}  // namespace platform
