/*
 * Draws and hit-tests the widgets below a root. Both use Traverse, which walks the tree in drawing
 * order and reports each widget with its map to root space, inherited alpha and clip. A
 * render-phase hook runs Build, which hashes these reports and refills the draw list when the hash
 * differs, and then submits the list. Root space is measured in reference pixels from the centre
 * of the screen; Emit converts it to screen pixels.
 */
#include "platform/ui/ui_root.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {

struct RootEntry {
  UIRoot* root;
  std::uint64_t serial;
};
// Holds the enabled roots. The pointers are raw, so OnDisable has to take its entry out again.
std::vector<RootEntry>& Registry() {
  static std::vector<RootEntry> roots;
  return roots;
}
std::uint64_t nextSerial = 1;

// Before the renderer's own render-phase work, so this frame's lists are the ones drawn.
constexpr int kBuildHookOrder = -100;

// The running hash feeds into each step, so the order of the values counts as well as the values
// themselves.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}
std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The first enabled widget in component order decides; an enabled panel's depth counts just when
// there is no such widget.
int DepthOf(const Transform* t) {
  for (const auto& c : t->gameObject->Components()) {
    if (!c->IsAlive() || !c->Enabled()) continue;
    if (auto* w = dynamic_cast<const Widget*>(c.get())) return w->Depth();
  }
  if (auto* p = t->gameObject->GetComponent<UIPanel>(); p && p->Enabled()) return p->Depth();
  return 0;
}

// Stable and allocation-free for the handful of siblings a node has.
template <class T, class Less>
void InsertionSort(std::vector<T>& v, std::size_t first, std::size_t end, Less less) {
  for (std::size_t i = first + 1; i < end; ++i) {
    // The strict comparison keeps equal depths in child order: depths 1, 0, 1 become 0, 1, 1 with
    // the two ones still in their old order.
    T item = v[i];
    std::size_t j = i;
    for (; j > first && less(item, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = item;
  }
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  // Rectangles that do not meet give a zero size instead of a negative one.
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

Vector2 UIRoot::ScreenSize() const {
  // At least one pixel each way, so that Scale() cannot be zero, as others divide by it.
  return {static_cast<float>(std::max(1, Screen::width)), static_cast<float>(std::max(1, Screen::height))};
}

// For a 1080 x 1920 reference on a 1440 x 1920 screen the ratios are 1.33 and 1. Fit takes the
// smaller, 1, so the whole reference area stays visible and VisibleRect is 1440 x 1920; FitWidth
// takes 1.33 and leaves 1440 units of height.
float UIRoot::Scale() const {
  Vector2 s = ScreenSize();
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1080.0f;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1920.0f;
  switch (scaleMode) {
    case UIScaleMode::FitHeight:
      return s.y / rh;
    case UIScaleMode::FitWidth:
      return s.x / rw;
    case UIScaleMode::Fit:
      break;
  }
  return std::min(s.x / rw, s.y / rh);
}

Rect UIRoot::VisibleRect() const {
  Vector2 s = ScreenSize() / Scale();
  return Rect(-s.x * 0.5f, -s.y * 0.5f, s.x, s.y);
}

Vector2 UIRoot::RootToScreen(Vector2 p) const { return ScreenSize() * 0.5f + p * Scale(); }

Vector2 UIRoot::ScreenToRoot(Vector2 s) const { return (s - ScreenSize() * 0.5f) / Scale(); }

UIRoot* UIRoot::Find(const Transform* t) {
  for (; t; t = t->Parent())
    if (auto* root = t->gameObject->GetComponent<UIRoot>()) return root;
  return nullptr;
}

std::vector<UIRoot*> UIRoot::All() {
  std::vector<RootEntry> list = Registry();
  // Lowest sortingOrder first; among equals, the root enabled earlier comes first.
  std::stable_sort(list.begin(), list.end(), [](const RootEntry& a, const RootEntry& b) {
    if (a.root->sortingOrder != b.root->sortingOrder) return a.root->sortingOrder < b.root->sortingOrder;
    return a.serial < b.serial;
  });
  std::vector<UIRoot*> out;
  for (auto& e : list) out.push_back(e.root);
  return out;
}

void UIRoot::OnEnable() {
  serial = nextSerial++;
  Registry().push_back({this, serial});
  // OnDisable emptied the draw list, so the next Build must not be skipped. buildCount at 0
  // ensures that whatever the hash turns out to be.
  lastHash = 0;
  buildCount = 0;
  if (Engine* engine = Engine::Current()) {
    hookEngine = engine;
    hookId = engine->AddHook(EnginePhase::Render, [this] { BuildAndSubmit(); }, kBuildHookOrder);
  }
  UIEventSystem::Ensure();
}

void UIRoot::OnDisable() {
  std::erase_if(Registry(), [this](const RootEntry& e) { return e.root == this; });
  // The stored engine is compared with the current one before it is used, so an engine that has
  // since been replaced is not touched.
  if (hookId && hookEngine && hookEngine == Engine::Current()) hookEngine->RemoveHook(hookId);
  hookId = 0;
  hookEngine = nullptr;
  drawList.Clear();
}

// The two stacks are members and are cleared here, so fn must not start another traversal of the
// same root.
void UIRoot::Traverse(const std::function<void(const Visit&)>& fn) {
  order.clear();
  widgetStack.clear();
  Walk(transform, Affine2D{}, VisibleRect(), 1.0f, false, Rect(), true, fn);
}

void UIRoot::Walk(Transform* t, const Affine2D& parentToRoot, const Rect& parentRect, float alpha,
                  bool clipped, const Rect& clip, bool isRoot,
                  const std::function<void(const Visit&)>& fn) {
  GameObject* go = t->gameObject;
  if (!go->ActiveInHierarchy()) return;
  if (!isRoot && go->GetComponent<UIRoot>()) return;  // a nested root draws itself

  // Widgets of this object, lowest depth first (kept on a stack shared by all tree levels).
  const std::size_t firstWidget = widgetStack.size();
  for (const auto& c : go->Components()) {
    if (!c->IsAlive() || !c->Enabled()) continue;
    if (auto* w = dynamic_cast<Widget*>(c.get())) widgetStack.push_back(w);
  }
  const std::size_t widgetEnd = widgetStack.size();
  InsertionSort(widgetStack, firstWidget, widgetEnd, [](Widget* a, Widget* b) { return a->Depth() < b->Depth(); });
  const int count = static_cast<int>(widgetEnd - firstWidget);
  // This pointer holds until the stack next grows, which the child walks can cause; the widgets
  // are finished with by then.
  Widget* const* widgets = widgetStack.data() + firstWidget;
  UIFillContext context{Scale()};
  // Anchors are applied before the object's local map and rectangle are read, so that both reflect
  // them.
  for (int i = 0; i < count; ++i) widgets[i]->ApplyAnchors(parentRect);

  Affine2D toRoot = isRoot ? Affine2D{} : parentToRoot * Affine2D::Local(*t);
  UIPanel* panel = go->GetComponent<UIPanel>();
  if (panel && !panel->Enabled()) panel = nullptr;
  float a = alpha * (panel ? panel->Alpha() : 1.0f);
  float childAlpha = a;
  for (int i = 0; i < count; ++i) {
    widgets[i]->Prepare(context);
    // The alpha reported leaves out the widget's own, which only its children inherit here. With a
    // panel at 0.5 and a widget at 0.8, the widget is reported with 0.5 and its children start
    // from 0.4.
    fn(Visit{widgets[i], toRoot, a, clipped, clip});
    childAlpha *= widgets[i]->Alpha();
  }

  Rect childRect;
  // Chooses the rectangle the children anchor to. The lowest-depth widget comes first, then a
  // clipping panel. An object with neither passes on its parent's rectangle, converted to its own
  // space, so plain grouping objects do not disturb anchoring; if its scale is zero the rectangle
  // is passed on unconverted.
  if (count > 0) {
    childRect = widgets[0]->LocalRect();
  } else if (panel && panel->IsClipping()) {
    childRect = panel->ClipRect();
  } else if (isRoot) {
    childRect = parentRect;
  } else {
    Affine2D inv;
    childRect = Affine2D::Local(*t).Inverse(inv) ? inv.MapBounds(parentRect) : parentRect;
  }
  bool childClipped = clipped;
  Rect childClip = clip;
  if (panel && panel->IsClipping()) {
    // Clips are axis-aligned in root space, so a rotated panel cuts to the bounds of its
    // rectangle. The clip applies to the children, not to widgets on the panel's own object.
    Rect c = toRoot.MapBounds(panel->ClipRect());
    childClip = clipped ? Intersect(clip, c) : c;
    childClipped = true;
  }

  widgetStack.resize(firstWidget);

  const std::size_t first = order.size();
  for (Transform* child : t->Children()) order.emplace_back(DepthOf(child), child);
  const std::size_t end = order.size();
  InsertionSort(order, first, end, [](const auto& x, const auto& y) { return x.first < y.first; });
  // Entries are read by index because the recursive call can grow and move the vector. Each call
  // trims it back to its starting length, which leaves this level's entries in place.
  for (std::size_t i = first; i < end; ++i)
    Walk(order[i].second, toRoot, childRect, childAlpha, childClipped, childClip, false, fn);
  order.resize(first);
}

bool UIRoot::Build() {
  const float scale = Scale();
  const Vector2 screen = ScreenSize();
  std::vector<Visit>& items = visits;
  items.clear();
  std::uint64_t hash = Mix(Mix(Mix(0x51ED270B27A3C9F1ull, Bits(scale)), Bits(screen.x)), Bits(screen.y));
  Traverse([&](const Visit& v) {
    items.push_back(v);
    // The version stands for the widget's content, while the floats below cover its placement,
    // alpha and clip. A fading parent therefore causes a rebuild even if the widget itself has not
    // changed.
    hash = Mix(hash, reinterpret_cast<std::uintptr_t>(v.widget));
    hash = Mix(hash, v.widget->Version());
    const float f[11] = {v.toRoot.a, v.toRoot.b, v.toRoot.c, v.toRoot.d, v.toRoot.tx, v.toRoot.ty,
                         v.inheritedAlpha, v.clip.x, v.clip.y, v.clip.width, v.clip.height};
    for (float x : f) hash = Mix(hash, Bits(x));
    hash = Mix(hash, v.clipped ? 1 : 2);
  });
  // The visits were already gathered while hashing, so a rebuild needs no second walk.
  if (buildCount > 0 && hash == lastHash) return false;
  lastHash = hash;
  ++buildCount;
  drawList.Clear();
  listClipped = false;
  for (const Visit& v : items) Emit(v, scale, screen * 0.5f);
  // Emit leaves the last clip open for the next widget, so the final one is closed here.
  if (listClipped) drawList.PopClip();
  listClipped = false;
  return true;
}

void UIRoot::Emit(const Visit& v, float scale, Vector2 center) {
  if (v.inheritedAlpha <= 0.001f) return;
  const UIMesh& mesh = v.widget->Mesh(UIFillContext{scale});
  if (mesh.Empty()) return;
  Rect bounds = v.toRoot.MapBounds(mesh.Bounds());
  if (!VisibleRect().Overlaps(bounds)) return;
  if (v.clipped && !v.clip.Overlaps(bounds)) return;

  // A clip is pushed only when it differs from the one in force, so neighbours in the same panel
  // share it. At most one is open at a time, because Walk has already intersected nested clips.
  if (v.clipped != listClipped || (v.clipped && !(v.clip == listClip))) {
    if (listClipped) drawList.PopClip();
    if (v.clipped) {
      Vector2 lo = center + v.clip.Min() * scale;
      drawList.PushClip(Rect(lo.x, lo.y, v.clip.width * scale, v.clip.height * scale));
    }
    listClipped = v.clipped;
    listClip = v.clip;
  }

  const auto& vertices = mesh.Vertices();
  const auto& indices = mesh.Indices();
  const bool fade = v.inheritedAlpha < 0.999f;
  for (const UIMesh::Batch& batch : mesh.Batches()) {
    scratch.resize(batch.vertexCount);
    for (std::uint32_t i = 0; i < batch.vertexCount; ++i) {
      // The widget's mesh stays in its own space; a copy is placed and faded. The indices pass
      // through unchanged because they count from the batch's first vertex.
      CanvasVertex out = vertices[batch.firstVertex + i];
      Vector2 p = v.toRoot.Apply({out.x, out.y});
      out.x = center.x + p.x * scale;
      out.y = center.y + p.y * scale;
      if (fade) out.color.a = static_cast<std::uint8_t>(std::lround(out.color.a * v.inheritedAlpha));
      scratch[i] = out;
    }
    drawList.AddTriangles(batch.texture, scratch.data(), scratch.size(), indices.data() + batch.firstIndex,
                          batch.indexCount);
  }
}

void UIRoot::BuildAndSubmit() {
  Build();
  // Submitted on frames without a rebuild too, when the list still holds the previous result.
  if (!drawList.Empty()) RenderSystem::SubmitCanvas(&drawList, sortingOrder);
}

Widget* UIRoot::Raycast(Vector2 screen) {
  Vector2 p = ScreenToRoot(screen);
  Widget* hit = nullptr;
  Traverse([&](const Visit& v) {
    if (!v.widget->raycastTarget) return;
    if (v.clipped && !v.clip.Contains(p)) return;
    Affine2D inv;
    if (!v.toRoot.Inverse(inv)) return;
    // The point is taken into the widget's space, so rotated and scaled widgets are tested against
    // their true shape. Later visits are drawn on top, so overwriting hit leaves the topmost
    // match.
    if (v.widget->TouchRect().Contains(inv.Apply(p))) hit = v.widget;
  });
  return hit;
}

}  // namespace platform
