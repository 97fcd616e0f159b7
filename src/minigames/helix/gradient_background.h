#pragma once
// The backdrop of the tower: a quad far behind everything, fixed to the camera, whose vertex
// colours run from a top colour to a bottom colour.
#include <memory>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace platform {
class Mesh;
}

namespace helix {

class GradientBackground : public platform::Component {
 public:
  // Adds the quad under camera, covering its view at the given distance.
  static GradientBackground* Create(platform::Transform* camera, float distance, float fieldOfView, float aspect);

  void SetColors(platform::Color top, platform::Color bottom);
  platform::Color Top() const { return top; }
  platform::Color Bottom() const { return bottom; }

 private:
  std::shared_ptr<platform::Mesh> mesh;
  platform::Color top = platform::Color::White(), bottom = platform::Color::White();
};

}  // namespace helix
