#pragma once
// The ears of the scene. Its static settings apply to every sound: volume scales them all,
// pause holds them all (positions included) until cleared.
#include "platform/core/component.h"

namespace platform {

class AudioListener : public Component {
 public:
  static inline float volume = 1.0f;  // 0..1
  static inline bool pause = false;
};

}  // namespace platform
