// libFuzzer target for sound decoding (WAV and the other formats the mixer recognises) through
// the dummy output: a clip or a warning, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (platform::Log::SetConsole(false), platform::AudioSystem::Initialize(true));
  if (!ready) std::abort();
  auto clip = platform::AudioClip::Decode(std::span<const std::uint8_t>(data, size), "fuzz.wav");
  if (clip && clip->Length() < 0.0f) std::abort();
  return 0;
}
