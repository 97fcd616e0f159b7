// The picture quiz, headless in the real game: loading a category (its template and pictures,
// from a cold resource cache) and putting the level's picture on the board, and whole frames of
// the scene "Quiz" while a finger strokes the fine board (input, board sweeps, the quiz's
// stroke counting over every sequin, interface and the offscreen render). Compare the frame
// with BM_MainPlayFiveFingers of main_scene_bench, the Main scene's budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/segmenting.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"
#include "puzzles/quiz/quiz.h"
#include "puzzles/quiz/quiz_keys.h"
#include "puzzles/quiz/quiz_level_helper.h"
#include "scenes/scenes.h"

namespace {

std::unique_ptr<platform::Application> OpenQuiz(const char* category) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("EGL_PLATFORM", "surfaceless", 0);
  platform::AppOptions options;
  options.headless = true;
  auto dir = std::filesystem::temp_directory_path() / "paillette-bench-quiz";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  options.dataDir = dir.string();
  {
    auto store = platform::PrefsStore::Open(dir / platform::Prefs::FileName);
    store->SetInt("AdsConsentAsked", 1);
    store->SetInt("AdnetNoAds", 1);  // no advert over the board
    store->SetString("QuizMode", category);
    store->Flush();
  }
  options.scene = "Quiz";
  options.seed = 5;
  platform::Application::SetSceneRegistrar(scenes::RegisterAll);
  auto app = std::make_unique<platform::Application>(options);
  if (!app->Open()) return nullptr;
  for (int i = 0; i < 10; ++i) app->Step();
  if (!quiz::Quiz::I || !quiz::Quiz::I->ContentReady()) return nullptr;
  return app;
}

// Every category in turn, each from a cold cache: the template, its twenty-odd pictures, and
// the first level's picture set on the board's shared materials.
void BM_QuizLoadCategoryAndSetPicture(benchmark::State& state) {
  auto app = OpenQuiz("Auto");
  board::Segmenting* board = board::Segmenting::I.Get();
  if (!app || !board) {
    state.SkipWithError("the quiz did not start");
    return;
  }
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Resources::ClearCache();
    const int value = static_cast<int>(quiz::kCategories[k++ % 20]);
    state.ResumeTiming();
    platform::GameObject* object = platform::Resources::Load<platform::GameObject>(quiz::QuizKeys::CategoryPath(value));
    auto* helper = object ? object->GetComponent<quiz::QuizLevelHelper>() : nullptr;
    if (!helper || helper->currentLvlType.lvl.empty()) {
      state.SkipWithError("a category did not load");
      return;
    }
    board->SetTexture(helper->currentLvlType.lvl[0], 0, platform::Color::White());
    benchmark::DoNotOptimize(helper);
  }
}
BENCHMARK(BM_QuizLoadCategoryAndSetPicture)->Unit(benchmark::kMillisecond)->Iterations(40);

// Whole frames while one finger strokes up and down the fine board.
void BM_QuizStrokeFrame(benchmark::State& state) {
  auto app = OpenQuiz("Animals");
  if (!app) {
    state.SkipWithError("the quiz did not start");
    return;
  }
  // No stroke limit and no stroke budget: the board keeps turning sequins the whole time.
  quiz::Quiz::I->maxSequins = 1 << 30;
  const float w = static_cast<float>(platform::Screen::width), h = static_cast<float>(platform::Screen::height);
  platform::InputSystem::InjectPointer(1, platform::PointerPhase::Down, {w * 0.5f, h * 0.4f});
  app->Step();
  int frame = 0;
  for (auto _ : state) {
    float phase = static_cast<float>(frame++) * 0.05f;
    platform::InputSystem::InjectPointer(1, platform::PointerPhase::Move,
                                         {w * (0.5f + 0.3f * std::cos(phase)), h * (0.5f + 0.2f * std::sin(phase))});
    app->Step();
  }
  platform::InputSystem::InjectPointer(1, platform::PointerPhase::Up, {0.0f, 0.0f});
  app->Step();
}
BENCHMARK(BM_QuizStrokeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
