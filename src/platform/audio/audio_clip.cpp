#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

namespace platform {
namespace {

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The mixer's WAV reader allocates what a chunk header declares before it reads: a 200-byte
// file declaring 3 GB of sound would take 3 GB. A chunk that claims more than the file holds
// is cut to what is there (a truncated file plays what it has). False when nothing was cut.
bool ClampWaveChunks(std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return false;
  bool cut = false;
  const std::size_t riffSize = bytes.size() - 8;
  if (ReadLe32(bytes.data() + 4) > riffSize) {
    WriteLe32(bytes.data() + 4, static_cast<std::uint32_t>(riffSize));
    cut = true;
  }
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::size_t room = bytes.size() - at - 8;
    std::size_t size = ReadLe32(bytes.data() + at + 4);
    if (size > room) {
      size = room;
      WriteLe32(bytes.data() + at + 4, static_cast<std::uint32_t>(size));
      cut = true;
    }
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  return cut;
}

}  // namespace

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> data, int channels, int frequency)
    : name(std::move(clipName)) {
  auto s = std::make_shared<AudioSamples>();
  if (channels <= 0 || channels > 8 || frequency <= 0 || data.size() % static_cast<std::size_t>(channels)) {
    Log::Error("AudioClip '" + name + "': invalid sample layout (" + std::to_string(data.size()) +
               " samples, " + std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
  } else {
    s->data = std::move(data);
    s->channels = channels;
    s->frequency = frequency;
  }
  samples = std::move(s);
}

float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(samples->Frames()) / samples->frequency);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
  if (!AudioSystem::Initialize()) {
    Log::Warning("Audio: cannot decode '" + name + "' without a sound output");
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    Log::Warning("Audio: '" + name + "' is too large for a sound");
    return nullptr;
  }
  std::vector<std::uint8_t> wave;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    wave.assign(bytes.begin(), bytes.end());
    if (ClampWaveChunks(wave)) {
      Log::Warning("Audio: '" + name + "' declares more sound than the file holds; only what is there plays");
      bytes = wave;
    }
  }
  SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The mixer is asked not to close the stream: on some unrecognised data it forgets to.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!chunk) {
    Log::Warning("Audio: '" + name + "' is no sound the mixer can decode (" +
                 (bytes.empty() ? std::string("empty file") : std::string(Mix_GetError())) + ")");
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // The mixer converted the sound to the output's format, 16-bit as we asked for.
  std::vector<std::int16_t> data(chunk->alen / sizeof(std::int16_t));
  if (!data.empty()) std::memcpy(data.data(), chunk->abuf, data.size() * sizeof(std::int16_t));
  Mix_FreeChunk(chunk);
  if (channels > 0) data.resize(data.size() - data.size() % static_cast<std::size_t>(channels));
  return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, frequency);
}

}  // namespace platform
