#pragma once
// One platform of the tower: its parts, and the throw that sends them flying once the ball has
// passed it or smashed through it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace platform {
class ParticleSystem;
}

namespace helix {

class HelixPart;

class HelixBlock : public platform::Component {
 public:
  bool isThrow = false;
  float timeDestroy = 2.0f;
  std::vector<platform::Ref<HelixPart>> partsInBlock;
  platform::Ref<platform::ParticleSystem> throwEffect;
  bool isLast = false;

  // Only the first call acts.
  void ThrowBlock(bool _isImmortalDestroy);
  void ChangeColor(platform::Color _clr);
  void SecondChanceWasActivated();

 protected:
  void OnCloned(const platform::CloneMap& map) override;
};

}  // namespace helix
