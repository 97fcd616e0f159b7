#pragma once
// The game's own promotions: on the title a full-screen video of the game (once per launch,
// when the player has stayed on the title for a while), and the animated banner the couple
// mode shows once after a won level, and the still banner the bonus panel opens.
#include "scenes/scene_kit.h"

namespace promo {
class CustomVideoAdsController;
}
namespace shell {
class Game;
}

namespace scenes {

void AddTitlePromo(shell::Game& game, platform::Transform* root, const kit::Art& art);
promo::CustomVideoAdsController* AddBannerPromo(platform::Transform* root, const kit::Art& art);
// The still banner, shown every time it is asked for (the bonus panel's "our game" picture).
promo::CustomVideoAdsController* AddStillPromo(platform::Transform* root, const kit::Art& art);

}  // namespace scenes
