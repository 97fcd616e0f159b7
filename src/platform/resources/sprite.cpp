/*
 * Checks a texture rectangle with its pivot, scale and border, and builds a shared Sprite from
 * them. The whole-texture Create goes through the full one, so the same checks guard both, and
 * nothing is allocated until they pass. UvRect later derives texture coordinates from the stored
 * pixels.
 */
#include "platform/resources/sprite.h"

#include <cmath>

#include "platform/core/log.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  if (!texture || texture->Empty()) {
    Log::Error("Sprite.Create: no texture");
    return nullptr;
  }
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // Written as a negated "all good" test so that NaN, which fails every comparison, is refused
  // too.
  if (!(rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.XMax() <= w &&
        rect.YMax() <= h)) {
    Log::Error("Sprite.Create: rectangle outside the texture '" + texture->name + "'");
    return nullptr;
  }
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
    Log::Error("Sprite.Create: pixelsPerUnit must be positive");
    return nullptr;
  }
  // Opposite borders may meet but not overlap: on a width of 16, left 10 with right 6 fits and
  // right 7 does not.
  if (!(border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0) ||
      border.x + border.z > rect.width || border.y + border.w > rect.height) {
    Log::Error("Sprite.Create: border does not fit the rectangle");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = texture->name;
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->border = border;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
  if (!texture) return Create(nullptr, {});
  // The size must be read before the pointer is moved away.
  Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  return Create(std::move(texture), whole);
}

Rect Sprite::UvRect() const {
  if (!texture || texture->Empty()) return {};
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // In a 128x64 texture the rectangle (32, 16, 64, 32) gives (0.25, 0.25, 0.5, 0.5).
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace platform
