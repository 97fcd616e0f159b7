/*
 * Reads and writes the widget's colour, looking the widget up on each call; without one, Current
 * gives white and Set does nothing.
 */
#include "platform/ui/tween_color.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {

Color TweenColor::Current() const {
  if (auto* w = GetComponent<Widget>()) return w->GetColor();
  return Color::White();
}

void TweenColor::Set(Color v) {
  if (auto* w = GetComponent<Widget>()) w->SetColor(v);
}

}  // namespace platform
