#pragma once
// What a colours-by-numbers palette button asks of that mode: choose a colour and its number,
// and re-apply the highlight of a running hint. The mode and its hint tool implement these and
// register in the slots; a tap while either is missing skips that step.
#include "platform/core/service.h"
#include "platform/math/color.h"

namespace shell {

class IColorsByNumbers {
 public:
  virtual ~IColorsByNumbers() = default;
  virtual void SetCurrent(platform::Color color, int number) = 0;

  static inline platform::ServiceLink<IColorsByNumbers> current;
};

class IColorsByNumbersHints {
 public:
  virtual ~IColorsByNumbersHints() = default;
  virtual bool HintActive() const = 0;
  virtual void UseHint(int number) = 0;

  static inline platform::ServiceLink<IColorsByNumbersHints> current;
};

}  // namespace shell
