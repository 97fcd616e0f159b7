#include "platform/ui/tween_scale.h"

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

Vector3 TweenScale::Current() const {
  return transform->LocalScale();
}

void TweenScale::Set(Vector3 v) {
  transform->SetLocalScale(v);
}

void TweenScale::OnUpdate(float t, bool) { Set(Vector3::LerpUnclamped(from, to, t)); }

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vector3 scale) {
  auto* t = UITweener::Begin<TweenScale>(go, duration);
  if (!t) return nullptr;
  t->from = t->Current();
  t->to = scale;
  if (duration <= 0.0f) t->Set(scale);
  return t;
}

}  // namespace platform
