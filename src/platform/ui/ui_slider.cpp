/*
 * Sets the bar's value from a pointer: the screen point is converted to the track widget's space
 * and FractionAt's result goes to SetValue, while a failed conversion leaves the value alone.
 */
#include "platform/ui/ui_slider.h"

#include "platform/core/game_object.h"
#include "platform/ui/widget.h"

namespace platform {

void UISlider::Awake() {
  Widget* w = GetComponent<Widget>();
  if (!w) w = gameObject->AddComponent<Widget>();
  w->raycastTarget = true;
}

void UISlider::SetFromScreen(Vector2 screen) {
  Widget* w = GetComponent<Widget>();
  Vector2 local;
  if (!w || !w->ScreenToLocal(screen, local)) return;
  SetValue(FractionAt(local));
}

}  // namespace platform
