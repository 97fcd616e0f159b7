// The symmetry puzzle's recurring work on the real fine board (800 sequins): the win check
// that runs every second (counting the turned sequins of both lists), the level container's
// fit over the board that runs every frame, and the sorting of the board for a new level.
#include <benchmark/benchmark.h>

#include "board/board_setup.h"
#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "puzzles/symmetry/board_frame.h"
#include "puzzles/symmetry/symmetry.h"

namespace {

// A complete puzzle scene built once in the constructor. The engine is the first member, so it
// exists before any object is created and is destroyed after the other members; the two pointers
// are borrowed from the scene.
struct Puzzle {
  platform::Engine engine;
  puzzles::Symmetry* symmetry = nullptr;
  puzzles::BoardFrame* frame = nullptr;

  Puzzle() {
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    platform::Prefs::Use(nullptr);
    platform::Prefs::SetInt("Training", 1);
    platform::Prefs::SetInt("LevelNumber", 3);
    auto* camera = platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    auto* ui = platform::GameObject::Create("UI");
    ui->AddComponent<platform::UIRoot>();
    // The rectangle sits under the UI root because BoardSetup::Build searches upwards from it for
    // the root that will hold the board's corner point.
    auto* rect = platform::GameObject::Create("Touch", &ui->transform)->AddComponent<platform::Widget>();
    rect->AnchorStretch();
    board::BoardSetup::Build(camera, rect);
    auto* levels = platform::GameObject::Create("Levels", &ui->transform);
    frame = levels->AddComponent<puzzles::BoardFrame>();
    frame->boardCamera = camera;
    auto* go = platform::GameObject::Create("Symmetry");
    // The object stays inactive while its fields are filled, so the component does not wake with
    // the level count, camera or container unset.
    go->SetActive(false);
    symmetry = go->AddComponent<puzzles::Symmetry>();
    symmetry->maxLvlCount = puzzles::Symmetry::CountLevels(symmetry->locationsPath, symmetry->itemPrefix);
    symmetry->mainCam = camera;
    symmetry->lvlContainer = levels;
    go->SetActive(true);
    // 150 frames of 1/60 s make 2.5 s, past both marks, so the two lists are filled before timing
    // begins.
    engine.StepFrames(150, 1.0f / 60.0f);  // sorted after 1 s, checked after 2 s
  }
};

// Built on the first call and shared by the three benchmarks, so the costly setup runs once and
// outside their timed loops. State left by one benchmark is seen by the next.
Puzzle& Shared() {
  static Puzzle p;
  return p;
}

void BM_SymmetryWinCount(benchmark::State& state) {
  Puzzle& p = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(p.symmetry->Count());
  state.counters["must_turn"] = static_cast<double>(p.symmetry->sequinsRotate.size());
  state.counters["must_stay"] = static_cast<double>(p.symmetry->sequinsNoRotate.size());
}
BENCHMARK(BM_SymmetryWinCount);

void BM_SymmetryFrameFit(benchmark::State& state) {
  Puzzle& p = Shared();
  // Calls the fit directly, which keeps the rest of an engine frame out of the figure.
  for (auto _ : state) p.frame->Fit();
}
BENCHMARK(BM_SymmetryFrameFit);

void BM_SymmetrySortBoard(benchmark::State& state) {
  Puzzle& p = Shared();
  for (auto _ : state) {
    // Emptying both lists first makes each pass sort into empty lists, and the last pass leaves
    // them filled again for other users of the shared puzzle.
    p.symmetry->sequinsRotate.clear();
    p.symmetry->sequinsNoRotate.clear();
    p.symmetry->UpdateSequins();
  }
}
BENCHMARK(BM_SymmetrySortBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
