#pragma once
// A progress bar the player sets: pressing the track jumps the value there and dragging moves
// it with the pointer. The track (this object's widget) takes the touches.
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_progress_bar.h"

namespace platform {

class UISlider : public UIProgressBar, public UIPointerHandler {
 protected:
  void Awake() override;
  bool HandlesDrag() const override { return IsActiveAndEnabled(); }
  void OnPointerDown(const PointerEventData& e) override { SetFromScreen(e.position); }
  void OnDrag(const PointerEventData& e) override { SetFromScreen(e.position); }

 private:
  void SetFromScreen(Vector2 screen);
};

}  // namespace platform
