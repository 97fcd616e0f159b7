#pragma once
// The water: a pool of drop bodies made once, poured one every timePour seconds from the
// level's spout after the first line, coloured from a preset; the fill test of the glasses; the
// spout marker; and the knock sound of level objects that fall onto something.
#include <vector>

#include "minigames/glass/aqua_colors.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics2d/collision_listener2d.h"

namespace platform {
class AudioSource;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace glass {

class Aqua_Tube;

// Marks a level's spout: drops leave from its position along its local up direction.
class Aqua_WaterSpawn : public platform::Component {
 public:
  float startForce = 0.0f;  // not read
};

class Aqua_WaterController : public platform::Component {
 public:
  static inline platform::Ref<Aqua_WaterController> Instance;

  float pourForce = 9.0f;
  float checkFillSqrMagn = 0.0225f;
  platform::Ref<platform::GameObject> dropTemplate;
  platform::Ref<platform::GameObject> dropsParent;
  platform::Ref<Aqua_WaterSpawn> waterSpawn;
  bool isPour = false;
  float timePour = 0.1f;
  float timerPour = 0.0f;
  std::vector<platform::Ref<platform::GameObject>> drops;
  int maxDrop = 60;
  int indexDrop = 0;
  std::vector<Aqua_Colors> colorsPresets{Aqua_Colors{{platform::Color(0.25f, 0.6f, 1.0f)}}};
  std::vector<platform::Color> curColors{platform::Color(0.25f, 0.6f, 1.0f)};
  platform::Ref<platform::AudioSource> soundWater;
  platform::Ref<Aqua_Tube> tube;  // recoloured with the drops

  void ResetWater();
  void StartPour();
  void SetWaterCountDrops(int count);
  void SetWaterSpawn(Aqua_WaterSpawn* spawn);
  void SetColor(int index);
  void ApplyColors();
  bool CheckGlassFill(const std::vector<platform::Vector3>& vecs) const;
  // Drops poured so far in this attempt.
  int PouredCount() const { return indexDrop; }
  // Colour of pool entry i (its sprite's colour).
  platform::Color DropColor(std::size_t i) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void NextDrop();
  int poolSize = 0;  // the pool is never resized
};

class Aqua_CheckCollisionForSound : public platform::Component, public platform::CollisionListener2D {
 public:
  platform::Ref<platform::Rigidbody2D> rb;
  float minVelocity = -1.0f;

 protected:
  void Start() override;
  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace glass
