#pragma once
// A chooser button that carries a sequin-shape mask set (the mask chooser's tiles). The shell
// reads the first chooser's masks when a scene starts on the mask chooser.
#include <memory>

namespace platform {
class Texture2D;
}

namespace shell {

struct MaskSet {
  std::shared_ptr<platform::Texture2D> mask;    // face-1 mask
  std::shared_ptr<platform::Texture2D> mask2;   // face-0 mask
  std::shared_ptr<platform::Texture2D> shadow;  // shadow texture
};

class IMaskSource {
 public:
  virtual ~IMaskSource() = default;
  virtual MaskSet Masks() const = 0;
};

}  // namespace shell
