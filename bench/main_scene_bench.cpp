// Whole frames of the real game, headless: the scene "Main" on its play screen with five fingers
// stroking the board (input, shell, board sweeps and poses, sounds, interface and the offscreen
// render of the frame), the draw lists of that frame alone, and the title menu standing still.
// Also the cold start of the binary to its first interactive frame.
//
// Wall times swing with whatever else the machine runs (the software rasteriser's threads want
// every core), so the five-finger frame also reports the main thread's own CPU time, split the
// same way as the wall time: that is the figure to compare between builds on a busy machine.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"
#include "scenes/scenes.h"
#include "shell/game.h"

namespace {

std::string TempData(const char* name) {
  std::string leaf = "paillette-bench-";
  leaf += name;
  auto dir = std::filesystem::temp_directory_path() / leaf;
  std::filesystem::remove_all(dir);
  return dir.string();
}

// CPU time of the calling thread, in seconds.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::unique_ptr<platform::Application> OpenGame() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("EGL_PLATFORM", "surfaceless", 0);
  platform::AppOptions options;
  options.headless = true;
  options.dataDir = TempData("frame");
  {
    // A new player is asked about adverts first, over whatever screen is up; this one has
    // answered, so the frames measured are the game's.
    std::filesystem::create_directories(options.dataDir);
    auto store = platform::PrefsStore::Open(std::filesystem::path(options.dataDir) / platform::Prefs::FileName);
    store->SetInt("AdsConsentAsked", 1);
    store->Flush();
  }
  options.seed = 5;
  platform::Application::SetSceneRegistrar(scenes::RegisterAll);
  auto app = std::make_unique<platform::Application>(options);
  if (!app->Open()) return nullptr;
  for (int i = 0; i < 5; ++i) app->Step();
  return app;
}

// The play screen of the default pair with five fingers down on the board.
std::unique_ptr<platform::Application> OpenPlayScreen() {
  auto app = OpenGame();
  if (!app) return nullptr;
  shell::Game* game = shell::Game::I.Get();
  game->ShowMenu(false);
  game->SMain();
  game->ShowGame(true);
  for (int i = 0; i < 5; ++i) app->Step();
  // The paced advert comes with the first picture chosen and lies over the board, taking the
  // fingers: closed as the player would, or the frames measured would be the advert's.
  for (int i = 0; i < 300 && platform::AdNetwork::IsFullscreenAdShowing(); ++i) {
    platform::AdNetwork::ScriptClose();
    app->Step();
  }
  if (platform::AdNetwork::IsFullscreenAdShowing()) return nullptr;

  const float w = static_cast<float>(platform::Screen::width), h = static_cast<float>(platform::Screen::height);
  for (int f = 0; f < 5; ++f)
    platform::InputSystem::InjectPointer(f + 1, platform::PointerPhase::Down, {w * (0.15f + 0.17f * f), h * 0.2f});
  app->Step();
  return app;
}

// Each finger sweeps up and down the board, a sixth of its height a second at 60 frames.
void MoveFingers(int frame) {
  const float w = static_cast<float>(platform::Screen::width), h = static_cast<float>(platform::Screen::height);
  float phase = static_cast<float>(frame) * 0.05f;
  for (int f = 0; f < 5; ++f) {
    float y = h * (0.5f + 0.35f * std::sin(phase + static_cast<float>(f)));
    platform::InputSystem::InjectPointer(f + 1, platform::PointerPhase::Move, {w * (0.15f + 0.17f * f), y});
  }
}

void LiftFingers(platform::Application& app) {
  for (int f = 0; f < 5; ++f) platform::InputSystem::InjectPointer(f + 1, platform::PointerPhase::Up, {0.0f, 0.0f});
  app.Step();
}

void BM_MainPlayFiveFingers(benchmark::State& state) {
  auto app = OpenPlayScreen();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  // The rendering phase (draw lists, GL submission and, on this machine's software GL, the
  // rasterising itself) is timed apart from the rest of the frame, the game's own work.
  using clock = std::chrono::steady_clock;
  clock::time_point renderStart;
  double renderCpuStart = 0.0;
  double renderSeconds = 0.0, renderCpuSeconds = 0.0;
  platform::Engine& engine = app->GetEngine();
  int startHook = engine.AddHook(platform::EnginePhase::Render, [&] {
    renderStart = clock::now();
    renderCpuStart = ThreadSeconds();
  }, -1000000000);
  int endHook = engine.AddHook(platform::EnginePhase::FrameEnd, [&] {
    renderSeconds += std::chrono::duration<double>(clock::now() - renderStart).count();
    renderCpuSeconds += ThreadSeconds() - renderCpuStart;
  }, 1000000000);
  int frame = 0;
  platform::RenderSystem* render = platform::RenderSystem::Current();
  double listsBegin = render ? render->DrawListCpuSeconds() : 0.0;
  auto begin = clock::now();
  double cpuBegin = ThreadSeconds();
  for (auto _ : state) {
    MoveFingers(frame++);
    app->Step();
  }
  double total = std::chrono::duration<double>(clock::now() - begin).count();
  double cpuTotal = ThreadSeconds() - cpuBegin;
  double listsCpu = render ? render->DrawListCpuSeconds() - listsBegin : 0.0;
  engine.RemoveHook(startHook);
  engine.RemoveHook(endHook);
  double frames = static_cast<double>(state.iterations());
  state.counters["render_ms"] = renderSeconds / frames * 1e3;
  state.counters["game_ms"] = (total - renderSeconds) / frames * 1e3;
  state.counters["render_cpu_ms"] = renderCpuSeconds / frames * 1e3;
  state.counters["game_cpu_ms"] = (cpuTotal - renderCpuSeconds) / frames * 1e3;
  // The draw lists are built in the rendering phase; with the game's own work they are what
  // the main thread spends on a frame before GL.
  state.counters["drawlist_cpu_ms"] = listsCpu / frames * 1e3;
  state.counters["game_and_lists_cpu_ms"] = (cpuTotal - renderCpuSeconds + listsCpu) / frames * 1e3;
  LiftFingers(*app);
}
BENCHMARK(BM_MainPlayFiveFingers)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly();

// The draw lists of the same frames alone (culling, sorting, batching, the shared geometry):
// the CPU half of rendering, without GL, timed as the main thread's CPU time of the build
// inside each frame (building again after the frame would find every cache warm).
void BM_MainPlayFiveFingersDrawLists(benchmark::State& state) {
  auto app = OpenPlayScreen();
  platform::RenderSystem* render = platform::RenderSystem::Current();
  if (!app || !render) {
    state.SkipWithError("the game did not start");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    MoveFingers(frame++);
    double begin = render->DrawListCpuSeconds();
    app->Step();
    state.SetIterationTime(render->DrawListCpuSeconds() - begin);
  }
  std::size_t visible = 0;
  for (const platform::DrawList& list : render->LastDrawLists()) visible += list.visible;
  state.counters["visible"] = static_cast<double>(visible);
  LiftFingers(*app);
}
BENCHMARK(BM_MainPlayFiveFingersDrawLists)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly();

// Frames of a still title menu: the game's work, the draw lists and the fingerprint that finds
// nothing changed; the frames are neither drawn nor shown.
void BM_MainTitleStill(benchmark::State& state) {
  auto app = OpenGame();
  platform::RenderSystem* render = platform::RenderSystem::Current();
  if (!app || !render) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (int i = 0; i < 60; ++i) app->Step();  // let the menu settle
  std::uint64_t drawn = render->FramesDrawn();
  for (auto _ : state) app->Step();
  state.counters["drawn_share"] = static_cast<double>(render->FramesDrawn() - drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MainTitleStill)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The binary from exec to the end of its first frame of the title menu, headless.
void BM_ColdStart(benchmark::State& state) {
  std::string data = TempData("start");
  std::string script = data + "-script.txt";
  std::FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("frames 1\n", f);
  std::fclose(f);
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless ";
  cmd += PAILLETTE_BINARY;
  cmd += " --headless --data-dir ";
  cmd += data;
  cmd += " --script ";
  cmd += script;
  cmd += " >/dev/null 2>&1";
  for (auto _ : state) {
    int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game failed");
      return;
    }
  }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
