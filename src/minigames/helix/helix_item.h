#pragma once
// An entry of the ball-look list: its place in the list.
#include "platform/core/component.h"

namespace helix {

class HelixItem : public platform::Component {
 public:
  int index = 0;
};

}  // namespace helix
