#pragma once
// The creative screens that extend the shell: entering the design-making list and the painter.
// Their components implement this and register in ICreativeModes::current; without them the
// shell only does its own part of each step (resetting the list's scroll).
#include "platform/core/service.h"
#include "platform/math/color.h"

namespace shell {

class ICreativeModes {
 public:
  virtual ~ICreativeModes() = default;
  // ShowMake(true): the own-designs list is being opened (pose, fill, ...); the shell resets
  // the list's scroll afterwards.
  virtual void EnterMake() = 0;
  // ShowPainter(show) and the brush colour, for a scene that starts on the painter.
  virtual void ShowPainter(bool show) = 0;
  virtual void SetBrushColor(platform::Color color) = 0;

  static inline platform::ServiceLink<ICreativeModes> current;
};

}  // namespace shell
