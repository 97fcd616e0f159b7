#pragma once
// The base of everything drawn or touched in the interface: a rectangle of width x height
// reference pixels around the object's position (placed by its pivot), a colour whose alpha
// also fades everything below it, a depth that orders it among its siblings, optional anchors
// that tie its edges to the parent's rectangle, and an optional touch area.
//
// Position, rotation (about z) and scale come from the object's Transform, in reference pixels
// relative to the parent. A plain Widget draws nothing: use it as an invisible touch area (the
// board's stroke catcher) or as a rectangle for children to anchor to.
#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_mesh.h"

namespace platform {

class UIRoot;
class UIPanel;

enum class WidgetEdge { Left, Bottom, Right, Top };

// Ties one edge to the parent's rectangle: relative 0 is the parent's left (bottom) edge,
// 1 its right (top) edge, 0.5 its centre; absolute adds reference pixels. With one edge of an
// axis anchored the widget keeps its size and that edge follows; with both it stretches.
struct WidgetAnchor {
  bool enabled = false;
  float relative = 0.0f;
  float absolute = 0.0f;
};

// What a widget's geometry may depend on besides its own fields.
struct UIFillContext {
  float pixelScale = 1.0f;  // screen pixels per reference pixel
};

class Widget : public Component {
 public:
  // Touches: only raycast targets are hit. The touch box is the widget's rectangle, or
  // touchSize centred on it when that is not zero.
  bool raycastTarget = false;
  Vector2 touchSize;
  // Lambda-friendly pointer events (components can also implement UIPointerHandler).
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onDrag;
  Event<const PointerEventData&> onPointerUp;
  Event<const PointerEventData&> onClick;

  int Depth() const { return depth; }
  void SetDepth(int value);
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  Vector2 Size() const { return size; }
  void SetWidth(float w) { SetSize({w, size.y}); }
  void SetHeight(float h) { SetSize({size.x, h}); }
  void SetSize(Vector2 value);
  // 0..1 of the rectangle: (0.5, 0.5) centres it on the position, (0, 1) hangs it from its top left.
  Vector2 Pivot() const { return pivot; }
  void SetPivot(Vector2 value);
  Color GetColor() const { return color; }
  void SetColor(Color value);
  float Alpha() const { return color.a; }
  void SetAlpha(float value);

  const WidgetAnchor& Anchor(WidgetEdge edge) const { return anchors[static_cast<int>(edge)]; }
  void SetAnchor(WidgetEdge edge, float relative, float absolute);
  void ClearAnchor(WidgetEdge edge);
  void ClearAnchors();
  bool IsAnchored() const;
  // Fills the parent with the given insets (reference pixels).
  void AnchorStretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

  // The rectangle in the widget's own space (the pivot sits at the origin).
  Rect LocalRect() const;
  Rect TouchRect() const;
  // Own space to the root's space (reference pixels around the screen centre).
  Affine2D LocalToRoot() const;
  // Corners on the screen (bottom-left, bottom-right, top-right, top-left) and their bounds.
  std::array<Vector2, 4> ScreenCorners() const;
  Rect ScreenRect() const;
  Vector2 LocalToScreen(Vector2 local) const;
  // False when the widget is not under a root or is scaled to nothing.
  bool ScreenToLocal(Vector2 screen, Vector2& local) const;
  // Inside the touch box (ignores clipping and whether the widget takes touches).
  bool ContainsScreenPoint(Vector2 screen) const;

  // Active, enabled, under a root, not faded out and not clipped away entirely.
  bool IsVisible() const;
  // Own alpha times that of every widget and panel above.
  float FinalAlpha() const;
  UIRoot* Root() const;
  // Bumped by every change that affects drawing.
  std::uint32_t Version() const { return version; }
  // Asks for the geometry to be built again (subclasses call it from their setters).
  void MarkChanged();

 protected:
  // Builds the geometry in the widget's own space. Colours are final except for the alpha
  // inherited from above, which the root applies.
  virtual void OnFill(UIMesh& mesh, const UIFillContext& context) { (void)mesh, (void)context; }
  // The widget is about to be drawn or measured at this scale (labels resize themselves here).
  virtual void OnPrepare(const UIFillContext& context) { (void)context; }
  void OnEnable() override { MarkChanged(); }
  void OnDisable() override { MarkChanged(); }

 private:
  friend class UIRoot;
  const UIMesh& Mesh(const UIFillContext& context);
  // Moves and sizes the widget so its anchored edges follow the parent's rectangle.
  void ApplyAnchors(const Rect& parentRect);
  void Prepare(const UIFillContext& context) { OnPrepare(context); }

  int depth = 0;
  Vector2 size{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  std::array<WidgetAnchor, 4> anchors{};
  std::uint32_t version = 1;
  std::uint32_t meshVersion = 0;
  float meshScale = 0.0f;
  UIMesh mesh;
};

}  // namespace platform
