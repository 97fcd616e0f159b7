#pragma once
// The two click banks of a turning sequin; the sequin sound service implements this and
// registers itself in ISequinSounds::current.
#include "platform/core/service.h"

namespace board {

class ISequinSounds {
 public:
  virtual ~ISequinSounds() = default;
  // index -1 picks a random clip of the bank.
  virtual void PlaySequinSound(int soundIndex, float volume) = 0;   // turning over
  virtual void PlaySequin2Sound(int soundIndex, float volume) = 0;  // same side again

  static inline platform::ServiceLink<ISequinSounds> current;
};

}  // namespace board
