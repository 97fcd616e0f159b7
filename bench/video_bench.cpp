// The main thread's share of video playback: per frame of the 540 x 960, 30 frames a second
// promotion, handing the decoded picture to the texture (Present) and uploading it to the GPU
// (the texture cache, as the renderer does when it draws). Decoding runs on the player's worker
// thread and is left out: between frames the benchmark waits for the next picture, as a game
// frame would.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/display.h"
#include "platform/render/gpu_device.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_cache.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/video/video_player.h"

namespace {

using namespace platform;

void BM_VideoFrameMainThread(benchmark::State& state) {
  Resources::SetRoot(PAILLETTE_ASSETS_DIR);
  Engine engine;
  DisplaySettings s;
  s.headless = true;
  s.width = 540;
  s.height = 960;
  auto display = Display::Create(s);
  if (!display) {
    state.SkipWithError("no headless GL context");
    return;
  }
  auto renderer = std::make_unique<RenderSystem>(display.get());
  renderer->Attach(engine);
  auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  player->clip = VideoClip::Load("Promo/Promo");
  if (!player->clip) {
    state.SkipWithError("no promotion clip");
    return;
  }
  VideoPlayer::syncToClock = false;
  player->Play();
  engine.Step(1.0f / 30.0f);  // the renderer makes its device on its first frame
  if (!renderer->Device()) {
    state.SkipWithError("no GPU device");
    return;
  }
  TextureCache& cache = renderer->Device()->Textures();
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(34));  // the worker decodes ahead meanwhile
    state.ResumeTiming();
    player->Present(1.0 / 30.0);
    benchmark::DoNotOptimize(cache.Get(player->targetTexture));
  }
  state.counters["frames"] = player->FramesShown();
  state.counters["uploads"] = static_cast<double>(cache.UploadCount());
  player->Stop();
  renderer.reset();
  display.reset();
}
BENCHMARK(BM_VideoFrameMainThread)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
