/*
 * Advances a particle system by hand in frames where game time has all but stopped.
 */
#include "widgets/particle_no_time_scale.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"

namespace widgets {

void ParticleNoTimeScale::Awake() {
  if (auto* ps = GetComponent<platform::ParticleSystem>()) ps->sortingOrder = sortingOrder;
}

void ParticleNoTimeScale::Update() {
  if (platform::Time::timeScale >= 0.01f) return;
  auto* ps = GetComponent<platform::ParticleSystem>();
  // A system on unscaled time already moves by itself and would be advanced twice.
  if (ps && !ps->useUnscaledTime) ps->Simulate(platform::Time::unscaledDeltaTime);
}

}  // namespace widgets
