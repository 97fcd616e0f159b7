#pragma once
// A picture widget: a Sprite drawn over the widget's rectangle and tinted by its colour.
// Simple stretches it; Sliced keeps the sprite's 9-slice border at its own size (times
// borderScale) and stretches the middle; Filled shows part of it by fillAmount: horizontally,
// vertically, or as a radial wipe around the centre (360), an edge (180) or a corner (90).
// Without a sprite it draws a plain rectangle in its colour.
#include <memory>

#include "platform/resources/sprite.h"
#include "platform/ui/widget.h"

namespace platform {

enum class SpriteType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial90: the corner
// (BottomLeft, TopLeft, TopRight, BottomRight). Radial180: the edge (Bottom, Left, Top, Right).
// Radial360: the direction of the first edge swept from the centre (Bottom, Right, Top, Left).
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3;
inline constexpr int Edge180Bottom = 0, Edge180Left = 1, Edge180Top = 2, Edge180Right = 3;
inline constexpr int Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3;
}  // namespace FillOrigin

class UISprite : public Widget {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> value);
  SpriteType Type() const { return type; }
  void SetType(SpriteType value);

  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value);
  int GetFillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int value);
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value);
  // 0..1 of the sprite shown by a Filled sprite.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);

  // Sliced: draw the middle part (off for frames).
  bool FillCenter() const { return fillCenter; }
  void SetFillCenter(bool value);
  // Reference pixels per sprite border pixel.
  float BorderScale() const { return borderScale; }
  void SetBorderScale(float value);

  // Sizes the widget to the sprite's pixel size.
  void MakePixelPerfect();

 protected:
  void OnFill(UIMesh& mesh, const UIFillContext& context) override;

 private:
  void FillSimple(UIMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const;
  void FillSliced(UIMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const;
  void FillFilled(UIMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const;

  std::shared_ptr<Sprite> sprite;
  SpriteType type = SpriteType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = FillOrigin::Radial360Top;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool fillCenter = true;
  float borderScale = 1.0f;
};

}  // namespace platform
