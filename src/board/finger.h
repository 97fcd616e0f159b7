#pragma once
// One finger on the board: the pointer as last reported and where it was on the board plane
// at its previous event.
#include "platform/math/vector3.h"
#include "platform/ui/pointer_event_data.h"

namespace board {

struct Finger {
  Finger(const platform::PointerEventData& data_, platform::Vector3 lastPos_)
      : data(data_), lastPos(lastPos_) {}

  platform::PointerEventData data;  // identity (pointerId) and current screen position
  platform::Vector3 lastPos;        // board point at the previous event
};

}  // namespace board
