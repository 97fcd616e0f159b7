#pragma once
// A scrolling list: its widget's rectangle is the viewport (clipped through the UIPanel it
// adds, and the drag area between items), and a content child moves under it. Drags on the
// viewport or on anything inside the content scroll it; releasing keeps the momentum, and a
// list pulled past its ends springs back. All motion runs on real time, so lists keep working
// while the game is paused. Put the items (usually a UIGrid) under Content().
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Widget;

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

class UIScrollView : public Component, public UIPointerHandler {
 public:
  ScrollMovement movement = ScrollMovement::Vertical;
  // Momentum decay per second (larger stops sooner) and spring speed per second.
  float dampenStrength = 5.0f;
  float springStrength = 13.0f;
  // Share of the finger's movement applied while the content is past its ends.
  float elasticity = 0.5f;
  bool restrictWithinBounds = true;
  // Content that fits the viewport is not dragged (presses go to the items unhindered).
  bool disableDragIfFits = false;

  Event<> onDragStarted;
  Event<> onDragFinished;
  Event<> onStoppedMoving;  // momentum or a spring came to rest
  Event<> onCenterFinished;

  // The object that moves; made as a child named "Content" on first use.
  GameObject* Content();
  void SetContent(GameObject* content);

  // Viewport and content rectangles in the scroll view's own space.
  Rect Viewport() const;
  Rect ContentBounds();
  bool ContentFits();

  // Moves the content by a local offset on the allowed axes.
  void MoveContent(Vector2 delta);
  // Back to the start: content's top (vertical) and left (horizontal) edge at the viewport's.
  void ResetPosition();
  // Springs the content so the target's centre comes to the viewport's centre; with
  // clampToBounds the list stops at its ends instead.
  void CenterOn(Transform* target, bool clampToBounds = true, bool instant = false);
  // Springs (or jumps) back inside the bounds; true when it was outside.
  bool RestrictWithinBounds(bool instant);
  // How far the content is outside its bounds (zero inside).
  Vector2 ConstrainOffset();

  bool IsDragging() const { return dragging; }
  bool IsMoving() const;
  Vector2 Velocity() const { return velocity; }
  GameObject* CenteredObject() const { return centered.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;

  bool HandlesDrag() const override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDescendantPressed(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 private:
  Widget* ViewWidget() const;
  Vector2 Mask(Vector2 v) const;
  Vector2 ConstrainOffsetFor(const Rect& bounds) const;
  void Stop();
  void SpringTo(Vector2 contentPosition);
  void SyncClip();

  Ref<GameObject> content;
  Ref<GameObject> centered;
  int dragCount = 0;
  bool dragging = false;
  bool springing = false;
  bool centering = false;
  bool moving = false;
  bool holdOutside = false;  // centred without clamping: stay put until the next drag
  Vector2 springTarget;
  Vector2 velocity;
  Vector2 frameDrag;
};

}  // namespace platform
