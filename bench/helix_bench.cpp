// The helix tower game's per-frame work and its level start, without drawing: a real engine
// with the tower world of the scene "Helix".
//   BM_HelixFrame       one 60 Hz frame while the ball bounces: the physics step with the ten
//                       standing platforms and the ball, the game's pass check, the ball's fall
//                       and fire state, the camera, the trail and a dozen splashes
//   BM_HelixLevelStart  a new attempt: the old platforms go and ten new ones are made, with
//                       their part meshes (a fresh world each time, so the mesh cache is cold)
#include <benchmark/benchmark.h>

#include <memory>

#include "minigames/helix/helix_ball.h"
#include "minigames/helix/helix_block.h"
#include "minigames/helix/helix_game.h"
#include "minigames/helix/helix_part.h"
#include "minigames/helix/helix_world.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/store/random.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Run {
  Run() {
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    platform::Random::Seed(11);
    engine = std::make_unique<platform::Engine>();
    world = helix::HelixWorld::Build();
    engine->Step(kFrame);
  }
  ~Run() {
    engine.reset();
    platform::Resources::ClearCache();
    platform::Time::Reset();
  }
  std::unique_ptr<platform::Engine> engine;
  helix::HelixWorld world;
};

void BM_HelixFrame(benchmark::State& state) {
  Run run;
  helix::HelixGame* game = run.world.game;
  // Splashes on the standing platforms, as a few bounces would leave them.
  int made = 0;
  for (auto& block : game->blocks)
    for (auto& part : block->partsInBlock)
      if (made < 12 && !part->isDeath) {
        auto* blot = platform::Instantiate(run.world.ball->blotTemplate.Get(), part->transform);
        blot->transform.SetLocalPosition({0.5f, 0.115f, 0.3f});
        part->AddBlot(blot);
        ++made;
      }
  // The first platform holds the ball: it bounces there for as long as the benchmark runs.
  for (auto& part : game->blocks.front()->partsInBlock) part->isDeath = false;
  run.engine->StepFrames(120, kFrame);
  for (auto _ : state) run.engine->Step(kFrame);
  state.counters["platforms"] = static_cast<double>(game->blocks.size());
  state.counters["playing"] = game->isStarted ? 1.0 : 0.0;
}
BENCHMARK(BM_HelixFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HelixLevelStart(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>();
    state.ResumeTiming();
    run->world.game->ResetGame();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HelixLevelStart)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
