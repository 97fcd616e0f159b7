#pragma once
// The glass game's shop as the "Glass" scene shows it: the shop window with its three pages
// and their items (from assets/Data/glass_shop.json), the button that opens it, and the two
// rewarded-video buttons (the hint one in the play screen, the triple-reward one on the win
// panel, both the glass game's own buttons that its controller hands to them). Laid out in reference pixels of the 1080 x 1920 interface.
#include <string>

#include "minigames/glass/shop/glass_shop_data.h"

namespace platform {
class GameObject;
class Transform;
class UIButton;
}  // namespace platform

#include "minigames/glass/shop/aqua_tbi.h"

namespace glass {
class Aqua_Shop;
}  // namespace glass

namespace scenes {

struct GlassShopScene {
  glass::GlassShopData data;
  glass::Aqua_Shop* shop = nullptr;
  platform::GameObject* window = nullptr;      // the shop panel (Aqua_Shop.shopContainer)
  platform::UIButton* shopButton = nullptr;    // opens the shop
  platform::UIButton* closeButton = nullptr;
  glass::Aqua_TBI* hintVideo = nullptr;    // on the hint button: a hint when none is left
  glass::Aqua_TBI* rewardVideo = nullptr;  // on the win panel's triple-reward button
};

// Builds the shop under root (the play screen's interface root) and the hud buttons under hud.
// The shop reads its stored picks on its first frame and applies them to the glass game that
// IAquaShopGame::current names by then.
GlassShopScene BuildGlassShop(platform::Transform* root, platform::Transform* hud);

// Makes button a rewarded-video item of the given kind, with a ring that fills while it waits
// and the time left under it; the wait is kept under "timebaseditem_" + itemIndex (free on the
// first run). The button's press is the caller's to route to Aqua_TBI::OnClick.
glass::Aqua_TBI* AttachVideoItem(platform::GameObject* button, int itemIndex, glass::Aqua_TBI_Type type);

// "Level 5" in the game's language.
std::string GlassLevelText(int level);

}  // namespace scenes
