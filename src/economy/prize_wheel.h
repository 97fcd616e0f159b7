#pragma once
// What the prize wheel's time-based item needs of the wheel: the spins per period and the
// spins left, a spin, the spin button, and the event raised when a spin has stopped.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace economy {

class IPrizeWheel : public platform::Component {
 public:
  virtual int MaxSpins() const = 0;    // spins per period
  virtual int SpinsLeft() const = 0;   // spins left in this period
  virtual void SetSpinsLeft(int value) = 0;
  virtual void ApplyRotation() = 0;    // spins (uses one spin)
  virtual void SetButtonEnabled(bool value) = 0;
  virtual platform::Event<>& StoppedEvent() = 0;
};

}  // namespace economy
