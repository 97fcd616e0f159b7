#pragma once
// One piece of a platform ring. Kinematic while the platform stands in the tower; when the
// platform is passed or smashed it is thrown: its body falls free with a push and a spin and
// its collider goes off, so the ball drops through.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace platform {
class GameObject;
class MeshCollider;
class MeshRenderer;
class Rigidbody;
}  // namespace platform

namespace helix {

class HelixBlock;

class HelixPart : public platform::Component {
 public:
  platform::Ref<platform::Rigidbody> rb;
  platform::Vector3 vecForceMin{-150.0f, 50.0f, -150.0f};
  platform::Vector3 vecForceMax{150.0f, 200.0f, 150.0f};
  platform::Ref<HelixBlock> parentBlock;
  bool isDeath = false;
  platform::Ref<platform::MeshRenderer> mr;
  platform::Ref<platform::MeshCollider> mc;
  float destroyAlpha = 0.35f;
  std::vector<platform::Ref<platform::GameObject>> blots;

  void ThrowPart(bool _isImmortalDestroy);
  void AddBlot(platform::GameObject* newBlot);
  void DestroyAllBlots();
  void ChangeColor(platform::Color _clr);
  // The part turns plain: the plain kind's material, no longer deadly.
  void SecondChanceWasActivated();
  bool IsThrown() const { return thrown; }

 protected:
  void Awake() override;

 private:
  void Bind();
  bool thrown = false;
};

}  // namespace helix
