#pragma once
// Routes pointers to the interface. Each frame it takes the input system's pointer steps in
// order: a pointer going down presses the topmost touch target under it (across all roots,
// highest sortingOrder first) and captures the pointer until it goes up; moves become drags of
// the nearest object up the tree that handles drags; going up over the pressed widget clicks
// it unless a drag handler above took the press over.
//
// A drag handler on the pressed object itself (a stroke catcher, a slider) gets every move at
// once. One further up (a scroll view behind its tiles) takes over only after the pointer moved
// dragThreshold pixels; the tile's press is then canceled and it will not click.
//
// The system lives on a hidden object that survives scene loads; the first UIRoot makes it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_event.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Engine;
class Widget;

class UIEventSystem : public Component {
 public:
  // The live system, made on first use.
  static UIEventSystem* Ensure();
  static UIEventSystem* Current();

  // Screen pixels a press must travel before a drag handler above the pressed widget takes it.
  float dragThreshold = 12.0f;
  // Tracks the mouse (pointer 0) while no button is held, for hover looks.
  bool hoverEnabled = true;

  // Every pointer going down anywhere, over interface or not (text fields lose focus on it).
  // target is the widget pressed, or null.
  Event<const PointerEventData&> onAnyPointerDown;

  // One pointer step; the frame hook feeds the input system's steps through here.
  void HandlePointer(const PointerEvent& event);
  // Releases every pressed pointer without clicks (focus loss, scene change).
  void CancelAll();
  Widget* PressedWidget(int pointerId) const;
  Widget* HoveredWidget() const { return hovered.Get(); }

  // The topmost touch target under a screen point across all roots, or null.
  static Widget* Raycast(Vector2 screen);
  // Whether any interface touch area (including full-screen catchers) is under the point.
  static bool IsPointerOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }
  // Whether a ray from the interface camera through the point meets a touch area: the
  // interface is drawn flat over the screen, so this is the same test as IsPointerOverUI.
  static bool HitsAnyTouchArea(Vector2 screen) { return IsPointerOverUI(screen); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct PointerState {
    int id = 0;
    Ref<Widget> pressed;
    Ref<GameObject> dragObject;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool direct = false;    // the drag handler is the pressed object itself
    bool dragging = false;
    bool canceled = false;  // no click: a drag above took the press
    bool over = true;
  };

  void Frame();
  void UpdateHover();
  PointerState* Find(int id);
  void Release(PointerState& s, Vector2 position, bool allowClick);
  PointerEventData Data(const PointerState& s, Vector2 position, Vector2 delta, Widget* target) const;

  std::vector<PointerState> pointers;
  Ref<Widget> hovered;
  Vector2 lastMouse{-1.0f, -1.0f};
  int hookId = 0;
  Engine* hookEngine = nullptr;
};

}  // namespace platform
