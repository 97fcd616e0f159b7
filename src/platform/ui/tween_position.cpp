#include "platform/ui/tween_position.h"

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

Vector3 TweenPosition::Current() const {
  return worldSpace ? transform->Position() : transform->LocalPosition();
}

void TweenPosition::Set(Vector3 v) {
  if (worldSpace) transform->SetPosition(v);
  else transform->SetLocalPosition(v);
}

void TweenPosition::OnUpdate(float t, bool) { Set(Vector3::LerpUnclamped(from, to, t)); }

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vector3 position, bool worldSpace) {
  auto* t = UITweener::Begin<TweenPosition>(go, duration);
  if (!t) return nullptr;
  t->worldSpace = worldSpace;
  t->from = t->Current();
  t->to = position;
  if (duration <= 0.0f) t->Set(position);
  return t;
}

}  // namespace platform
