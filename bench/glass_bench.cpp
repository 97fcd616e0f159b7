// Cost of the glass game's frame with a full pour: the real world of the scene (level 1, three
// drawn lines, 40 drops poured from the spout), one 1/60 s frame = three or four 0.005 s Box2D
// steps with the game's components (drawing, water, glasses, knocks, countdown) and the liquid's
// metaball mesh. Timed only while the water is in the air or settling (the first 6 s after the
// first line); then the attempt is reset and the lines drawn again, untimed. Also the metaball
// surface alone for 40 drops.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_water.h"
#include "minigames/glass/aqua_water_view.h"
#include "minigames/glass/glass_world.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/metaball_surface.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"

namespace {

using platform::Vector2;

const std::vector<std::vector<Vector2>> kLines{{{-1.9f, -0.15f}, {0.85f, -0.45f}},
                                               {{-2.1f, 1.6f}, {-1.6f, 1.2f}},
                                               {{1.4f, 1.4f}, {2.0f, 0.9f}}};

struct Session {
  std::unique_ptr<platform::Engine> engine;
  glass::GlassWorld world;
  std::filesystem::path prefs;

  Session() {
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    prefs = std::filesystem::temp_directory_path() / "glass_bench_prefs.sqlite";
    std::filesystem::remove(prefs);
    platform::Prefs::Open(prefs);
    platform::Prefs::SetInt(glass::Aqua_Controller::kCurrentLevelKey, 1);
    platform::Random::Seed(3);
    engine = std::make_unique<platform::Engine>();
    world = glass::GlassWorld::Build();
    engine->StepFrames(2);
  }
  ~Session() {
    engine.reset();
    platform::Prefs::Close();
    std::filesystem::remove(prefs);
  }
  void Draw() {
    world.controller->ResetLevel(false);
    world.draw->SetStrokePlayer(std::make_shared<glass::StrokePlayer>(kLines));
    while (world.draw->IsPlayingStrokes()) engine->StepFrames(1);
  }
};

void BM_GlassFrameFullPour(benchmark::State& state) {
  Session s;
  s.Draw();
  int frame = 0;
  for (auto _ : state) {
    s.engine->StepFrames(1);
    state.PauseTiming();
    if (++frame >= 360) {
      s.Draw();
      frame = 0;
    }
    state.ResumeTiming();
  }
  state.counters["drops"] = static_cast<double>(s.world.water->PouredCount());
  state.counters["lines"] = static_cast<double>(s.world.draw->curves.size());
}
BENCHMARK(BM_GlassFrameFullPour)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MetaballForty(benchmark::State& state) {
  std::vector<Vector2> centres;
  std::vector<platform::Color> colours;
  for (int i = 0; i < 40; ++i) {
    centres.push_back({0.8f + 0.17f * static_cast<float>(i % 6), -2.6f + 0.15f * static_cast<float>(i / 6)});
    colours.push_back(platform::Color(0.2f, 0.6f, 1.0f));
  }
  platform::Mesh mesh;
  platform::MetaballSettings settings;
  settings.radius = glass::GlassWorld::kDropRadius * 3.1f;
  settings.cell = 0.04f;  // as the game draws it
  for (auto _ : state) benchmark::DoNotOptimize(platform::MetaballSurface::Build(centres, colours, settings, mesh));
}
BENCHMARK(BM_MetaballForty)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
