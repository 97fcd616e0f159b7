/*
 * Gives a splash a random picture and turn when it starts, and lets its maker tint it. Both
 * methods look up the renderer if none is set, so ChangeColor does not depend on Start having run.
 */
#include "minigames/helix/blot.h"

#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/random.h"

namespace helix {

void Blot::OnCloned(const platform::CloneMap& map) { spriteRenderer = map.Remap(spriteRenderer); }

void Blot::Start() {
  if (!spriteRenderer) spriteRenderer = gameObject->GetComponentInChildren<platform::SpriteRenderer>(true);
  // With no pictures configured the renderer keeps the sprite it has.
  if (spriteRenderer && !blotSprites.empty())
    spriteRenderer->sprite =
        blotSprites[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(blotSprites.size())))];
  transform->Rotate({0.0f, platform::Random::Range(0.0f, 360.0f), 0.0f}, true);
}

void Blot::ChangeColor(platform::Color _clr) {
  if (!spriteRenderer) spriteRenderer = gameObject->GetComponentInChildren<platform::SpriteRenderer>(true);
  if (spriteRenderer) spriteRenderer->color = _clr;
}

}  // namespace helix
