/*
 * Turns finger events into brush strokes on a canvas texture. A press or drag maps its screen
 * point through the view widget to canvas pixels, refreshes the brush radius and passes a dot or
 * segment to the BrushCanvas; the fingers map supplies each segment's start. The stroke group
 * stays open until that map is empty, so strokes of fingers that overlap in time share one undo
 * step. Painted pixels are published by LateUpdate, or by OnDisable.
 */
#include "platform/paint/paint_surface.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/widget.h"

namespace platform {

void PaintSurface::Awake() {
  DefineMethod("SetBaseTex", [this](const std::any& a) {
    if (const auto* t = std::any_cast<std::shared_ptr<Texture2D>>(&a))
      SetBaseTex(*t);
    else
      Log::Warning("PaintSurface: SetBaseTex wants a texture; the canvas stays");
  });
  DefineMethod("SetBrushSize", [this](const std::any& a) {
    if (const auto* i = std::any_cast<int>(&a))
      SetBrushSize(*i);
    else if (const auto* f = std::any_cast<float>(&a))
      SetBrushSize(static_cast<int>(*f));
    else
      Log::Warning("PaintSurface: SetBrushSize wants a whole number; the size stays");
  });
  DefineMethod("SetBrushColor", [this](const std::any& a) {
    if (const auto* c = std::any_cast<Color>(&a))
      SetBrushColor(*c);
    else
      Log::Warning("PaintSurface: SetBrushColor wants a colour; the colour stays");
  });
  DefineMethod("Undo", [this] { Undo(); });
}

// The stored points are pixels of the old canvas and would mean other places on the new one, so
// they go first; a finger still down starts afresh at its next drag.
void PaintSurface::SetBaseTex(std::shared_ptr<Texture2D> texture) {
  fingers.clear();
  canvas.SetTarget(std::move(texture));
}

void PaintSurface::SetBrushSize(int size) { brushSize = std::clamp(size, kMinBrushSize, kMaxBrushSize); }

void PaintSurface::SetBrushColor(Color color) { canvas.SetColor(color); }

// With the fingers forgotten, one still held begins again with a dot instead of a line from its
// last point.
bool PaintSurface::Undo() {
  fingers.clear();
  return canvas.Undo();
}

Widget* PaintSurface::View() const {
  if (view) return view.Get();
  return gameObject ? gameObject->GetComponent<Widget>() : nullptr;
}

bool PaintSurface::ScreenToCanvas(Vector2 screen, Vector2& out) const {
  Widget* w = View();
  const auto& tex = canvas.Target();
  if (!w || !tex) return false;
  Vector2 local;
  if (!w->ScreenToLocal(screen, local)) return false;
  Rect r = w->LocalRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  // With r.x = -100, a width of 200 and a 1024-pixel canvas, local.x = 50 gives (50 + 100) / 200 *
  // 1024 = 768.
  out = {(local.x - r.x) / r.width * tex->Width(), (local.y - r.y) / r.height * tex->Height()};
  return true;
}

void PaintSurface::UpdateRadius() {
  Widget* w = View();
  const auto& tex = canvas.Target();
  if (!w || !tex) return;
  Rect local = w->LocalRect();
  Rect screen = w->ScreenRect();
  if (local.width <= 0.0f || local.height <= 0.0f || screen.width <= 0.0f || screen.height <= 0.0f) return;
  // The size is in the view's own units (interface reference pixels); on screen the view may be
  // scaled, and the canvas stretched differently across and up.
  const float perUnitX = tex->Width() / local.width, perUnitY = tex->Height() / local.height;
  // Screen pixels per unit across, divided by those up. A 200 x 100 view shown at 400 x 100 has
  // aspect 2; with a 200 x 100 canvas and size 15 the radii are 15 and 30 canvas pixels, both 30
  // on screen.
  const float aspect = (screen.width / local.width) / (screen.height / local.height);
  canvas.SetRadius(brushSize * perUnitX, brushSize * perUnitY * aspect);
}

void PaintSurface::OnPointerDown(const PointerEventData& e) {
  Vector2 p;
  if (!ScreenToCanvas(e.position, p)) return;
  UpdateRadius();
  fingers[e.pointerId] = p;
  canvas.Dot(p);
}

void PaintSurface::OnDrag(const PointerEventData& e) {
  auto it = fingers.find(e.pointerId);
  Vector2 p;
  if (!ScreenToCanvas(e.position, p)) return;
  if (it == fingers.end()) {
    // A finger that went down before the canvas was set starts its stroke here.
    OnPointerDown(e);
    return;
  }
  UpdateRadius();
  canvas.Line(it->second, p);
  // Moves on only when the point could be mapped; after a drag that failed, the next good one is
  // joined to the last good point.
  it->second = p;
}

void PaintSurface::OnPointerUp(const PointerEventData& e) { Lift(e.pointerId); }

// An unknown id is no error: the erase does nothing, and the group is still closed when no finger
// is left.
void PaintSurface::Lift(int pointerId) {
  fingers.erase(pointerId);
  if (fingers.empty()) canvas.EndGroup();
}

// Closing the group here makes strokes after re-enabling a new undo step, and flushing at once
// keeps painted pixels from waiting for a later LateUpdate.
void PaintSurface::OnDisable() {
  fingers.clear();
  canvas.EndGroup();
  Flush();
}

void PaintSurface::LateUpdate() { Flush(); }

void PaintSurface::Flush() { canvas.Flush(); }

}  // namespace platform
