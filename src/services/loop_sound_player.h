#pragma once
// The part of the sound player the board and the shell use: the looping rustle while fingers
// stroke and the stop of one-shot sounds. The sound player implements this and registers
// itself in ILoopSoundPlayer::current.
#include <memory>
#include <string>

#include "platform/core/service.h"

namespace platform {
class AudioClip;
}

namespace services {

class ILoopSoundPlayer {
 public:
  virtual ~ILoopSoundPlayer() = default;
  virtual void PlayLoopSound(const std::shared_ptr<platform::AudioClip>& clip, float delay,
                             const std::string& postfix) = 0;
  virtual void StopLoopSound(const std::string& postfix) = 0;
  virtual void StopAllOneshots() = 0;

  static inline platform::ServiceLink<ILoopSoundPlayer> current;
};

}  // namespace services
