#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

namespace platform {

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
  SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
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
  std::memcpy(data.data(), chunk->abuf, data.size() * sizeof(std::int16_t));
  Mix_FreeChunk(chunk);
  if (channels > 0) data.resize(data.size() - data.size() % static_cast<std::size_t>(channels));
  return std::make_shared<AudioClip>(std::move(name), std::move(data), channels, frequency);
}

}  // namespace platform
