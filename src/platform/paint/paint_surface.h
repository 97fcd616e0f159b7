#pragma once
// The finger-painting surface: sits on the object of the picture view that shows the canvas and
// paints the fingers' strokes over that view into the canvas texture, several fingers at once.
// It is driven only by messages (SendMessage):
//   "SetBaseTex"    std::shared_ptr<Texture2D>  the canvas painted from now on
//   "SetBrushSize"  int                        brush size 5..45: the brush's radius in
//                                              interface reference pixels
//   "SetBrushColor" Color                      brush colour; alpha 0 erases
//   "Undo"          (none)                     takes back the last stroke
// Strokes show at once wherever the texture is drawn (the board's materials, the view): once a
// frame only the block the strokes changed is uploaded.
#include <map>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/paint/brush_canvas.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Texture2D;
class Widget;

class PaintSurface : public Component, public UIPointerHandler {
 public:
  static constexpr int kMinBrushSize = 5;
  static constexpr int kMaxBrushSize = 45;

  // The widget whose rectangle the canvas covers on screen (this object's widget when unset).
  Ref<Widget> view;

  void SetBaseTex(std::shared_ptr<Texture2D> texture);
  void SetBrushSize(int size);
  void SetBrushColor(Color color);
  bool Undo();
  bool CanUndo() const { return canvas.CanUndo(); }

  int BrushSize() const { return brushSize; }
  Color BrushColor() const { return canvas.GetColor(); }
  const std::shared_ptr<Texture2D>& Canvas() const { return canvas.Target(); }
  // The canvas point under a screen point (canvas pixels), false off the view.
  bool ScreenToCanvas(Vector2 screen, Vector2& out) const;
  // Publishes the strokes painted so far (done every frame by LateUpdate).
  void Flush();

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool HandlesDrag() const override { return IsActiveAndEnabled(); }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPressCanceled(const PointerEventData& e) override { OnPointerUp(e); }

 private:
  Widget* View() const;
  // The brush radius in canvas pixels for the view's present size on screen.
  void UpdateRadius();
  void Lift(int pointerId);

  BrushCanvas canvas;
  int brushSize = 15;
  std::map<int, Vector2> fingers;  // pointer id -> last canvas point
};

}  // namespace platform
