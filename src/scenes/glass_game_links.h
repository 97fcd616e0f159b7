#pragma once
// The glass game as its shop and its level tools see it: the two interfaces implemented over
// the scene's glass world, and the wiring of the shop's content (skins, colour presets, the two
// video items) into the world.
#include "scenes/glass_level_tools.h"
#include "scenes/glass_shop_scene.h"

namespace glass {
struct GlassWorld;
}
namespace platform {
class Transform;
}

namespace scenes {

// Gives the world the shop's skins and colour presets, registers the shop's view of the game,
// and makes the controller's hint button (with no hint left) and triple-reward button the
// shop's video items. Call before the shop's first frame.
void WireGlassShop(glass::GlassWorld& world, GlassShopScene& shop);

// Registers the level tools' view of the game.
void WireGlassLevelTools(glass::GlassWorld& world, const GlassLevelTools& tools);

// The shop with its buttons in the hud and, in the level-tools mode, the tools with their
// panel: what the glass scene adds for them.
void AddGlassShopAndTools(glass::GlassWorld& world, platform::Transform* root, platform::Transform* hud);

}  // namespace scenes
