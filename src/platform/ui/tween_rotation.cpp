/*
 * Reads and writes the local rotation as Euler angles; the base takes `from` through Current and
 * writes eased values through Set.
 */
#include "platform/ui/tween_rotation.h"

#include "platform/core/game_object.h"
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

}  // namespace platform
