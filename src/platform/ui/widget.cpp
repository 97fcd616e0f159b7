/*
 * Holds a widget's rectangle, colour and anchors, converts between its own, the root's and the
 * screen's coordinates, and caches its geometry. Setters raise a version number, and Mesh calls
 * OnFill again when that number or the pixel scale differs from the cached one. Coordinate
 * conversions climb the parent chain and stop at the object holding a UIRoot, so a screen point
 * goes through the root's space and then the inverse of LocalToRoot. Visibility and fading climb
 * the same chain.
 */
#include "platform/ui/widget.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"

namespace platform {
namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
}  // namespace

void Widget::MarkChanged() { ++version; }

void Widget::SetDepth(int value) {
  if (value == depth) return;
  depth = value;
  MarkChanged();
}

void Widget::SetSize(Vector2 value) {
  value.x = std::fmax(0.0f, value.x);
  value.y = std::fmax(0.0f, value.y);
  if (value.Equals(size)) return;
  size = value;
  MarkChanged();
}

void Widget::SetPivot(Vector2 value) {
  if (value.Equals(pivot)) return;
  pivot = value;
  MarkChanged();
}

void Widget::SetColor(Color value) {
  if (value.Equals(color)) return;
  color = value;
  MarkChanged();
}

void Widget::SetAlpha(float value) { SetColor(color.WithAlpha(math::Clamp01(value))); }

void Widget::SetAnchor(WidgetEdge edge, float relative, float absolute) {
  anchors[static_cast<int>(edge)] = WidgetAnchor{true, relative, absolute};
  MarkChanged();
}

void Widget::ClearAnchor(WidgetEdge edge) {
  anchors[static_cast<int>(edge)] = WidgetAnchor{};
  MarkChanged();
}

void Widget::ClearAnchors() {
  anchors = {};
  MarkChanged();
}

bool Widget::IsAnchored() const {
  for (const WidgetAnchor& a : anchors)
    if (a.enabled) return true;
  return false;
}

void Widget::AnchorStretch(float left, float bottom, float right, float top) {
  SetAnchor(WidgetEdge::Left, 0.0f, left);
  SetAnchor(WidgetEdge::Bottom, 0.0f, bottom);
  // Insets count inwards, so right and top are negated: 10 on the right becomes an absolute of
  // -10.
  SetAnchor(WidgetEdge::Right, 1.0f, -right);
  SetAnchor(WidgetEdge::Top, 1.0f, -top);
}

void Widget::ApplyAnchors(const Rect& parent) {
  if (!IsAnchored() || !transform) return;
  Vector3 pos = transform->LocalPosition();
  Vector2 newSize = size;
  float p[2] = {pos.x, pos.y};
  const float start[2] = {parent.XMin(), parent.YMin()};
  const float extent[2] = {parent.width, parent.height};
  for (int axis = 0; axis < 2; ++axis) {
    // Indices follow WidgetEdge: Left 0, Bottom 1, Right 2, Top 3.
    const WidgetAnchor& lo = anchors[axis == 0 ? 0 : 1];
    const WidgetAnchor& hi = anchors[axis == 0 ? 2 : 3];
    float piv = axis == 0 ? pivot.x : pivot.y;
    float& length = axis == 0 ? newSize.x : newSize.y;
    float loEdge = start[axis] + lo.relative * extent[axis] + lo.absolute;
    float hiEdge = start[axis] + hi.relative * extent[axis] + hi.absolute;
    if (lo.enabled && hi.enabled) {
      // A parent starting at -50 and 200 wide, with insets of 10, gives edges -40 and 140, length
      // 180 and, at pivot 0.5, position 50. Crossed edges give length 0.
      length = std::fmax(0.0f, hiEdge - loEdge);
      p[axis] = loEdge + piv * length;
    } else if (lo.enabled) {
      p[axis] = loEdge + piv * length;
    } else if (hi.enabled) {
      p[axis] = hiEdge - (1.0f - piv) * length;
    }
  }
  SetSize(newSize);
  // Only touch the transform on a real change: moving it bumps versions and costs a rebuild.
  if (!Near(p[0], pos.x) || !Near(p[1], pos.y)) transform->SetLocalPosition({p[0], p[1], pos.z});
}

Rect Widget::LocalRect() const {
  return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Rect Widget::TouchRect() const {
  Rect r = LocalRect();
  // Each axis falls back on its own: touchSize (0, 80) keeps the width and makes the box 80 high.
  if (touchSize.x <= 0.0f && touchSize.y <= 0.0f) return r;
  Vector2 c = r.Center();
  float w = touchSize.x > 0.0f ? touchSize.x : r.width;
  float h = touchSize.y > 0.0f ? touchSize.y : r.height;
  return Rect(c.x - w * 0.5f, c.y - h * 0.5f, w, h);
}

Affine2D Widget::LocalToRoot() const {
  Affine2D m;
  for (const Transform* t = transform; t; t = t->Parent()) {
    if (t->gameObject->GetComponent<UIRoot>()) break;
    // Parents multiply from the left, so a point passes through the widget's own transform first;
    // the root object's transform is left out.
    m = Affine2D::Local(*t) * m;
  }
  return m;
}

UIRoot* Widget::Root() const { return UIRoot::Find(transform); }

Vector2 Widget::LocalToScreen(Vector2 local) const {
  UIRoot* root = Root();
  Vector2 p = LocalToRoot().Apply(local);
  return root ? root->RootToScreen(p) : p;
}

bool Widget::ScreenToLocal(Vector2 screen, Vector2& local) const {
  UIRoot* root = Root();
  if (!root) return false;
  Affine2D inv;
  // A zero scale somewhere in the chain leaves no inverse.
  if (!LocalToRoot().Inverse(inv)) return false;
  local = inv.Apply(root->ScreenToRoot(screen));
  return true;
}

std::array<Vector2, 4> Widget::ScreenCorners() const {
  Rect r = LocalRect();
  return {LocalToScreen(r.Min()), LocalToScreen({r.XMax(), r.YMin()}), LocalToScreen(r.Max()),
          LocalToScreen({r.XMin(), r.YMax()})};
}

Rect Widget::ScreenRect() const {
  auto c = ScreenCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Rotation can make any corner the outermost one, so all four are compared.
  for (const Vector2& v : c) {
    x0 = std::fmin(x0, v.x);
    x1 = std::fmax(x1, v.x);
    y0 = std::fmin(y0, v.y);
    y1 = std::fmax(y1, v.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool Widget::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  if (!ScreenToLocal(screen, local)) return false;
  return TouchRect().Contains(local);
}

float Widget::FinalAlpha() const {
  float a = color.a;
  for (const Transform* t = transform; t; t = t->Parent()) {
    const GameObject* go = t->gameObject;
    if (auto* panel = go->GetComponent<UIPanel>(); panel && panel->Enabled()) a *= panel->Alpha();
    // Panels on the widget's own object count, but other widgets there do not: only those on
    // objects above fade it.
    if (t != transform)
      for (Widget* w : go->GetComponents<Widget>())
        if (w->IsAlive() && w->Enabled()) a *= w->Alpha();
    if (go->GetComponent<UIRoot>()) break;
  }
  return a;
}

bool Widget::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  UIRoot* root = Root();
  if (!root || FinalAlpha() <= 0.001f) return false;
  // Cut away entirely by a clipping panel above?
  Rect bounds = LocalToRoot().MapBounds(LocalRect());
  // Starts at the parent, so a panel on the widget's own object does not clip it here.
  for (const Transform* t = transform->Parent(); t; t = t->Parent()) {
    if (t->gameObject->GetComponent<UIRoot>()) break;
    auto* panel = t->gameObject->GetComponent<UIPanel>();
    if (!panel || !panel->Enabled() || !panel->IsClipping()) continue;
    Affine2D m;
    // The clip rectangle is brought into the root's space, where bounds already is. Both are
    // axis-aligned boxes, so a rotated widget just outside the clip may still count as visible.
    for (const Transform* u = t; u && !u->gameObject->GetComponent<UIRoot>(); u = u->Parent())
      m = Affine2D::Local(*u) * m;
    Rect clip = m.MapBounds(panel->ClipRect());
    if (!clip.Overlaps(bounds)) return false;
  }
  // A rectangle with no width or height counts as visible wherever it lies on the screen or off
  // it.
  return root->VisibleRect().Overlaps(bounds) || bounds.width == 0.0f || bounds.height == 0.0f;
}

const UIMesh& Widget::Mesh(const UIFillContext& context) {
  // version starts at 1 and meshVersion at 0, so the first call builds.
  if (meshVersion != version || meshScale != context.pixelScale) {
    mesh.Clear();
    OnFill(mesh, context);
    meshVersion = version;
    meshScale = context.pixelScale;
  }
  return mesh;
}

}  // namespace platform
