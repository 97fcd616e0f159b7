/*
 * Moves the object's transform, with worldSpace picking the same space for reading and writing.
 */
#include "platform/ui/tween_position.h"

#include "platform/core/game_object.h"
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

// Sets worldSpace between getting the tween and starting it, because Current depends on it.
// Returns null when no tween could be had.
TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vector3 position, bool worldSpace) {
  auto* t = UITweener::Begin<TweenPosition>(go, duration);
  if (!t) return nullptr;
  t->worldSpace = worldSpace;  // before the start value is read
  t->StartTowards(duration, position);
  return t;
}

}  // namespace platform
