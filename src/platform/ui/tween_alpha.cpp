/*
 * Reads and writes alpha on the same component, looked up on each call, with a panel taking
 * precedence over a widget.
 */
#include "platform/ui/tween_alpha.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

float TweenAlpha::Current() const {
  if (auto* p = GetComponent<UIPanel>()) return p->Alpha();
  if (auto* w = GetComponent<Widget>()) return w->Alpha();
  // With neither component, Set does nothing.
  return 1.0f;
}

void TweenAlpha::Set(float v) {
  if (auto* p = GetComponent<UIPanel>()) p->SetAlpha(v);
  else if (auto* w = GetComponent<Widget>()) w->SetAlpha(v);
}

}  // namespace platform
