#pragma once
// The bouncing ball of the helix tower: every contact stops it and pushes it up again; a speed
// cap keeps it from tunnelling; falling far without touching anything turns it red hot (fire
// state), and then the next platform it hits is smashed, deadly parts included. Landing on a
// deadly part otherwise loses, landing on the last platform wins. Each bounce on a plain part
// leaves a splash unless the ball still touches the previous one.
#include <memory>

#include "minigames/helix/colour_gradient.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/physics3d/collision_listener.h"

namespace platform {
class AudioSource;
class GameObject;
class Material;
class ParticleSystem;
class Rigidbody;
class TweenScale;
}  // namespace platform

namespace helix {

class HelixGame;

class HelixBall : public platform::Component, public platform::CollisionListener {
 public:
  static inline platform::Ref<HelixBall> Instance;

  float forceUp = 360.0f;
  platform::Ref<platform::Rigidbody> rb;
  bool isWasCollideInThisFrame = false;
  float oldY = 0.0f;
  float flyDistance = 0.0f;
  float flyDistanceStartRed = 2.6f;
  float flyDistanceEndRed = 4.4f;
  platform::Color basicColor = platform::Color::White();
  platform::Color curColor = platform::Color::White();
  ColourGradient grad;
  std::shared_ptr<platform::Material> defaultMaterial;
  bool isImmortal = false;
  platform::Ref<platform::ParticleSystem> particleHit;
  platform::Ref<platform::TweenScale> tweenScale;
  platform::Ref<platform::GameObject> blotTemplate;
  platform::Ref<platform::ParticleSystem> particleFly;
  float pf_startSize = 1.0f;
  float pf_endSize = 2.2f;
  platform::Ref<HelixGame> helixGame;
  bool isNeedVibrateOnHit = true;
  int vibrateMilliseconds = 25;
  platform::Vector3 startPosition;
  float maxVelocityMagnitude = 9.0f;
  float maxVelocitySQRMagnitude = 81.0f;
  platform::Ref<platform::AudioSource> soundHit;
  bool canSpawnBlot = true;

  void Reset();
  void SetBasicColor(platform::Color _clr);
  void SecondChanceWasActivated();
  void ChangeColor(platform::Color _clr);
  void GameOver(bool isWin);

  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionStay(const platform::Collision& collision) override;
  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Begin();
  void Bounce(const platform::Collision& collision, bool lifted);
  bool LiftOutOf(const platform::Collision& collision);
  bool begun = false;
  float trailBaseSize = 0.0f;
};

}  // namespace helix
