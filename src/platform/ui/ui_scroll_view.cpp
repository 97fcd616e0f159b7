/*
 * Moves a content object under a clipped viewport, driven by pointer events and a per-frame step.
 * The drag handlers shift the content at once and gather the distance in frameDrag, which Update
 * turns into velocity. Once no pointer drags, Update runs a spring if one is set, else momentum,
 * else a bounds check at rest. Positions change through MoveContent, which drops the locked axis,
 * and Stop clears older motion before a new drag or an instant jump.
 */
#include "platform/ui/ui_scroll_view.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_table.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {
constexpr float kRestSpeed = 2.0f;     // reference pixels per second counted as stopped
constexpr float kArrived = 0.25f;      // reference pixels from a spring's target
}  // namespace

// The widget has to exist before SyncClip, because Viewport is an empty rectangle without one.
void UIScrollView::Awake() {
  Widget* w = GetComponent<Widget>();
  if (!w) w = gameObject->AddComponent<Widget>();
  w->raycastTarget = true;
  if (!GetComponent<UIPanel>()) gameObject->AddComponent<UIPanel>();
  SyncClip();
}

// The copy starts with no drag, since the pointers counted in dragCount were pressed on the
// original.
void UIScrollView::OnCloned(const CloneMap& map) {
  content = map.Remap(content);
  centered = map.Remap(centered);
  dragCount = 0;
  dragging = false;
}

Widget* UIScrollView::ViewWidget() const { return GetComponent<Widget>(); }

GameObject* UIScrollView::Content() {
  if (!content) {
    if (Transform* existing = transform->Find("Content")) content = existing->gameObject;
    else content = GameObject::Create("Content", transform);
  }
  return content.Get();
}

void UIScrollView::SetContent(GameObject* value) { content = value; }

Rect UIScrollView::Viewport() const {
  Widget* w = ViewWidget();
  return w ? w->LocalRect() : Rect();
}

void UIScrollView::SyncClip() {
  if (auto* panel = GetComponent<UIPanel>()) panel->SetClipRect(Viewport());
}

// Only the content's own transform is applied, so the content must be a direct child of this
// object for the result to be in the view's space.
Rect UIScrollView::ContentBounds() {
  GameObject* c = Content();
  if (!c) return {};
  Rect local = UITable::ContentBounds(&c->transform);
  return Affine2D::Local(c->transform).MapBounds(local);
}

Vector2 UIScrollView::Mask(Vector2 v) const {
  if (movement == ScrollMovement::Horizontal) v.y = 0.0f;
  if (movement == ScrollMovement::Vertical) v.x = 0.0f;
  return v;
}

// Returns the shift that brings bounds b back. With a viewport from 0 to 100 and content from -220
// to 80, the top leaves a gap and off.y is 20; content from 10 to 310 gives -10. Content shorter
// than the viewport has one valid place, so any other position counts as outside.
Vector2 UIScrollView::ConstrainOffsetFor(const Rect& b) const {
  Rect v = Viewport();
  Vector2 off;
  if (b.height <= v.height) off.y = v.YMax() - b.YMax();  // short lists hang from the top
  else if (b.YMax() < v.YMax()) off.y = v.YMax() - b.YMax();
  else if (b.YMin() > v.YMin()) off.y = v.YMin() - b.YMin();
  if (b.width <= v.width) off.x = v.XMin() - b.XMin();  // and start at the left
  else if (b.XMin() > v.XMin()) off.x = v.XMin() - b.XMin();
  else if (b.XMax() < v.XMax()) off.x = v.XMax() - b.XMax();
  return Mask(off);
}

Vector2 UIScrollView::ConstrainOffset() { return ConstrainOffsetFor(ContentBounds()); }

bool UIScrollView::ContentFits() {
  Rect b = ContentBounds(), v = Viewport();
  // The small tolerance keeps rounding in the bounds from making an exact fit look too large.
  bool fitsX = b.width <= v.width + 0.01f, fitsY = b.height <= v.height + 0.01f;
  if (movement == ScrollMovement::Horizontal) return fitsX;
  if (movement == ScrollMovement::Vertical) return fitsY;
  return fitsX && fitsY;
}

void UIScrollView::MoveContent(Vector2 delta) {
  GameObject* c = Content();
  if (!c) return;
  delta = Mask(delta);
  if (delta.SqrMagnitude() == 0.0f) return;
  Vector3 p = c->transform.LocalPosition();
  c->transform.SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
}

void UIScrollView::Stop() {
  velocity = {};
  springing = false;
  centering = false;
  moving = false;
}

void UIScrollView::SpringTo(Vector2 target) {
  springTarget = target;
  springing = true;
  moving = true;
  velocity = {};
}

void UIScrollView::ResetPosition() {
  Stop();
  holdOutside = false;
  SyncClip();
  GameObject* c = Content();
  if (!c) return;
  Rect b = ContentBounds(), v = Viewport();
  Vector2 off;
  off.y = v.YMax() - b.YMax();
  off.x = v.XMin() - b.XMin();
  MoveContent(off);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  Vector2 off = ConstrainOffset();
  // Offsets under 0.01 pixel count as inside; otherwise rounding left after a spring would start
  // another one.
  if (off.SqrMagnitude() < 1e-4f) return false;
  GameObject* c = Content();
  Vector3 p = c->transform.LocalPosition();
  Vector2 target(p.x + off.x, p.y + off.y);
  if (instant) {
    Stop();
    MoveContent(off);
  } else {
    SpringTo(target);
  }
  return true;
}

void UIScrollView::CenterOn(Transform* target, bool clampToBounds, bool instant) {
  GameObject* c = Content();
  if (!c || !target) return;
  // The target's centre in the scroll view's space.
  Affine2D toView;
  // Composes the local maps from the target up to, but not including, this transform, so the
  // target's bounds end up in the same space as Viewport.
  for (Transform* t = target; t && t != transform; t = t->Parent()) toView = Affine2D::Local(*t) * toView;
  Rect tb = toView.MapBounds(UITable::ContentBounds(target));
  Vector2 delta = Mask(Viewport().Center() - tb.Center());
  if (clampToBounds) {
    Rect b = ContentBounds();
    // Checks the bounds as they would be after the move and adds the correction. If centring would
    // leave a gap of 30 at the top, delta.y grows by 30 and the list stops at its end.
    delta += ConstrainOffsetFor(Rect(b.x + delta.x, b.y + delta.y, b.width, b.height));
  }
  Vector3 p = c->transform.LocalPosition();
  centered = target->gameObject;
  // Without clamping the target may rest past the ends, and this flag stops Update from pulling it
  // back.
  holdOutside = !clampToBounds;
  if (instant) {
    Stop();
    MoveContent(delta);
    onCenterFinished.Invoke();
    return;
  }
  SpringTo({p.x + delta.x, p.y + delta.y});
  centering = true;
}

bool UIScrollView::IsMoving() const { return dragging || moving; }

bool UIScrollView::HandlesDrag() const {
  if (!IsActiveAndEnabled()) return false;
  // The cast is needed because measuring the content can create it through Content().
  if (disableDragIfFits && const_cast<UIScrollView*>(this)->ContentFits()) return false;
  return true;
}

void UIScrollView::OnPointerDown(const PointerEventData&) {
  // A press catches a gliding or springing list, but a second finger must not clear the velocity
  // of a drag in progress.
  if (!dragging) Stop();
}

void UIScrollView::OnDescendantPressed(const PointerEventData&) {
  if (!dragging) Stop();
}

void UIScrollView::OnBeginDrag(const PointerEventData&) {
  // Several pointers can drag at once; only the first starts the drag, and OnEndDrag finishes it
  // when the last one lifts.
  if (dragCount++ == 0) {
    Stop();
    holdOutside = false;
    dragging = true;
    frameDrag = {};
    onDragStarted.Invoke();
  }
}

void UIScrollView::OnDrag(const PointerEventData& e) {
  Widget* w = ViewWidget();
  Vector2 a, b;
  // Both ends of the movement are converted to local space, so the content keeps pace with the
  // finger at any screen scale.
  if (!w || !w->ScreenToLocal(e.position - e.delta, a) || !w->ScreenToLocal(e.position, b)) return;
  Vector2 delta = Mask(b - a);
  if (restrictWithinBounds) {
    // Past an end the list follows the finger only partly.
    Vector2 off = ConstrainOffset();
    if (std::fabs(off.x) > 0.01f) delta.x *= elasticity;
    if (std::fabs(off.y) > 0.01f) delta.y *= elasticity;
  }
  // Added after the elasticity, so the release speed matches the damped movement rather than the
  // finger's.
  frameDrag += delta;
  MoveContent(delta);
}

void UIScrollView::OnEndDrag(const PointerEventData&) {
  if (dragCount > 0 && --dragCount > 0) return;
  dragging = false;
  // Uses the velocity from the last Update. A release outside the bounds then replaces it with a
  // spring, which sets moving again.
  moving = velocity.SqrMagnitude() > kRestSpeed * kRestSpeed;
  onDragFinished.Invoke();
  if (restrictWithinBounds && RestrictWithinBounds(false)) return;
}

void UIScrollView::OnDisable() {
  Stop();
  dragging = false;
  dragCount = 0;
}

void UIScrollView::Update() {
  SyncClip();
  float dt = Time::unscaledDeltaTime;
  // The clip is already synced by now; the rest needs a positive step because the drag branch
  // divides by dt.
  if (dt <= 0.0f) return;
  GameObject* c = Content();
  if (!c) return;

  if (dragging) {
    // Smoothed finger speed, so a flick keeps going after the release.
    velocity = velocity * 0.5f + (frameDrag / dt) * 0.5f;
    frameDrag = {};
    return;
  }

  if (springing) {
    Vector3 p = c->transform.LocalPosition();
    Vector2 pos(p.x, p.y);
    // The exponential makes progress depend on elapsed time, not frame count. At strength 13 and
    // 1/60 s it covers about 19% of the remaining distance.
    Vector2 next = Vector2::Lerp(pos, springTarget, 1.0f - std::exp(-springStrength * dt));
    // Snapping gives the exact comparison below a way to succeed; the curve alone only approaches
    // the target.
    if ((springTarget - next).Magnitude() < kArrived) next = springTarget;
    MoveContent(next - pos);
    if (next == springTarget) {
      springing = false;
      moving = false;
      // The flags are cleared before the events fire, so the first handler finds the list at rest.
      bool wasCentering = centering;
      centering = false;
      if (wasCentering) onCenterFinished.Invoke();
      onStoppedMoving.Invoke();
      if (!holdOutside && restrictWithinBounds) RestrictWithinBounds(false);
    }
    return;
  }

  if (velocity.SqrMagnitude() > 0.0f) {
    MoveContent(velocity * dt);
    velocity = velocity * std::exp(-dampenStrength * dt);
    bool outside = restrictWithinBounds && ConstrainOffset().SqrMagnitude() > 1e-4f;
    // Momentum ends as soon as it crosses an end. The spring takes over on the next Update, and
    // onStoppedMoving waits for its arrival.
    if (outside) {
      velocity = {};
      RestrictWithinBounds(false);
      return;
    }
    if (velocity.SqrMagnitude() < kRestSpeed * kRestSpeed) {
      velocity = {};
      moving = false;
      onStoppedMoving.Invoke();
    }
    return;
  }

  // At rest the bounds are still checked, so a list whose items or viewport changed size springs
  // back into place.
  if (restrictWithinBounds && !holdOutside) RestrictWithinBounds(false);
}

}  // namespace platform
