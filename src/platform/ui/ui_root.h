#pragma once
// The top of an interface tree. It maps the 1080 x 1920 reference layout onto the screen
// (scaleMode: Fit keeps the whole reference area visible, FitHeight / FitWidth match one axis
// and let the other grow or crop), lays out anchors, and once per frame, only when something
// under it changed, walks its widgets in draw order into a CanvasDrawList that the renderer
// draws over the cameras' images, ordered by sortingOrder.
//
// Root space: reference pixels with the origin at the screen centre, y up. Draw order: a
// parent before its children, siblings by depth (then by their order in the tree); the last
// drawn is the topmost for touches.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/canvas.h"
#include "platform/ui/ui_mesh.h"

namespace platform {

class Engine;
class Widget;
class UIPanel;

enum class UIScaleMode { Fit, FitHeight, FitWidth };

class UIRoot : public Component {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  UIScaleMode scaleMode = UIScaleMode::Fit;
  int sortingOrder = 0;

  // Screen size in pixels (the display's drawable size).
  Vector2 ScreenSize() const;
  // Screen pixels per reference pixel.
  float Scale() const;
  // The visible area in root space.
  Rect VisibleRect() const;
  Vector2 RootToScreen(Vector2 p) const;
  Vector2 ScreenToRoot(Vector2 s) const;

  // Lays out and refills the draw list if anything under the root changed since the last
  // build; true when it refilled. The engine's render phase calls it every frame.
  bool Build();
  const CanvasDrawList& DrawList() const { return drawList; }
  // How many times the list has been refilled (a static screen stops counting).
  std::uint64_t BuildCount() const { return buildCount; }

  // The topmost touch target under a screen point, or null.
  Widget* Raycast(Vector2 screen);

  // Active roots, lowest sortingOrder first (then in creation order).
  static std::vector<UIRoot*> All();
  // The root above a transform (or on it).
  static UIRoot* Find(const Transform* t);

  // Visits every enabled widget under the root in draw order with its own-to-root map, the
  // alpha inherited from above, and the clip rectangle in root space (null = none). Anchors are
  // applied on the way, so the values are current.
  struct Visit {
    Widget* widget;
    Affine2D toRoot;
    float inheritedAlpha;
    bool clipped;
    Rect clip;
  };
  void Traverse(const std::function<void(const Visit&)>& fn);

  UIRoot() = default;
  // A copy draws on its own: hooks and lists are not shared.
  UIRoot(const UIRoot& other)
      : Component(other),
        referenceResolution(other.referenceResolution),
        scaleMode(other.scaleMode),
        sortingOrder(other.sortingOrder) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Walk(Transform* t, const Affine2D& parentToRoot, const Rect& parentRect, float alpha,
            bool clipped, const Rect& clip, bool isRoot, const std::function<void(const Visit&)>& fn);
  void Emit(const Visit& v, float scale, Vector2 center);
  void BuildAndSubmit();

  CanvasDrawList drawList;
  std::uint64_t lastHash = 0;
  std::uint64_t buildCount = 0;
  int hookId = 0;
  Engine* hookEngine = nullptr;
  std::uint64_t serial = 0;
  // Current clip while filling the list.
  bool listClipped = false;
  Rect listClip;
  std::vector<CanvasVertex> scratch;
  std::vector<Visit> visits;
  // Children being walked and widgets of the objects on the way, one segment per tree level.
  std::vector<std::pair<int, Transform*>> order;
  std::vector<Widget*> widgetStack;
};

}  // namespace platform
