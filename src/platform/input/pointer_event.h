#pragma once
// One step of a pointer in the order it happened, for the interface's event system. A frame
// can hold several moves of the same pointer; each one is kept so strokes keep their shape.
#include "platform/math/vector2.h"

namespace platform {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  int id = 0;  // 0 is the mouse and the first finger
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;  // pixels, origin lower left
  Vector2 delta;     // since this pointer's previous event
};

}  // namespace platform
