#pragma once
// The colours the sequin faces of side 1 show while a picture is coloured. The board draws all
// its faces in a few instanced draws with shared materials, so a face cannot carry a colour of
// its own; instead each of the board's two layers gets a small texture with one pixel per
// sequin (point-sampled), set as the picture of that layer's side-1 material. Writing a pixel
// recolours exactly one sequin, and nothing else of the board changes.
#include <array>
#include <memory>

#include "platform/math/color.h"

namespace platform {
class Material;
class Texture2D;
}  // namespace platform

namespace cbn {

class FaceColours {
 public:
  // Where one sequin's face is: its layer (0, 1) and cell.
  struct Cell {
    int layer = 0, col = 0, row = 0;
  };

  // cols x rows pixels per layer, all `fill`.
  void Build(int cols, int rows, platform::Color fill);
  bool Built() const { return layers[0] != nullptr; }
  void Set(Cell cell, platform::Color color);
  platform::Color Get(Cell cell) const;
  // Puts layer 0 on `first` and layer 1 on `second` as their picture, unscaled and unshifted.
  void Attach(const std::shared_ptr<platform::Material>& first, const std::shared_ptr<platform::Material>& second) const;
  const std::shared_ptr<platform::Texture2D>& Layer(int layer) const { return layers[layer & 1]; }

 private:
  std::array<std::shared_ptr<platform::Texture2D>, 2> layers;
};

}  // namespace cbn
