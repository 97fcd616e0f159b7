/*
 * Drives the ball from physics callbacks and a per-frame fall counter. Update adds up the distance
 * fallen in flyDistance and derives the fire state, colour and trail size from it. A contact goes
 * through LiftOutOf to Bounce, which restarts the counter, throws the ball up and decides between
 * splash, smash, loss and win. FixedUpdate caps the speed and clears the flag that limits the ball
 * to one bounce per physics step. Contacts count only while the game is started.
 */
#include "minigames/helix/helix_ball.h"

#include <algorithm>
#include <cmath>

#include "minigames/helix/blot.h"
#include "minigames/helix/colors_settings.h"
#include "minigames/helix/helix_block.h"
#include "minigames/helix/helix_game.h"
#include "minigames/helix/helix_part.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/device/vibration.h"
#include "platform/physics3d/collider.h"
#include "platform/physics3d/collision.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/ui/tween_scale.h"

namespace helix {

using platform::Color;
using platform::Vector3;

void HelixBall::Awake() { Instance = this; }

void HelixBall::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void HelixBall::Start() { Begin(); }

// What the first frame takes: the body, the game, the start and the squared speed cap. Reset
// may come first (a level start on the same frame), so both run it.
void HelixBall::Begin() {
  // Runs once, so a later Reset cannot take a position in mid-play as the start position.
  if (begun) return;
  begun = true;
  if (!rb) rb = GetComponent<platform::Rigidbody>();
  helixGame = HelixGame::Instance.Get();
  startPosition = transform->LocalPosition();
  // Computed once here, so a later change of maxVelocityMagnitude alone does not move the
  // threshold tested in FixedUpdate.
  maxVelocitySQRMagnitude = maxVelocityMagnitude * maxVelocityMagnitude;
  if (particleFly) trailBaseSize = particleFly->startSize.max;
}

void HelixBall::Reset() {
  Begin();
  transform->SetLocalPosition(startPosition);
  if (rb) {
    // GameOver leaves the body kinematic, so it has to be released before the next run.
    rb->SetIsKinematic(false);
    rb->SetVelocity(Vector3::Zero());
  }
  if (particleHit) particleHit->Clear(true);
  if (particleFly) particleFly->Clear(true);
  // Zero marks that no height has been taken yet; the next Update stores the current one without
  // counting a fall.
  oldY = 0.0f;
  flyDistance = 0.0f;
  canSpawnBlot = true;
}

void HelixBall::SetBasicColor(Color _clr) {
  basicColor = _clr;
  // Runs from the scheme's colour at 0 to red at 1; Update passes in how far the fall has come
  // between its two limits.
  grad = ColourGradient({{_clr, 0.0f}, {Color(1.0f, 0.0f, 0.0f, 1.0f), 1.0f}});
}

void HelixBall::FixedUpdate() {
  isWasCollideInThisFrame = false;
  if (!rb || rb->IsKinematic()) return;
  const Vector3 v = rb->Velocity();
  // Compares squares to spare a root on most steps. With the cap at 9, a fall at 12 gives 144
  // against 81 and is set to 9 in the same direction.
  if (v.SqrMagnitude() >= maxVelocitySQRMagnitude) {
    const float speed = v.Magnitude();
    const Vector3 direction = speed > 1e-5f ? v / speed : Vector3::Zero();
    rb->SetVelocity(direction * maxVelocityMagnitude);
  }
}

// A part turned into the ball while it drops through a gap hits it from the side: the ball is
// then inside the ring's band, held between the part's top and bottom faces, and would stay
// there for good. It is put on the part's top instead, and the hit counts as a landing there.
bool HelixBall::LiftOutOf(const platform::Collision& collision) {
  if (!collision.collider || !collision.rigidbody || !collision.rigidbody->GetComponent<HelixPart>()) return false;
  const float top = collision.collider->GetBounds().Max().y;
  Vector3 p = transform->Position();
  // An ordinary landing has the ball's centre above the part's top and is left alone; only a
  // centre below it is lifted.
  if (p.y >= top) return false;
  auto* sphere = GetComponent<platform::SphereCollider>();
  // A little clear of the top, so the old contact ends and the bounce starts from free air.
  p.y = top + (sphere ? sphere->Radius() * transform->LossyScale().y : 0.0f) + 0.04f;
  transform->SetPosition(p);
  return true;
}

// Catches a ball that ends up beside a part during a contact that has already begun. A resting
// contact that needs no lift causes no new bounce.
void HelixBall::OnCollisionStay(const platform::Collision& collision) {
  if (!helixGame || !helixGame->isStarted || isWasCollideInThisFrame) return;
  if (LiftOutOf(collision)) Bounce(collision, true);
}

void HelixBall::OnCollisionEnter(const platform::Collision& collision) {
  if (!helixGame || !helixGame->isStarted || isWasCollideInThisFrame) return;
  Bounce(collision, LiftOutOf(collision));
}

// Order matters here: the fall counter is cleared early, but isImmortal changes only in Update, so
// the checks further down still see the state the ball arrived in.
void HelixBall::Bounce(const platform::Collision& collision, bool lifted) {
  HelixPart* part = collision.rigidbody ? collision.rigidbody->GetComponent<HelixPart>() : nullptr;

  if (rb) {
    // Stopping the ball first makes the rebound independent of how fast it fell.
    rb->SetVelocity(Vector3::Zero());
    // With a force of 360, a step of 0.02 s and a mass of 1, the lifted ball gets a speed of 7.2.
    if (lifted)
      // A moved body starts its next step afresh, without the force: the speed the force
      // would have given over that step, directly.
      rb->SetVelocity({0.0f, forceUp * platform::Time::fixedDeltaTime / rb->Mass(), 0.0f});
    else
      rb->AddForce({0.0f, forceUp, 0.0f}, platform::ForceMode::Force);
  }
  isWasCollideInThisFrame = true;
  oldY = 0.0f;
  flyDistance = 0.0f;

  if (particleHit) {
    particleHit->startColor = curColor;
    particleHit->startColor2 = curColor;
    if (!collision.contacts.empty()) particleHit->transform->SetPosition(collision.contacts.front().point);
  }
  if (tweenScale) {
    tweenScale->ResetToBeginning();
    tweenScale->PlayForward();
  }

  HelixBlock* block = part ? part->parentBlock.Get() : nullptr;
  if (part) {
    if (canSpawnBlot && !part->isDeath && blotTemplate) {
      // The splash is a child of the part, so it turns and moves with it.
      platform::GameObject* blotObject = platform::Instantiate(blotTemplate.Get(), part->transform);
      part->AddBlot(blotObject);
      const Vector3 ball = transform->Position();
      const float top = collision.collider ? collision.collider->GetBounds().Max().y : ball.y;
      // The small offset keeps the splash just above the surface instead of in the same plane.
      blotObject->transform.SetPosition({ball.x, top + 0.004f, ball.z});
      if (auto* blot = blotObject->GetComponent<Blot>()) {
        ColorsSettings* colors = ColorsSettings::Instance.Get();
        blot->ChangeColor(colors ? colors->currentColorSettings.towerColor : curColor);
      }
      if (particleHit) particleHit->Play(true);
    }
    if (isNeedVibrateOnHit) platform::Vibration::Vibrate(vibrateMilliseconds);
    if (part->isDeath && !isImmortal) {
      // Set before GameOver, so the game already knows the platform when it is told of the loss.
      helixGame->loseBlock = block;
      GameOver(false);
    }
    if (block && block->isLast) GameOver(true);
  }
  // The last platform is never smashed, as landing there wins even in the fire state. The colour
  // is set before the throw because ThrowBlock starts the effect that uses it.
  if (isImmortal && part && block && !block->isLast) {
    block->ChangeColor(basicColor);
    block->ThrowBlock(true);
  }
  if (soundHit) soundHit->Play();
}

void HelixBall::OnTriggerEnter(platform::Collider* other) {
  if (other && other->gameObject->CompareTag(Blot::kTag)) canSpawnBlot = false;
}

void HelixBall::OnTriggerExit(platform::Collider* other) {
  if (other && other->gameObject->CompareTag(Blot::kTag)) canSpawnBlot = true;
}

// Counts only new lowest heights, so the rise after a bounce adds nothing. A ball that bounces at
// 5, rises to 6 and drops to 2 has a flyDistance of about 3.
void HelixBall::Update() {
  const float y = transform->Position().y;
  if (oldY == 0.0f) {
    oldY = y;
  } else if (y < oldY) {
    flyDistance += oldY - y;
    oldY = y;
  }

  const float d = flyDistance, s = flyDistanceStartRed, e = flyDistanceEndRed;
  float size = pf_startSize;
  if (d < s) {
    isImmortal = false;
    ChangeColor(basicColor);
  } else if (d < e) {
    isImmortal = true;
    // This branch has s <= d < e, so the divisor is above zero. A fall of 3 between 2.6 and 4.4
    // gives t of about 0.22 and a size of about 1.27.
    const float t = (d - s) / (e - s);
    ChangeColor(grad.Evaluate(t));
    size = pf_startSize + (pf_endSize - pf_startSize) * std::clamp(t, 0.0f, 1.0f);
  } else {
    isImmortal = true;
    ChangeColor(grad.Evaluate(1.0f));
    size = pf_endSize;
  }
  // Scales from the size stored in Begin rather than the current one, so the factor does not build
  // up frame after frame.
  if (particleFly) particleFly->startSize = platform::ParticleRange(trailBaseSize * size);
}

void HelixBall::ChangeColor(Color _clr) {
  const float dr = _clr.r - curColor.r, dg = _clr.g - curColor.g, db = _clr.b - curColor.b, da = _clr.a - curColor.a;
  // Update calls this each frame; an unchanged colour stops here and skips the material and trail
  // writes.
  if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
  curColor = _clr;
  if (defaultMaterial) defaultMaterial->SetColor(_clr);
  if (particleFly) {
    particleFly->startColor = _clr;
    particleFly->startColor2 = _clr;
  }
}

void HelixBall::GameOver(bool isWin) {
  // A kinematic body stays where it is, and FixedUpdate ignores it until Reset or
  // SecondChanceWasActivated releases it.
  if (rb) rb->SetIsKinematic(true);
  if (helixGame) helixGame->GameOver(isWin);
  canSpawnBlot = true;
}

// Resumes from where the ball stopped, with a small upward speed and a fresh fall count, so an
// earlier fall does not carry over.
void HelixBall::SecondChanceWasActivated() {
  if (rb) {
    rb->SetIsKinematic(false);
    rb->SetVelocity({0.0f, 1.0f, 0.0f});
  }
  oldY = 0.0f;
  flyDistance = 0.0f;
  canSpawnBlot = true;
}

}  // namespace helix
