#pragma once
// The record every piece of the board carries: its two face objects and their shadows, its own
// materials, the picture cell it shows and the state the puzzle modes keep on it.
#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace board {

class Sequin : public platform::Component {
 public:
  Sequin() = default;
  Sequin(const Sequin&) = default;

  bool isUp = false;          // last sound zone passed was the up zone
  bool isBackground = false;  // colours by numbers: white, no number
  bool success = false;       // colours by numbers: painted right
  // Corners of the picture cell: [0] lower-left, [1] upper-left, [2] lower-right, [3] upper-right.
  std::array<platform::Vector2, 4> uv{};
  std::array<platform::Ref<platform::GameObject>, 2> sides;    // face of side 0, face of side 1
  std::array<platform::Ref<platform::GameObject>, 2> shadows;  // shown with their face
  std::array<std::shared_ptr<platform::Material>, 2> materials;
  platform::Color color = platform::Color::White();
  platform::Color currentColor = platform::Color::White();
  platform::Ref<platform::GameObject> number;
  int index = 0;

  // Shows face `side` (0 or 1) with its shadow and hides the other pair.
  void ShowSide(int side);
  // Which face is shown now: 0, 1, or -1 when neither face object is there.
  int ShownSide() const;

 protected:
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace board
