/*
 * Turns a standing piece into a loose one and changes its look. Component references are found on
 * demand through Bind, so the public calls work whether or not Awake has run. Throwing also
 * removes the blots collected through AddBlot.
 */
#include "minigames/helix/helix_part.h"

#include "minigames/helix/block_generator.h"
#include "minigames/helix/colors_settings.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/physics3d/mesh_collider.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/random.h"

namespace helix {

using platform::Random;
using platform::Vector3;

void HelixPart::Awake() { Bind(); }

void HelixPart::Bind() {
  if (!rb) rb = GetComponent<platform::Rigidbody>();
  if (!mr) mr = GetComponent<platform::MeshRenderer>();
  // Searched among the children as well, inactive ones included, and fields that are already set
  // are kept.
  if (!mc) mc = gameObject->GetComponentInChildren<platform::MeshCollider>(true);
}

void HelixPart::ThrowPart(bool _isImmortalDestroy) {
  Bind();
  thrown = true;
  if (mc) mc->SetEnabled(false);
  if (rb) {
    // Must precede the pushes below, because a kinematic body does not respond to forces.
    rb->SetIsKinematic(false);
    const Vector3 force{Random::Range(vecForceMin.x, vecForceMax.x), Random::Range(vecForceMin.y, vecForceMax.y),
                        Random::Range(vecForceMin.z, vecForceMax.z)};
    rb->AddRelativeForce(force, platform::ForceMode::Force);
    // A uniformly random direction: a point of the unit ball, pushed out to the sphere.
    Vector3 axis;
    // Points outside the ball are redrawn, since the cube's corners would favour diagonals: (1, 1,
    // 1) has a squared length of 3 and is rejected. Near-zero points go too, as they have no
    // usable direction. About two draws are needed on average.
    do {
      axis = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    } while (axis.SqrMagnitude() > 1.0f || axis.SqrMagnitude() < 1e-6f);
    rb->AddRelativeTorque(axis.Normalized() * 10.0f, platform::ForceMode::Force);
  }
  if (_isImmortalDestroy && mr) {
    ColorsSettings* colors = ColorsSettings::Instance.Get();
    if (colors && colors->basicTransparentMaterial) {
      platform::Color previous = mr->SharedMaterial() ? mr->SharedMaterial()->GetColor() : platform::Color::White();
      // A copy, so this piece's tint and alpha do not reach the shared transparent material. The
      // colour was read beforehand, while the old material was still in place.
      auto glass = std::make_shared<platform::Material>(*colors->basicTransparentMaterial);
      previous.a = destroyAlpha;
      glass->SetColor(previous);
      mr->SetSharedMaterial(std::move(glass));
    }
  }
  DestroyAllBlots();
}

void HelixPart::AddBlot(platform::GameObject* newBlot) {
  if (newBlot) blots.emplace_back(newBlot);
}

void HelixPart::DestroyAllBlots() {
  for (auto& blot : blots)
    if (blot) platform::Destroy(blot.Get());
  blots.clear();
}

void HelixPart::ChangeColor(platform::Color _clr) {
  Bind();
  if (!mr) return;
  // The part's own copy, so the kind's shared material keeps its colour.
  if (platform::Material* own = mr->UniqueMaterial()) own->SetColor(_clr);
}

void HelixPart::SecondChanceWasActivated() {
  Bind();
  BlockGenerator* generator = BlockGenerator::Instance.Get();
  if (generator && mr) mr->SetSharedMaterial(generator->typePart_Properties[1].material);
  // Cleared even if the generator or renderer is absent, so the piece stops being deadly whatever
  // it looks like.
  isDeath = false;
}

}  // namespace helix
