#pragma once
// The one-shot side of the sound player, for the sequin sounds of the board. The sound player
// implements it and registers itself in ISoundEffectPlayer::current.
#include <memory>

#include "platform/core/service.h"

namespace platform {
class AudioClip;
}

namespace services {

class ISoundEffectPlayer {
 public:
  virtual ~ISoundEffectPlayer() = default;
  virtual void PlaySound(const std::shared_ptr<platform::AudioClip>& clip, float volume) = 0;

  static inline platform::ServiceLink<ISoundEffectPlayer> current;
};

}  // namespace services
