#pragma once
// The play-time counter as the shell switches it: what kind of play is being timed. The
// counter implements this and registers itself in ITimeCounter::current.
#include "platform/core/service.h"

namespace shell {

enum class TimeCounterType {
  None = 0,
  AllModes = 1,
  InSlimeGame = 2,
  InHelixGame = 3,
  InGameAqua = 4,
};

class ITimeCounter {
 public:
  virtual ~ITimeCounter() = default;
  virtual void ChangeType(TimeCounterType type) = 0;

  static inline platform::ServiceLink<ITimeCounter> current;
};

}  // namespace shell
