#pragma once
// A decoded sound: 16-bit interleaved samples with their channel count and rate. Clips load
// from WAV or OGG files through Resources ("Sounds/click1") and are shared; a playing voice
// keeps the samples alive even if the clip itself is dropped.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The sample store a voice reads while the audio thread mixes it.
struct AudioSamples {
  std::vector<std::int16_t> data;  // interleaved frames
  int channels = 1;
  int frequency = 44100;
  std::size_t Frames() const { return channels > 0 ? data.size() / static_cast<std::size_t>(channels) : 0; }
};

class AudioClip {
 public:
  // Samples are interleaved frames; a bad channel count or rate leaves the clip empty (logged).
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

  // Decodes WAV, OGG (and the other formats the mixer knows) into the output's sample format;
  // opens the audio output first if needed. Null with a warning line when the bytes are no sound.
  static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);

  std::string name;

  float Length() const;  // seconds
  int Samples() const { return static_cast<int>(samples->Frames()); }  // frames per channel
  int Channels() const { return samples->channels; }
  int Frequency() const { return samples->frequency; }
  bool Empty() const { return samples->data.empty(); }
  const std::shared_ptr<const AudioSamples>& Data() const { return samples; }

 private:
  std::shared_ptr<const AudioSamples> samples;
};

}  // namespace platform
