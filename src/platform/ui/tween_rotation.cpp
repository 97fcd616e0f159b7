#include "platform/ui/tween_rotation.h"

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

Vector3 TweenRotation::Current() const {
  return transform->LocalEulerAngles();
}

void TweenRotation::Set(Vector3 v) {
  transform->SetLocalRotation(Quaternion::Euler(v));
}

void TweenRotation::OnUpdate(float t, bool) { Set(Vector3::LerpUnclamped(from, to, t)); }

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, Vector3 eulerDegrees) {
  auto* t = UITweener::Begin<TweenRotation>(go, duration);
  if (!t) return nullptr;
  t->from = t->Current();
  t->to = eulerDegrees;
  if (duration <= 0.0f) t->Set(eulerDegrees);
  return t;
}

}  // namespace platform
