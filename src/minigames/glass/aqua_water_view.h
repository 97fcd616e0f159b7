#pragma once
// Draws the poured drops as one liquid: each frame the positions and colours of the drops in
// the world go through the metaball surface of the render layer into one mesh.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/metaball_surface.h"

namespace platform {
class Mesh;
}

namespace glass {

class Aqua_WaterController;

class Aqua_WaterView : public platform::Component {
 public:
  platform::Ref<Aqua_WaterController> water;
  std::shared_ptr<platform::Mesh> mesh;
  platform::MetaballSettings settings;
  // Drops further out than this (world units, either way) are off every screen.
  platform::Vector2 viewHalfExtent{4.0f, 7.0f};

  // Rebuilds the mesh from the drops now (what LateUpdate does each frame).
  void Rebuild();

 protected:
  void LateUpdate() override { Rebuild(); }

 private:
  std::vector<platform::Vector2> centres;
  std::vector<platform::Color> colours;
  std::vector<platform::Vector2> lastCentres;
  bool built = false;
};

}  // namespace glass
