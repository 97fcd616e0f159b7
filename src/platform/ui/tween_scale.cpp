/*
 * Reads and writes the local scale; the base takes `from` through Current and writes eased values
 * through Set.
 */
#include "platform/ui/tween_scale.h"

#include "platform/core/game_object.h"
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

}  // namespace platform
