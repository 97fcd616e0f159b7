#pragma once
// The one thing lock items ask of the shell: which list of the mode lists screen is open (its
// Game.Mode value). The shell implements this and registers itself in IShellMode::current.
#include "platform/core/service.h"

namespace economy {

class IShellMode {
 public:
  // Game.Mode values the lock overlays care about.
  static constexpr int kHard = 0;
  static constexpr int kEasy = 1;

  virtual ~IShellMode() = default;
  virtual int CurrentMode() const = 0;

  static inline platform::ServiceLink<IShellMode> current;
};

}  // namespace economy
