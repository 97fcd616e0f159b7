// Colours by numbers on the default board, without drawing: a real engine, the real board and
// the mode on the richest shipped picture.
//   BM_CbnPrepare      a start: sampling the picture at every sequin, numbering its colours,
//                      the number labels and the palette (the mode made afresh each time)
//   BM_CbnSlideFrame   one 60 Hz frame with a finger sliding: the ray under the finger, the
//                      colouring of a sequin, the progress keys, the camera clamp
//   BM_CbnPinchFrame   one frame of a two-finger pinch: zoom, pan, clamp
//   BM_CbnDrawList     the draw list of the numbered board (faces and every number label) as
//                      the camera pans and zooms, on the CPU
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "board/board_setup.h"
#include "board/sequins_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "puzzles/colors_by_numbers/colors_by_numbers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRichPicture = 28;

platform::PointerEventData Pointer(int id, platform::Vector2 p) {
  platform::PointerEventData e;
  e.pointerId = id;
  e.position = p;
  return e;
}

struct Run {
  Run() {
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    platform::DataFolder::SetRoot(std::filesystem::temp_directory_path() / "paillette-cbn-bench");
    platform::Prefs::Open(std::filesystem::temp_directory_path() / "paillette-cbn-bench" / "prefs.sqlite");
    platform::Prefs::SetInt(cbn::ColorsByNumbers::kIndexKey, kRichPicture);
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    engine = std::make_unique<platform::Engine>();
    camera = platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    board::BoardSetup::Build(camera, nullptr);
    controller = board::SequinsController::I.Get();
    engine->Step(kFrame);
  }
  ~Run() {
    engine.reset();
    platform::Prefs::Close();
    platform::Resources::ClearCache();
    platform::Time::Reset();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "paillette-cbn-bench");
  }
  cbn::ColorsByNumbers* Open() {
    platform::GameObject* holder = platform::GameObject::Create("ColorsByNumbers");
    holder->SetActive(false);
    auto* mode = holder->AddComponent<cbn::ColorsByNumbers>();
    mode->mainCam = camera;
    mode->numbersRoot = platform::GameObject::Create("Numbers");
    holder->SetActive(true);
    engine->Step(kFrame);
    return mode;
  }
  std::unique_ptr<platform::Engine> engine;
  platform::Camera* camera = nullptr;
  board::SequinsController* controller = nullptr;
};

void BM_CbnPrepare(benchmark::State& state) {
  Run run;
  for (auto _ : state) {
    cbn::ColorsByNumbers* mode = run.Open();
    benchmark::DoNotOptimize(mode->ColourableCount());
    state.PauseTiming();
    platform::Destroy(mode->numbersRoot.Get());
    platform::Destroy(mode->gameObject);
    run.engine->Step(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CbnPrepare)->Unit(benchmark::kMillisecond);

void BM_CbnSlideFrame(benchmark::State& state) {
  Run run;
  cbn::ColorsByNumbers* mode = run.Open();
  const platform::Vector2 centre{540.0f, 960.0f};
  run.controller->OnPointerDown(Pointer(0, centre));
  run.engine->StepFrames(8, kFrame);  // still: the touch colours by sliding
  int k = 0;
  for (auto _ : state) {
    // Back and forth across the picture; each choice of colour matches some of the sequins.
    const float t = static_cast<float>(k++ % 240) / 240.0f;
    mode->SetCurrent(mode->colors[static_cast<std::size_t>(k / 240) % mode->colors.size()],
                     static_cast<int>(static_cast<std::size_t>(k / 240) % mode->colors.size()) + 1);
    run.controller->OnDrag(Pointer(0, {200.0f + 680.0f * t, 700.0f + 500.0f * std::sin(t * 6.28f)}));
    run.engine->Step(kFrame);
  }
  state.counters["coloured"] = mode->counterSuccess;
}
BENCHMARK(BM_CbnSlideFrame)->Unit(benchmark::kMicrosecond);

void BM_CbnPinchFrame(benchmark::State& state) {
  Run run;
  run.Open();
  const platform::Vector2 centre{540.0f, 960.0f};
  run.controller->OnPointerDown(Pointer(0, centre - platform::Vector2{100.0f, 0.0f}));
  run.controller->OnPointerDown(Pointer(1, centre + platform::Vector2{100.0f, 0.0f}));
  int k = 0;
  for (auto _ : state) {
    const float spread = 100.0f + 80.0f * std::sin(static_cast<float>(k++) * 0.05f);
    run.controller->OnDrag(Pointer(0, centre - platform::Vector2{spread, 0.0f}));
    run.controller->OnDrag(Pointer(1, centre + platform::Vector2{spread, 10.0f}));
    run.engine->Step(kFrame);
  }
}
BENCHMARK(BM_CbnPinchFrame)->Unit(benchmark::kMicrosecond);

void BM_CbnDrawList(benchmark::State& state) {
  Run run;
  cbn::ColorsByNumbers* mode = run.Open();
  platform::DrawListBuilder builder;
  platform::DrawList list;
  int k = 0;
  for (auto _ : state) {
    // A new view every frame, as while panning and zooming.
    const float t = static_cast<float>(k++) * 0.02f;
    run.camera->orthographicSize = 2.0f + std::sin(t);
    auto p = run.camera->transform->Position();
    run.camera->transform->SetPosition({std::sin(t * 0.7f), std::cos(t * 0.3f), p.z});
    list.Clear();
    builder.Build(run.camera->MakeView(), list);
    benchmark::DoNotOptimize(list.batches.size());
  }
  state.counters["labels"] = mode->ColourableCount();
  state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_CbnDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
