#pragma once
// A widget that draws a whole texture (or the uvRect part of it) over its rectangle, tinted by
// its colour: photos, painted canvases, previews.
#include <memory>

#include "platform/math/rect.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/widget.h"

namespace platform {

class UITexture : public Widget {
 public:
  const std::shared_ptr<Texture2D>& GetTexture() const { return texture; }
  void SetTexture(std::shared_ptr<Texture2D> value);
  // Texture coordinates drawn (0..1, origin lower left).
  const Rect& UvRect() const { return uvRect; }
  void SetUvRect(const Rect& value);
  // Sizes the widget to the texture's pixel size.
  void MakePixelPerfect();

 protected:
  void OnFill(UIMesh& mesh, const UIFillContext& context) override;

 private:
  std::shared_ptr<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace platform
