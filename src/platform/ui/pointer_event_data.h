#pragma once
// What the interface's event system tells a widget about one pointer, and the interface that
// components implement to hear it.
#include "platform/math/vector2.h"

namespace platform {

class Widget;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels, origin lower left
  Vector2 delta;          // screen pixels since this pointer's previous event
  Vector2 pressPosition;  // where the pointer went down
  Widget* pressed = nullptr;  // the widget that took the press (null while only hovering)
  Widget* target = nullptr;   // the widget this event is delivered to
  bool dragging = false;      // a drag has begun for this press
};

// Mixed into components that react to pointers. The event system calls these on every enabled
// component of the object whose widget was hit (or, for drags, of the nearest object up the tree
// that handles drags).
class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;

  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Released over the pressed widget without the press having turned into someone's drag.
  virtual void OnPointerClick(const PointerEventData&) {}
  // The pointer came over / left the widget (hover, or a pressed pointer sliding on and off).
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  // A drag handler up the tree took this press over; no click will follow.
  virtual void OnPressCanceled(const PointerEventData&) {}
  // A press on one of the object's descendants (a scroll view stops its momentum on it).
  virtual void OnDescendantPressed(const PointerEventData&) {}

  // True to receive drags that start on this object or any object below it.
  virtual bool HandlesDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace platform
