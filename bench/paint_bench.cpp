// Per-frame costs of the painter and the camera: one finger moving over the 1024 x 1024 canvas
// (the stroke painted, then published as its changed block and uploaded to the GPU), the same
// without the GPU, a 640 x 480 YUYV camera frame converted to RGBA (done on the capture
// thread), and a virtual camera picture (made on the main thread, 24 a second).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/camera/camera_source.h"
#include "platform/camera/pixel_convert.h"
#include "platform/paint/brush_canvas.h"
#include "platform/render/display.h"
#include "platform/render/texture_cache.h"
#include "platform/resources/texture2d.h"

namespace {

using namespace platform;

// A finger moving about 12 canvas pixels a frame along a wavy path, brush radius 24 (size 25
// on a full-width canvas).
struct Finger {
  float t = 0.0f;
  Vector2 Next() {
    t += 1.0f;
    return {512.0f + 380.0f * std::sin(t * 0.031f), 512.0f + 380.0f * std::sin(t * 0.023f + 1.0f)};
  }
};

void BM_PaintFrameOneFinger(benchmark::State& state) {
  const bool upload = state.range(0) != 0;
  std::unique_ptr<Display> display;
  std::unique_ptr<TextureCache> cache;
  if (upload) {
    DisplaySettings s;
    s.headless = true;
    s.width = 64;
    s.height = 64;
    display = Display::Create(s);
    if (!display) {
      state.SkipWithError("no headless GL context");
      return;
    }
    cache = std::make_unique<TextureCache>();
  }
  auto tex = std::make_shared<Texture2D>(1024, 1024);
  tex->Apply();
  if (cache) cache->Get(tex);
  BrushCanvas canvas;
  canvas.SetTarget(tex);
  canvas.SetRadius(24.0f, 24.0f);
  canvas.SetColor(Color(0.9f, 0.2f, 0.3f));
  Finger finger;
  Vector2 last = finger.Next();
  int frames = 0;
  for (auto _ : state) {
    Vector2 p = finger.Next();
    canvas.Line(last, p);
    last = p;
    canvas.Flush();
    if (cache) benchmark::DoNotOptimize(cache->Get(tex));
    // A touch lasts a few seconds; the next one starts a new stroke (and undo).
    if (++frames % 240 == 0) canvas.EndGroup();
  }
  if (cache) {
    state.counters["pixels/upload"] =
        static_cast<double>(cache->BlockUploadPixels()) / std::max<std::uint64_t>(1, cache->BlockUploadCount());
  }
}
BENCHMARK(BM_PaintFrameOneFinger)->Arg(0)->Arg(1)->ArgNames({"gpu"})->Unit(benchmark::kMicrosecond);

void BM_YuyvToRgba640x480(benchmark::State& state) {
  std::vector<std::uint8_t> yuyv(640 * 480 * 2);
  for (std::size_t i = 0; i < yuyv.size(); ++i) yuyv[i] = static_cast<std::uint8_t>(i * 7 + (i >> 9));
  CameraFrame frame;
  for (auto _ : state) {
    ConvertYuyv(yuyv, 640, 480, 0, false, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_YuyvToRgba640x480)->Unit(benchmark::kMicrosecond);

void BM_VirtualCameraFrame320x240(benchmark::State& state) {
  auto cam = MakeVirtualCamera(0);
  cam->Start(320, 240, 24);
  CameraFrame frame;
  double now = 0.0;
  for (auto _ : state) {
    now += 1.0 / 24.0;
    cam->TakeFrame(frame, now);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_VirtualCameraFrame320x240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
