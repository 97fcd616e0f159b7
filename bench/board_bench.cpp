// One drag event on the sequin board: the sweeps into the physics scene, the posing of every
// sequin hit and their side checks. The board is the real one (both layers of the default board,
// 1,440 pieces, plus the fine board of 800 hidden beside it). Also whole frames of the board
// drawn offscreen at 540 x 960 (llvmpipe here), still and with five fingers stroking, drawn by
// its instanced renderer or, for comparison, by one renderer per face and shadow.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "board/board_setup.h"
#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics3d/physics.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/instanced_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace {

using platform::Vector2;
using platform::Vector3;

struct Board {
  platform::Engine engine;
  platform::Camera* camera = nullptr;
  board::BoardObjects objects;

  Board() {
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    auto* cam = platform::GameObject::Create("Main Camera");
    camera = cam->AddComponent<platform::Camera>();
    auto* ui = platform::GameObject::Create("UI");
    ui->AddComponent<platform::UIRoot>();
    auto* rect = platform::GameObject::Create("Touch", &ui->transform)->AddComponent<platform::Widget>();
    rect->AnchorStretch();
    objects = board::BoardSetup::Build(camera, rect);
    engine.Step(1.0f / 60.0f);
  }
  Vector2 Screen(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static platform::PointerEventData Pointer(Vector2 at) {
    platform::PointerEventData e;
    e.position = at;
    return e;
  }
};

// Alternates the finger between two board points `travel` apart vertically, so every event
// strokes (up, then down) with the same rule.
void RunDrags(benchmark::State& state, Board& b, float travel) {
  auto* c = b.objects.controller;
  Vector2 low = b.Screen({0.1f, -travel * 0.5f, 0.0f}), high = b.Screen({0.1f, travel * 0.5f, 0.0f});
  c->OnPointerDown(Board::Pointer(low));
  bool up = true;
  std::size_t events = 0;
  for (auto _ : state) {
    c->OnDrag(Board::Pointer(up ? high : low));
    up = !up;
    ++events;
  }
  c->OnPointerUp(Board::Pointer(low));
  state.SetItemsProcessed(static_cast<std::int64_t>(events));
}

// One engine and one board for every benchmark: the board is a survivor, so a second engine
// would find the first one's board and build none of its own.
Board& Shared(bool fine) {
  static Board* b = new Board();
  auto* seg = b->objects.segmenting;
  auto want = fine ? board::Segmenting::Pattern::mini : board::Segmenting::Pattern::def;
  if (seg->patternBuf != want) {
    seg->pattern = want;
    seg->Change();
    b->objects.controller->mini = fine;
    b->engine.Step(1.0f / 60.0f);
  }
  return *b;
}

void BM_FastStrokeDefaultBoard(benchmark::State& state) {
  RunDrags(state, Shared(false), 1.2f);  // > 0.3: five sub-steps of three sweeps
}
BENCHMARK(BM_FastStrokeDefaultBoard);

void BM_SlowStrokeDefaultBoard(benchmark::State& state) {
  RunDrags(state, Shared(false), 0.1f);  // three sweeps
}
BENCHMARK(BM_SlowStrokeDefaultBoard);

void BM_FineBoard(benchmark::State& state) {
  RunDrags(state, Shared(true), 0.1f);  // one sweep
}
BENCHMARK(BM_FineBoard);

// The per-frame part a stroke adds: the physics queries see the posed sequins only after the
// collider poses are synced, once per frame.
void BM_FrameSyncAfterFastStroke(benchmark::State& state) {
  Board* b = &Shared(false);
  auto* c = b->objects.controller;
  Vector2 low = b->Screen({0.1f, -0.6f, 0.0f}), high = b->Screen({0.1f, 0.6f, 0.0f});
  c->OnPointerDown(Board::Pointer(low));
  bool up = true;
  for (auto _ : state) {
    state.PauseTiming();
    c->OnDrag(Board::Pointer(up ? high : low));
    up = !up;
    state.ResumeTiming();
    platform::Physics::SyncTransforms();
  }
  c->OnPointerUp(Board::Pointer(low));
}
BENCHMARK(BM_FrameSyncAfterFastStroke);

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Draws the boards with their instanced renderers, or with a renderer per face and shadow.
void DrawInstanced(Board& b, bool on) {
  for (platform::GameObject* root : {b.objects.def, b.objects.mini}) {
    if (auto* ir = root->GetComponent<platform::InstancedRenderer>()) ir->SetEnabled(on);
    for (auto* mr : root->GetComponentsInChildren<platform::MeshRenderer>(true)) mr->SetEnabled(!on);
  }
}

// Frames of the play board at 540 x 960: the wall time of a frame drawn and read back (one
// pixel, so the rasteriser's work is in it) and the main thread's CPU time of the frame, with
// `fingers` fingers stroking up and down the board (one drag event each per frame).
void RunBoardFrames(benchmark::State& state, bool withDisplay) {
  const bool instanced = state.range(0) != 0;
  const int fingers = static_cast<int>(state.range(1));
  Board& b = Shared(false);
  platform::DisplaySettings settings;
  settings.headless = true;
  std::unique_ptr<platform::Display> display;
  if (withDisplay) {
    display = platform::Display::Create(settings);
    if (!display) {
      state.SkipWithError("no headless GL context");
      return;
    }
  } else {
    platform::Screen::width = settings.width;
    platform::Screen::height = settings.height;
  }
  platform::RenderSystem render(display.get());
  DrawInstanced(b, instanced);
  auto* c = b.objects.controller;
  const float w = static_cast<float>(platform::Screen::width), h = static_cast<float>(platform::Screen::height);
  auto at = [&](int f, int frame) {
    float y = h * (0.5f + 0.35f * std::sin(static_cast<float>(frame) * 0.05f + static_cast<float>(f)));
    platform::PointerEventData e;
    e.pointerId = f + 1;
    e.position = {w * (0.15f + 0.17f * static_cast<float>(f)), y};
    return e;
  };
  for (int f = 0; f < fingers; ++f) c->OnPointerDown(at(f, 0));
  std::uint8_t px[4];
  int frame = 0;
  double cpu = 0.0;
  auto* boardRenderer = b.objects.def->GetComponent<platform::InstancedRenderer>();
  const std::uint64_t readBefore = boardRenderer ? boardRenderer->RecordsRead() : 0;
  for (auto _ : state) {
    double begin = ThreadSeconds();
    ++frame;
    for (int f = 0; f < fingers; ++f) c->OnDrag(at(f, frame));
    platform::Physics::SyncTransforms();
    render.RenderFrame();
    cpu += ThreadSeconds() - begin;
    if (display) display->ReadPixelsRGBA(0, 0, 1, 1, px);
    benchmark::DoNotOptimize(px);
  }
  for (int f = 0; f < fingers; ++f) c->OnPointerUp(at(f, frame));
  DrawInstanced(b, true);
  const double frames = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / frames * 1e3;
  state.counters["drawCalls"] = render.LastFrameStats().drawCalls;
  if (instanced && boardRenderer)
    state.counters["records_per_frame"] = static_cast<double>(boardRenderer->RecordsRead() - readBefore) / frames;
}
void BM_BoardFrameOffscreen(benchmark::State& state) { RunBoardFrames(state, true); }
BENCHMARK(BM_BoardFrameOffscreen)
    ->ArgsProduct({{1, 0}, {0, 5}})
    ->ArgNames({"instanced", "fingers"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The same frames without GL: the board's own per-frame CPU (strokes, collider sync, the
// draw lists and the instance records), apart from the driver and the rasteriser.
void BM_BoardFrameCpu(benchmark::State& state) { RunBoardFrames(state, false); }
BENCHMARK(BM_BoardFrameCpu)
    ->ArgsProduct({{1, 0}, {0, 5}})
    ->ArgNames({"instanced", "fingers"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
