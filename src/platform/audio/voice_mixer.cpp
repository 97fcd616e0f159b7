/*
 * Fills one voice's output buffer by walking a fractional read position through 16-bit source
 * frames and blending the two neighbouring frames. The position lives in the caller's cursor, so
 * the next call carries on where this one stopped. Step and gain may change between calls.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// When the output has more channels than the source, the last source channel is repeated, so mono
// feeds both sides of stereo.
inline float SampleAt(const AudioSamples& s, std::size_t frame, int outChannel, int outChannels) {
  const std::int16_t* f = s.data.data() + frame * static_cast<std::size_t>(s.channels);
  if (outChannels == 1 && s.channels > 1) {
    float sum = 0.0f;
    for (int c = 0; c < s.channels; ++c) sum += f[c];
    return sum / static_cast<float>(s.channels);
  }
  return f[std::min(outChannel, s.channels - 1)];
}

}  // namespace

bool VoiceMixer::Render(const AudioSamples& source, VoiceCursor& cursor, std::int16_t* out, int frames,
                        int outChannels) {
  const std::size_t total = source.Frames();
  const std::size_t outSamples = static_cast<std::size_t>(std::max(frames, 0)) * std::max(outChannels, 0);
  if (total == 0 || outChannels <= 0 || source.channels <= 0) {
    std::memset(out, 0, outSamples * sizeof(std::int16_t));
    return false;
  }
  const double length = static_cast<double>(total);
  double pos = cursor.position;
  for (int f = 0; f < frames; ++f) {
    // The end is noticed only when another frame is needed: a sound that ends exactly with the
    // buffer still returns true, and the next call returns false.
    if (pos >= length) {
      if (!cursor.loop) {
        std::memset(out + static_cast<std::size_t>(f) * outChannels, 0,
                    static_cast<std::size_t>(frames - f) * outChannels * sizeof(std::int16_t));
        cursor.position = pos;
        return false;
      }
      // Keeps the fraction: in a 100-frame loop, 100.5 becomes 0.5, not 0.
      pos = std::fmod(pos, length);
    }
    std::size_t i0 = static_cast<std::size_t>(pos);
    // At the last frame a loop blends towards its first frame, which avoids a jump at the seam; a
    // one-shot holds the last frame.
    std::size_t i1 = i0 + 1 < total ? i0 + 1 : (cursor.loop ? 0 : i0);
    float frac = static_cast<float>(pos - static_cast<double>(i0));
    for (int c = 0; c < outChannels; ++c) {
      float a = SampleAt(source, i0, c, outChannels);
      float b = SampleAt(source, i1, c, outChannels);
      float v = (a + (b - a) * frac) * cursor.gain;
      out[static_cast<std::size_t>(f) * outChannels + c] =
          static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
    pos += cursor.step;
  }
  cursor.position = pos;
  return true;
}

}  // namespace platform
