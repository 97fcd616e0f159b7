#pragma once
// Renders one playing sound into an output buffer: linear resampling (which is also how pitch
// works: a step of 2 source frames per output frame plays an octave up in half the time),
// gain, and channel mapping (mono to all channels, several to mono by their average).
// Runs on the audio thread; it only touches what it is given.
#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace platform {

struct VoiceCursor {
  double position = 0.0;  // source frames
  double step = 1.0;      // source frames per output frame
  float gain = 1.0f;
  bool loop = false;
};

class VoiceMixer {
 public:
  // Writes frames output frames of outChannels 16-bit samples (overwriting them). Returns false
  // once a non-looping sound has run out; the rest of the buffer is then silence.
  static bool Render(const AudioSamples& source, VoiceCursor& cursor, std::int16_t* out, int frames,
                     int outChannels);
};

}  // namespace platform
