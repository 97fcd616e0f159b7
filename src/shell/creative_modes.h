#pragma once
// A creative screen that extends the shell's design-making list implements this and registers
// in ICreativeModes::current; without one the shell only does its own part of each step
// (resetting the list's scroll). The painter and photo screens are the shell's own
// (creative_session.h).
#include "platform/core/service.h"

namespace shell {

class ICreativeModes {
 public:
  virtual ~ICreativeModes() = default;
  // ShowMake(true): the own-designs list is being opened (pose, fill, ...); the shell resets
  // the list's scroll afterwards.
  virtual void EnterMake() = 0;

  static inline platform::ServiceLink<ICreativeModes> current;
};

}  // namespace shell
