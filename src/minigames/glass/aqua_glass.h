#pragma once
// A glass: a U-shaped body that stands where the level's marker says, tests every half second
// whether each of its check points has a drop close by, tells the controller when it is
// filled, and loses the attempt when pushed out of the allowed area. Its skin is a sprite
// chosen in the shop and kept under "Aqua_Glass_Skin".
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {
class CompositeCollider2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;
class GameObject;
}  // namespace platform

namespace glass {

class Aqua_Glass : public platform::Component {
 public:
  static constexpr const char* kSkinKey = "Aqua_Glass_Skin";
  static inline const platform::Vector3 kParked{0.0f, 100.0f, 0.0f};

  platform::Ref<platform::Rigidbody2D> rb;
  platform::Ref<platform::CompositeCollider2D> coll;
  bool isGlassEnabled = false;
  bool isGlassFilled = false;
  bool isCheck = false;
  float timeCheck = 0.5f;
  float timerCheck = 0.5f;
  std::vector<platform::Ref<platform::GameObject>> checkPoints;
  std::vector<platform::Vector3> tempVecs;
  platform::Ref<platform::SpriteRenderer> spriteRendererSkin;
  std::vector<std::shared_ptr<platform::Sprite>> skins;
  platform::Vector2 border{4.0f, 7.0f};

  void ResetGlass(platform::Transform* _tr);
  void SetEnablePhysics(bool _enable);
  void SetSkin(int _index);
  const std::vector<platform::Vector3>& GetCheckVectors();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace glass
