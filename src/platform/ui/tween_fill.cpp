/*
 * Reads and writes one fill value, trying the sprite before the progress bar in both directions so
 * they agree on the component.
 */
#include "platform/ui/tween_fill.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

float TweenFill::Current() const {
  if (auto* s = GetComponent<UISprite>()) return s->FillAmount();
  if (auto* b = GetComponent<UIProgressBar>()) return b->Value();
  // With neither component, Set does nothing.
  return 1.0f;
}

void TweenFill::Set(float v) {
  if (auto* s = GetComponent<UISprite>()) s->SetFillAmount(v);
  else if (auto* b = GetComponent<UIProgressBar>()) b->SetValue(v);
}

}  // namespace platform
