// Per-frame costs of the input update and of mixing voices on the audio thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/voice_mixer.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace {

using namespace platform;

// A frame of a two-finger stroke with eight moves per finger, as a fast drag delivers them.
void BM_InputFrameTwoFingerStroke(benchmark::State& state) {
  Engine engine;
  InputSystem::Install(engine);
  InputSystem::SetScreenSize(1080, 1920);
  InputSystem::InjectPointer(0, PointerPhase::Down, {100, 100});
  InputSystem::InjectPointer(1, PointerPhase::Down, {600, 100});
  InputSystem::BeginFrame();
  float y = 100;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) {
      y = y > 1800 ? 100 : y + 3;
      InputSystem::InjectPointer(0, PointerPhase::Move, {100, y});
      InputSystem::InjectPointer(1, PointerPhase::Move, {600, y});
    }
    InputSystem::BeginFrame();
    benchmark::DoNotOptimize(Input::touches.data());
  }
}
BENCHMARK(BM_InputFrameTwoFingerStroke);

// One output buffer (1024 stereo frames) of one voice at a non-integer pitch.
void BM_MixVoiceBuffer(benchmark::State& state) {
  AudioSamples clip;
  clip.channels = 2;
  clip.data.resize(44100 * 2);
  for (std::size_t i = 0; i < clip.data.size(); ++i)
    clip.data[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.01));
  std::vector<std::int16_t> out(1024 * 2);
  VoiceCursor cursor;
  cursor.step = 1.13;
  cursor.loop = true;
  cursor.gain = 0.8f;
  for (auto _ : state) {
    VoiceMixer::Render(clip, cursor, out.data(), 1024, 2);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixVoiceBuffer);

}  // namespace

BENCHMARK_MAIN();
