#pragma once
// One finger on the screen as the frame sees it. The mouse's left button counts as finger 0.
#include "platform/math/vector2.h"

namespace platform {

enum class TouchPhase {
  Began,       // went down this frame
  Moved,       // moved since the last frame
  Stationary,  // down and still
  Ended,       // lifted this frame (still listed this one frame)
  Canceled,    // taken away by the system (focus lost) this frame
};

struct Touch {
  int fingerId = -1;
  Vector2 position;       // pixels, origin lower left
  Vector2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Canceled;
  int tapCount = 0;       // 2 for the second quick tap at about the same place, and so on
};

}  // namespace platform
