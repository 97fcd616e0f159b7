/*
 * Draws one texture as a tinted rectangle; the setters call MarkChanged only on a real change,
 * since that makes Widget::Mesh build the geometry again.
 */
#include "platform/ui/ui_texture.h"

namespace platform {

void UITexture::SetTexture(std::shared_ptr<Texture2D> value) {
  if (value == texture) return;
  texture = std::move(value);
  MarkChanged();
}

void UITexture::SetUvRect(const Rect& value) {
  if (value == uvRect) return;
  uvRect = value;
  MarkChanged();
}

void UITexture::MakePixelPerfect() {
  if (texture) SetSize({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

void UITexture::OnFill(UIMesh& mesh, const UIFillContext&) {
  Rect r = LocalRect();
  // The mesh was cleared before this call, so returning leaves nothing to draw.
  if (!texture || texture->Empty() || r.width <= 0.0f || r.height <= 0.0f) return;
  mesh.AddRect(texture.get(), r, uvRect, GetColor().ToColor32());
}

}  // namespace platform
