/*
 * Keeps one reachable tutorial instance and, on Off, plays its fade and destroys the object when
 * that has run.
 */
#include "minigames/glass/aqua_tutorial.h"

#include "platform/core/game_object.h"
#include "platform/core/service.h"
#include "platform/ui/tween_alpha.h"

namespace glass {

void Aqua_Tutorial::Awake() { platform::ClaimInstance(Instance, this); }

void Aqua_Tutorial::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Aqua_Tutorial::Off() {
  float duration = 0.0f;
  if (tween) {
    tween->ResetToBeginning();
    tween->PlayForward();
    duration = tween->duration + tween->delay;
  }
  // Without a tween the delay stays zero.
  platform::Destroy(gameObject, duration);
  SetEnabled(false);
}

}  // namespace glass
