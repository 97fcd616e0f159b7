// One drag event on the sequin board: the sweeps into the physics scene, the posing of every
// sequin hit and their side checks. The board is the real one (both layers of the default board,
// 1,440 pieces, plus the fine board of 800 hidden beside it).
#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_setup.h"
#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics3d/physics.h"
#include "platform/render/camera.h"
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

}  // namespace

BENCHMARK_MAIN();
