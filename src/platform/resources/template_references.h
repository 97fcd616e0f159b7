#pragma once
// Sits beside registered components that hold references; when its object is copied by
// Instantiate it points those references into the copy (a reference to an object outside the
// copied tree keeps its target).
#include "platform/core/component.h"

namespace platform {

class TemplateReferences final : public Component {
 protected:
  void OnCloned(const CloneMap& map) override;
};

}  // namespace platform
